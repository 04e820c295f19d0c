/*
 * Builds a crash folder of symbolic links and runs the program there in a forked child whose
 * standard output and error go to files in that folder, read back once the child has been waited
 * for; linesOf splits such output into lines.
 */
#include "testsupport/crash_child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "testsupport/files.h"

namespace vintor::test {

CrashDirectory::CrashDirectory(const std::string& program) {
    // The catalog link is made for every folder, the addr2line and program links only when a
    // program is given.
    std::filesystem::create_symlink(std::filesystem::path(VINTOR_RUN_DIR) / "locale.eng", scratch / "locale.eng");
    if (!program.empty()) {
        std::filesystem::create_symlink("/usr/bin/addr2line", scratch / "addr2line.exe");
        std::filesystem::create_symlink(program, scratch / "vintor64.exe");
    }
}

ChildRun runChild(const CrashDirectory& directory, const char* argument) {
    const std::string out = (directory.path() / "stdout").string(), err = (directory.path() / "stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
        // Exit codes 120, 121 and 122 tell a failed chdir, a failed redirection and a failed exec
        // apart from the program's own exit codes.
        if (chdir(directory.path().c_str()) != 0) _exit(120);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(121);
        setenv("ASAN_OPTIONS",
               "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0:use_sigaltstack=0:"
               "detect_leaks=0",
               1);
        alarm(60);   // a child that hangs ends instead of the test
        execl("./vintor64.exe", "./vintor64.exe", argument, static_cast<char*>(nullptr));
        _exit(122);
    }
    ChildRun run;
    // The status is the raw wait status, and the files are read only after the child has ended, so
    // they hold all it wrote.
    waitpid(pid, &run.status, 0);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace vintor::test
