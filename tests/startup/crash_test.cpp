// The crash diagnostics in a child process (the crash_child program): what
// reaches standard output and standard error, in which order, and the exit
// status.
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <testsupport/crash_child.h>

#include "shared/message_catalog.h"

namespace vintor::test {
namespace {

// One address line of the report: the command, the tool's answer lines, the
// status. The tool answers for "main" first (it reads it as an address too),
// then for the address.
struct AddressLine {
    std::string command;
    std::vector<std::string> answer;
    std::string status;

    std::string addressAnswer() const { return answer.empty() ? "" : answer.back(); }
};

// The report after the heading, split into address lines at each command.
std::vector<AddressLine> addressLines(const std::vector<std::string>& lines, std::size_t from) {
    static const std::regex command(R"(\./addr2line\.exe -f main -p -e vintor64\.exe 0x[0-9a-f]+)");
    std::vector<AddressLine> result;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (std::regex_match(lines[i], command)) {
            result.push_back({lines[i], {}, ""});
        } else if (!result.empty()) {
            if (!result.back().status.empty()) result.back().answer.push_back(result.back().status);
            result.back().status = lines[i];
        }
    }
    return result;
}

bool names(const std::string& answer, const char* function) {
    return answer.find(function) != std::string::npos && answer.find("crash_child.cpp:") != std::string::npos;
}

class CrashTest : public ::testing::Test {
protected:
    CrashDirectory dir{CRASH_CHILD};
};

struct FaultCase {
    const char* scenario;
    const char* exceptionName;
    int status;              // the exception code's low byte
    const char* function;    // where the fault happens
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.scenario; }

class ReportedFaultTest : public CrashTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ReportedFaultTest, HeadingThenOneAddressLinePerFrameAfterTheTerminalIsRestored) {
    const FaultCase& c = GetParam();
    const ChildRun run = runChild(dir, c.scenario);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.out << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status);

    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], "process-end hook");
    EXPECT_EQ(lines[1], vintor::getMessage(vintor::msgErrorHeading) + c.exceptionName);

    const std::vector<AddressLine> frames = addressLines(lines, 2);
    if (std::string(c.scenario) == "stack-overflow") {
        EXPECT_EQ(frames.size(), 1u) << run.out;   // no walk
    } else {
        // The faulting function, run(), main, then the C library's start-up.
        EXPECT_GE(frames.size(), 3u) << run.out;
    }
    ASSERT_FALSE(frames.empty()) << run.out;
    for (const AddressLine& frame : frames) {
        EXPECT_EQ(frame.status, "0") << frame.command;
        EXPECT_EQ(frame.answer.size(), 2u) << frame.command;
    }
    // The first line is the faulting address itself; then its callers.
    EXPECT_TRUE(names(frames[0].addressAnswer(), c.function)) << run.out;
    if (frames.size() >= 3) {
        EXPECT_TRUE(names(frames[1].addressAnswer(), "run")) << run.out;
        EXPECT_TRUE(names(frames[2].addressAnswer(), "main")) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ReportedFaultTest,
                         ::testing::Values(FaultCase{"access-violation", "EXCEPTION_ACCESS_VIOLATION", 0x05, "accessViolation"},
                                           FaultCase{"illegal-instruction", "EXCEPTION_ILLEGAL_INSTRUCTION", 0x1D,
                                                     "illegalInstruction"},
                                           FaultCase{"divide-by-zero", "EXCEPTION_INT_DIVIDE_BY_ZERO", 0x94, "divideByZero"},
                                           FaultCase{"stack-overflow", "EXCEPTION_STACK_OVERFLOW", 0xFD, "recurse"}),
                         [](const auto& param) {
                             std::string name = param.param.scenario;
                             std::erase(name, '-');
                             return name;
                         });

// The signal handlers' reports where a catcher is reachable and where not.
TEST_F(CrashTest, RaisedSignalReachesItsCatcherThenTheResetHandlerEndsWithStatus3) {
    const ChildRun run = runChild(dir, "raise");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 3);
    // A C handler gets only the signal number: SIGFPE's code-8 line.
    EXPECT_EQ(run.out, "caught 1 1 Caught SIGFPE: (subscript out of range)\nprocess-end hook\n");
}

TEST_F(CrashTest, SignalsWithoutReachableCatcherReportOnStandardErrorWithStatus3) {
    const struct {
        const char* scenario;
        const char* report;
    } cases[] = {
        {"abort", "Caught SIGABRT: usually caused by an abort() or assert()\n"},
        {"kill", "Caught SIGTERM: a termination request was sent to the program\n"},
    };
    for (const auto& c : cases) {
        const ChildRun run = runChild(dir, c.scenario);
        ASSERT_TRUE(WIFEXITED(run.status)) << c.scenario;
        EXPECT_EQ(WEXITSTATUS(run.status), 3) << c.scenario;
        EXPECT_EQ(run.err, c.report) << c.scenario;
        EXPECT_EQ(run.out, "process-end hook\n") << c.scenario;
    }
}

} // namespace
} // namespace vintor::test
