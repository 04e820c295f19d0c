// The scratch directory goes with everything in it, also below directories
// a test took the permissions from; the current directory comes back.
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "testsupport/files.h"
#include "testsupport/scratch_directory.h"

namespace vintor::test {
namespace {

namespace fs = std::filesystem;

// Root's privileges pass over permissions, so the directory is made and
// removed in a child process that has given them up.
TEST(ScratchDirectory, GoesWithEverythingInItAlsoBelowLockedDirectories) {
    EXPECT_EXIT(
        {
            const uid_t nobody = 65534;
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
                std::fprintf(stderr, "privileges kept");
                std::_Exit(2);
            }
            fs::path gone;
            bool made = false;
            {
                const ScratchDirectory scratch("scratch-test");
                gone = scratch.path();
                made = fs::is_directory(gone) && gone.filename().string().rfind("scratch-test-", 0) == 0 &&
                       scratch.entries().empty();
                fs::create_directories(scratch / "open" / "locked" / "inner");
                writeFile(scratch / "open" / "locked" / "inner" / "file", "x");
                writeFile(scratch / "top", "y");
                fs::permissions(scratch / "open" / "locked" / "inner", fs::perms::none);
                fs::permissions(scratch / "open" / "locked", fs::perms::none);
                made = made && (scratch.entries() == std::set<std::string>{"open", "top"});
            }
            std::fprintf(stderr, "made %d, left %d", made, int(fs::exists(gone)));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^made 1, left 0$");
}

TEST(ScratchDirectory, TwoAreNeverTheSame) {
    const ScratchDirectory first("scratch-test"), second("scratch-test");
    EXPECT_NE(first.path(), second.path());
}

TEST(CurrentDirectory, IsGivenBackAtTheEnd) {
    const fs::path before = fs::current_path();
    const ScratchDirectory scratch("scratch-test");
    {
        const CurrentDirectory inScratch(scratch.path());
        EXPECT_EQ(fs::current_path(), fs::canonical(scratch.path()));
    }
    EXPECT_EQ(fs::current_path(), before);
}

} // namespace
} // namespace vintor::test
