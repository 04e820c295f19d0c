// The C run time's system(): the command interpreter's exit code.
#include <gtest/gtest.h>

#include <win32/crt_signals.h>

namespace {

TEST(CrtSystem, ReturnsTheExitCodeNotTheWaitStatus) {
    EXPECT_EQ(crt::system("exit 0"), 0);
    EXPECT_EQ(crt::system("exit 3"), 3);
    EXPECT_EQ(crt::system("./no-such-tool.exe 2>/dev/null"), 127);
    EXPECT_EQ(crt::system("kill -9 $$"), 128 + 9);
    EXPECT_NE(crt::system(nullptr), 0);
}

} // namespace
