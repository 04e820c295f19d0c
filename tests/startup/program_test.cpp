// The real program, started from a copy of its folder without a display:
// what it writes and its exit status.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "catalog_compiler.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Program : public testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("program_test_" + std::to_string(getpid()));

    void SetUp() override {
        fs::create_directories(folder);
        for (const char* name : {"vintor64", "locale.eng", "locale.deu"})
            fs::copy_file(fs::path(VINTOR_RUN_DIR) / name, folder / name);
    }
    void TearDown() override { fs::remove_all(folder); }

    Outcome run(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"./vintor64"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"PATH=/usr/bin:/bin", "PWD=" + folder.string(), "LANG=C.UTF-8"};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string outName = (folder / "stdout").string(), errName = (folder / "stderr").string();
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        Outcome result;
        pid_t child = 0;
        std::string program = (folder / "vintor64").string();
        EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(child, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = slurp(outName);
        result.err = slurp(errName);
        return result;
    }
};

TEST_F(Program, OptionErrorsAndMissingInput) {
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

TEST_F(Program, MissingOrDamagedCatalogs) {
    fs::remove(folder / "locale.deu");
    Outcome german = run({"-ld", "-x"});
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(german.err, "can not open input file: locale.deu");

    std::string bytes = slurp(folder / "locale.eng");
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
    std::ofstream(folder / "locale.eng", std::ios::binary) << catcomp::encode({"vintor64"});
    Outcome tooShort = run({"-x"});
    EXPECT_EQ(tooShort.status, 1);
    EXPECT_EQ(tooShort.err, "can not read binary locale.");
    EXPECT_EQ(tooShort.out, "");
}

} // namespace
