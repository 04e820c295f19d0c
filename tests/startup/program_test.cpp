// The real program, started from a copy of its folder without a display:
// what it writes and its exit status.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <testsupport/catalog_writer.h>
#include <testsupport/files.h>
#include <testsupport/scratch_directory.h>

extern char** environ;

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class ProgramTest : public testing::Test {
protected:
    ScratchDirectory folder{"program_test"};

    void SetUp() override {
        for (const char* name : {"vintor64", "locale.eng", "locale.deu"})
            fs::copy_file(fs::path(VINTOR_RUN_DIR) / name, folder / name);
    }

    // Runs the program to its end. With `terminal` (a pseudo-terminal's
    // other side) as standard input and output instead of /dev/null and a
    // file, and `term` as TERM.
    Outcome run(const std::vector<std::string>& arguments, int terminal = -1, const char* term = nullptr) {
        pid_t child = start(arguments, terminal, term);
        int status = 0;
        waitpid(child, &status, 0);
        return finish(status);
    }

    pid_t start(const std::vector<std::string>& arguments, int terminal = -1, const char* term = nullptr,
                bool newSession = false) {
        fs::remove(folder / "stdout");
        std::vector<std::string> all{"./vintor64"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"PATH=/usr/bin:/bin", "PWD=" + folder.path().string(), "LANG=C.UTF-8",
                                     "ASAN_OPTIONS=detect_leaks=0"};
        if (term)
            env.push_back(std::string("TERM=") + term);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (terminal >= 0) {
            posix_spawn_file_actions_adddup2(&actions, terminal, 0);
            posix_spawn_file_actions_adddup2(&actions, terminal, 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
        // A session of its own has no controlling terminal: the terminal it
        // is given sends it no signals.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (newSession)
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t child = 0;
        std::string program = (folder / "vintor64").string();
        EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        return child;
    }

    Outcome finish(int status) {
        Outcome result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (fs::exists(folder / "stdout"))
            result.out = readFile(folder / "stdout");
        result.err = readFile(folder / "stderr");
        return result;
    }

    std::string outName = (folder / "stdout").string(), errName = (folder / "stderr").string();
};

// A pseudo-terminal of 80x25: the program's side and ours.
struct PseudoTerminal {
    int ours = -1, theirs = -1;
    PseudoTerminal() {
        ours = posix_openpt(O_RDWR | O_NOCTTY);
        if (ours < 0 || grantpt(ours) != 0 || unlockpt(ours) != 0)
            return;
        fcntl(ours, F_SETFD, FD_CLOEXEC);  // only we hold our side
        theirs = open(ptsname(ours), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(theirs, TIOCSWINSZ, &size);
    }
    ~PseudoTerminal() {
        closeOurs();
        if (theirs >= 0)
            close(theirs);
    }
    void closeOurs() {
        if (ours >= 0)
            close(ours);
        ours = -1;
    }
    // What the program wrote, until it has been quiet for a while.
    std::string drain(int quietMs = 300) {
        std::string bytes;
        pollfd p{ours, POLLIN, 0};
        char buffer[4096];
        while (poll(&p, 1, quietMs) > 0) {
            const ssize_t n = read(ours, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, std::size_t(n));
        }
        return bytes;
    }

    // What the program writes until it has written the needle, or the
    // deadline has passed: a sanitizer build on a loaded machine is slow to
    // draw its first frame.
    std::string readUntil(const std::string& needle, std::chrono::seconds deadline = std::chrono::seconds(20)) {
        std::string bytes;
        const auto end = std::chrono::steady_clock::now() + deadline;
        pollfd p{ours, POLLIN, 0};
        char buffer[4096];
        while (bytes.find(needle) == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = read(ours, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, std::size_t(n));
        }
        return bytes;
    }
};

// The desktop draws on a terminal that addresses the cursor, or not at all:
// before anything is drawn it ends with one line on standard error. The
// input types that open no desktop go on without a terminal.
TEST_F(ProgramTest, TheDesktopNeedsATerminal) {
    std::ofstream(folder / "in.exe") << "";
    std::ofstream(folder / "in.prg") << "";
    Outcome piped = run({"-oout", "-iin.exe"});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "vintor64: cannot open the desktop: standard input is not a terminal\n");
    EXPECT_EQ(piped.out, "");

    PseudoTerminal terminal;
    ASSERT_GE(terminal.theirs, 0);
    Outcome dumb = run({"-oout", "-iin.exe"}, terminal.theirs, "dumb");
    EXPECT_EQ(dumb.status, 1);
    EXPECT_EQ(dumb.err, "vintor64: cannot open the desktop: the terminal (TERM=dumb) cannot address the cursor\n");
    EXPECT_EQ(terminal.drain(50), "");

    // Those types write nothing, to a file or to a terminal.
    Outcome toFile = run({"-oout", "-iin.prg"});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    Outcome onTerminal = run({"-oout", "-iin.prg"}, terminal.theirs, "xterm-256color");
    EXPECT_EQ(onTerminal.status, 0);
    EXPECT_EQ(terminal.drain(50), "");
}

// Input that reaches its end (the terminal's other side is gone, and no
// hang-up signal comes, as for a program outside the terminal's session)
// ends the desktop as a hang-up does.
TEST_F(ProgramTest, TheDesktopEndsWhenItsInputEnds) {
    std::ofstream(folder / "in.exe") << "";
    PseudoTerminal terminal;
    ASSERT_GE(terminal.theirs, 0);
    const pid_t child = start({"-oout", "-iin.exe"}, terminal.theirs, "xterm-256color", true);
    EXPECT_NE(terminal.readUntil("F10").find("F10"), std::string::npos) << "no desktop drawn";
    terminal.closeOurs();
    int status = 0;
    for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the desktop still runs five seconds after its input ended";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "status " << status;
}

TEST_F(ProgramTest, OptionErrorsAndMissingInput) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"-x"}, 1, "Exception\nError in the command line\nText: Unknown option\n"},
        {{"-ld", "-x"}, 1, "Exception\nFehler in der Befehlszeile\nText: Unbekannte Option\n"},
        {{"-oout", "-imissing.exe"}, 1, "Exception\nError in the command line\nText: Cannot open input file: missing.exe\n"},
        {{"-oout"}, 1, ""},
        {{"-l"}, 1, "Exception\nError in the command line\nText: Unknown language: use -ld or -le\n"},
        // The box's code page 1252 reaches standard error in the terminal's
        // UTF-8, the letters of the catalog and of the argument alike.
        {{"-ld", "-oout", "-iB\u00FCcher.exe"}, 1,
         "Exception\nFehler in der Befehlszeile\nText: Eingabedatei kann nicht ge\u00F6" "ffnet werden: B\u00FC" "cher.exe\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments[0];
        EXPECT_EQ(r.err, c.err) << c.arguments[0];
        EXPECT_EQ(r.out, "") << c.arguments[0];
    }
}

