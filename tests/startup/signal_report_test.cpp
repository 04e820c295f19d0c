// In-process checks of the crash diagnostics: the signal reports, the
// filter's heading for any code, the address line's command, and the C run
// time's signal numbers the handlers are installed with.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <win32/crash.h>

#include <testsupport/crash_child.h>

#include "crash_diagnostics.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor::test {
namespace {

std::string reportOf(std::uint32_t kind, std::uint32_t code) {
    try {
        vintor::signalToException(kind, code);
    } catch (const vintor::VN_Exception_Application& e) {
        EXPECT_EQ(e.line, 1);
        EXPECT_EQ(e.column, 1);
        return e.what();
    }
    ADD_FAILURE() << "nothing thrown";
    return "";
}

// The kind picks the signal's name. For kinds 8 and 4 the code picks a detail, and a code without
// one falls back to the general text: 8/9 gives "Arithmetic Exception" and 4/0xFFFFFFFF gives
// "Illegal Instruction". Kind 2 ignores its code, so 0 and 7 give the same line.
TEST(SignalReport, EachKindAndCodeGivesOneLine) {
    const struct {
        std::uint32_t kind, code;
        const char* report;
    } cases[] = {
        {2, 0, "Caught SIGINT: Interactive attention signal, (usually ctrl+c)\n"},
        {2, 7, "Caught SIGINT: Interactive attention signal, (usually ctrl+c)\n"},
        {11, 11, "Caught SIGSEGV: Segmentation Fault\n"},
        {15, 1, "Caught SIGTERM: a termination request was sent to the program\n"},
        {22, 22, "Caught SIGABRT: usually caused by an abort() or assert()\n"},
        {8, 1, "Caught SIGFPE: (integer divide by zero)\n"},
        {8, 2, "Caught SIGFPE: (integer overflow)\n"},
        {8, 3, "Caught SIGFPE: (floating-point: divide by zero)\n"},
        {8, 7, "Caught SIGFPE: (floating-point: invalid operation)\n"},
        {8, 8, "Caught SIGFPE: (subscript out of range)\n"},
        {8, 0, "Caught SIGFPE: Arithmetic Exception\n"},
        {8, 9, "Caught SIGFPE: Arithmetic Exception\n"},
        {4, 1, "Caught SIGILL: (illegal opcode)\n"},
        {4, 4, "Caught SIGILL: (illegal trap)\n"},
        {4, 8, "Caught SIGILL: (internal stack error)\n"},
        {4, 9, "Caught SIGILL: Illegal Instruction\n"},
        {4, 0xFFFFFFFF, "Caught SIGILL: Illegal Instruction\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(reportOf(c.kind, c.code), c.report) << c.kind << "/" << c.code;
}

TEST(SignalReport, HandlersThrowTheirOwnKindAndHostAbortNumberIsNoKind) {
    // onSigAbrt throws the same exception type that signalToException throws.
    EXPECT_THROW(vintor::onSigAbrt(CRT_SIGABRT), vintor::VN_Exception_Application);
    try {
        vintor::onSigIll(CRT_SIGILL);
    } catch (const vintor::VN_Exception_Application& e) {
        EXPECT_STREQ(e.what(), "Caught SIGILL: (illegal trap)\n");   // the signal number 4 as the code
    }
    // The host's SIGABRT (6) is not the C run time's: no SIGABRT line.
    EXPECT_EQ(reportOf(SIGABRT, 0).find("SIGABRT"), std::string::npos);
}

// Runs in a folder of its own with the catalog and no addr2line.exe.
class InFolderTest : public ::testing::Test {
protected:
    // The previous folder is saved so that TearDown can return to it; a failed ASSERT here skips
    // the test body.
    void SetUp() override {
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

private:
    // As a member, dir_ exists before SetUp changes into it and outlives TearDown's change back.
    CrashDirectory dir_;
    char previous_[4096] = {};
};

TEST_F(InFolderTest, AddressLineCutsTheNameTo256AndPrintsTheInterpretersStatus) {
    const std::string name(300, 'n');
    testing::internal::CaptureStdout();
    // A name of 300 characters goes in, while the expected command below holds only its first 256.
    const int status = vintor::runAddr2Line(name.c_str(), reinterpret_cast<const void*>(0x4011a0));
    const std::string out = testing::internal::GetCapturedStdout();
    // The tool is missing: the command interpreter's "not found".
    EXPECT_EQ(status, 127);
    // The address is printed as 0x4011a0, and the status follows on a line of its own.
    EXPECT_EQ(out, "./addr2line.exe -f main -p -e " + std::string(256, 'n') + " 0x4011a0\n127\n");
}

TEST_F(InFolderTest, FilterNamesAnyCodeAndReturnsExecuteHandler) {
    const std::string heading = vintor::getMessage(vintor::msgErrorHeading);
    EXCEPTION_RECORD record{};
    CONTEXT context{};   // program counter 0: nothing to walk
    EXCEPTION_POINTERS pointers{&record, &context};
    const struct {
        DWORD code;
        const char* name;
    } cases[] = {
        {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
        {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
        {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
        {0x20474343, "Unrecognized Exception"},
        {0, "Unrecognized Exception"},
    };
    // The same record is reused and only its code changes; a code outside the named ones, such as
    // 0, prints "Unrecognized Exception".
    for (const auto& c : cases) {
        record.ExceptionCode = c.code;
        testing::internal::CaptureStdout();
        EXPECT_EQ(vintor::crashExceptionFilter(&pointers), EXCEPTION_EXECUTE_HANDLER);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), heading + c.name + "\n") << std::hex << c.code;
    }
}

// The handlers of host signals 21 and 22 are read before and after installation. Kind 22 is
// SIGABRT in the report table above, yet the host's signal 22 must keep its handler.
TEST(CrtSignals, OnlyTheSixWindowsNumbersAndNeverTheHostsTtyStops) {
    struct sigaction before21 {}, before22 {}, after21 {}, after22 {};
    sigaction(21, nullptr, &before21);
    sigaction(22, nullptr, &before22);
    vintor::installSignalHandlers();
    sigaction(21, nullptr, &after21);
    sigaction(22, nullptr, &after22);
    EXPECT_EQ(after21.sa_handler, before21.sa_handler);
    EXPECT_EQ(after22.sa_handler, before22.sa_handler);

    // Installed with the Windows numbers: the previous handler comes back.
    EXPECT_EQ(crt::signal(CRT_SIGABRT, CRT_SIG_DFL), &vintor::onSigAbrt);
    // Each of these numbers is refused: signal returns CRT_SIG_ERR and sets EINVAL, and raise
    // returns -1.
    for (int number : {0, 1, 3, 6, 9, 21, 23}) {
        // errno is cleared first so that the EINVAL checked below can only come from this call.
        errno = 0;
        EXPECT_EQ(crt::signal(number, CRT_SIG_IGN), CRT_SIG_ERR) << number;
        EXPECT_EQ(errno, EINVAL) << number;
        EXPECT_EQ(crt::raise(number), -1) << number;
    }
    // Replacing SIGTERM's handler with CRT_SIG_IGN hands back onSigTerm.
    EXPECT_EQ(crt::signal(CRT_SIGTERM, CRT_SIG_IGN), &vintor::onSigTerm);
    EXPECT_EQ(crt::raise(CRT_SIGTERM), 0);   // ignored, and stays ignored
    EXPECT_EQ(crt::raise(CRT_SIGTERM), 0);
}

} // namespace
} // namespace vintor::test
