// Faults in a child process (the fault_child program) with the layer's own
// handling: the exception records a filter sees, the C run time's start-up
// filter, the default end and a resumed fault.
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <string>
#include <sys/wait.h>

#include <testsupport/crash_child.h>

namespace vintor::test {
namespace {

class CrashTest : public ::testing::Test {
protected:
    CrashDirectory dir{FAULT_CHILD};
};

// The layer's description of faults, seen by a filter that prints it.
TEST_F(CrashTest, FaultsBecomeWindowsExceptionRecords) {
    {
        const ChildRun run = runChild(dir, "privileged");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0x96);
        EXPECT_NE(run.out.find("code C0000096"), std::string::npos) << run.out;
    }
    {
        const ChildRun run = runChild(dir, "write-read-only");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0x05);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(page (0x[0-9a-f]+))"))) << run.out;
        // A write, at the page's address.
        EXPECT_NE(run.out.find("code C0000005 at "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("params 2 0x1 " + m[1].str() + "\n"), std::string::npos) << run.out;
    }
    {
        const ChildRun run = runChild(dir, "breakpoint");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0x03);
        std::smatch near, at;
        ASSERT_TRUE(std::regex_search(run.out, near, std::regex(R"(int3 near (0x[0-9a-f]+))"))) << run.out;
        ASSERT_TRUE(std::regex_search(run.out, at, std::regex(R"(code 80000003 at (0x[0-9a-f]+))"))) << run.out;
        // The int3 itself, not the instruction after it.
        const unsigned long function = std::stoul(near[1].str(), nullptr, 16);
        const unsigned long address = std::stoul(at[1].str(), nullptr, 16);
        EXPECT_GE(address, function);
        EXPECT_LT(address, function + 64);
    }
}

TEST_F(CrashTest, StartUpFilterDefaultEndAndResumedFault) {
    {
        // Without a program filter the C handler gets the fault.
        const ChildRun run = runChild(dir, "startup-filter");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 7);
        EXPECT_EQ(run.out, "C handler 11\n");
    }
    {
        // Without any: the terminal is restored, the fault's own signal ends it.
        const ChildRun run = runChild(dir, "default-crash");
        ASSERT_TRUE(WIFSIGNALED(run.status)) << run.out;
        EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
        EXPECT_EQ(run.out, "process-end hook\n");
    }
    {
        const ChildRun run = runChild(dir, "resume");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_EQ(run.out, "process-end hook\nresumed\n");
    }
}

} // namespace
} // namespace vintor::test