TEST_F(ProgramTest, MissingOrDamagedCatalogs) {
    fs::remove(folder / "locale.deu");
    Outcome german = run({"-ld", "-x"});
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(german.err, "can not open input file: locale.deu");

    std::string bytes = readFile(folder / "locale.eng");
    bytes[0] = 0;
    std::ofstream(folder / "locale.eng", std::ios::binary | std::ios::trunc) << bytes;
    Outcome damaged = run({"-x"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "can not read binary locale.");

    fs::remove(folder / "locale.eng");
    Outcome missing = run({"-ld", "-x"});   // the English one is needed first, whatever the language
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "can not open input file: locale.eng");
    EXPECT_EQ(missing.out, "");

    fs::create_directory(folder / "locale.eng");   // opens, but cannot be read
    Outcome directory = run({"-x"});
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, "can not open input file: locale.eng");
    fs::remove(folder / "locale.eng");

    // The domain name alone: the option error's message 6 is not there.
    writeCatalog(folder / "locale.eng", {"vintor64"});
    Outcome tooShort = run({"-x"});
    EXPECT_EQ(tooShort.status, 1);
    EXPECT_EQ(tooShort.err, "can not read binary locale.");
    EXPECT_EQ(tooShort.out, "");
}

} // namespace
} // namespace vintor::test
