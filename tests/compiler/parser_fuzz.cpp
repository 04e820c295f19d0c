// The scanner and the statement parser on arbitrary bytes. Boxes are answered
// at once; only the parser's own errors may leave it, and it never reads
// outside its text.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include <tui/headless.h>
#include <tui/tv.h>

#include "source_parser.h"
#include "headless_app.h"
#include "shared/exceptions.h"

namespace {

namespace fs = std::filesystem;

THeadless* screen = nullptr;

// The folder the process was started in, and the scratch folder it works in.
fs::path startingDirectory;
fs::path scratch;

// libFuzzer's flags whose value is a path.
constexpr std::string_view pathFlags[] = {"artifact_prefix", "exact_artifact_path", "dict", "features_dir",
                                          "merge_control_file"};

// libFuzzer reads its arguments after LLVMFuzzerInitialize and goes on using
// their paths (new inputs go to the first corpus folder, failing ones to the
// artifact prefix) after the process has moved into its scratch folder. Every
// path is made absolute against the starting folder here, and the artifacts,
// which go to the current folder by default, go to the starting folder.
void anchorPaths(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    bool artifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        if (i > 0 && !argument.empty() && argument[0] != '-')
            argument = fs::absolute(argument).string();
        for (std::string_view flag : pathFlags) {
            const std::string prefix = "-" + std::string(flag) + "=";
            if (argument.rfind(prefix, 0) != 0) continue;
            artifactPrefix |= flag == "artifact_prefix";
            if (argument.size() > prefix.size()) argument = prefix + fs::absolute(argument.substr(prefix.size())).string();
        }
        arguments.push_back(std::move(argument));
    }
    if (!artifactPrefix) arguments.push_back("-artifact_prefix=" + (startingDirectory / "").string());
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

void removeScratch() {
    std::error_code ignored;
    fs::current_path(startingDirectory, ignored);
    fs::remove_all(scratch, ignored);
}

// The parser makes its directories and reads its catalog in the current
// folder. Each process that fuzzes gets a scratch folder of its own below the
// starting one, so that processes side by side (-fork, -jobs) never share
// one; the processes that only lead the others never enter one.
void enterScratch() {
    const fs::path scratches = startingDirectory / "parser_fuzz_scratch";
    // A process that was killed (the -fork and -jobs leaders end their
    // workers so) could not remove its folder: the folders of processes
    // that are gone are removed here.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratches, ignored)) {
        const std::string name = entry.path().filename().string();
        const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ignored);
    }
    scratch = scratches / std::to_string(getpid());
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy_file(fs::path(VINTOR_RUN_DIR) / "locale.eng", scratch / "locale.eng");
    fs::current_path(scratch);
    std::atexit(removeScratch);
    screen = new THeadless(80, 25);
    new vintor::test::BoxApp;
    screen->pump();
    vintor::test::answerBoxes(*screen);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startingDirectory = fs::current_path();
    anchorPaths(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!screen) enterScratch();
    vintor::SourceParser parser;
    parser.source.assign(reinterpret_cast<const char*>(data), size);
    parser.size = static_cast<std::int32_t>(size);
    try {
        parser.parseStatements();
    } catch (const vintor::VN_Exception_ParserError&) {
    } catch (const vintor::VN_Exception_Windows&) {
    }
    if (parser.pos > parser.size || parser.pos < -1 || vintor::commentDepth < 0 || vintor::commentDepth > 1)
        std::abort();
    return 0;
}
