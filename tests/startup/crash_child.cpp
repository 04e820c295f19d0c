// A small program that installs the program's crash diagnostics and then
// fails in the way its first argument names; the tests run it and read what
// it printed. It is linked without PIE, so that addr2line resolves its code
// addresses.
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string_view>
#include <unistd.h>

#include <win32/crash.h>
#include <win32/hooks.h>

#include "crash_diagnostics.h"
#include "shared/exceptions.h"

namespace {

// Stands in for the terminal restore: its line must come before any report.
void processEndHook() {
    const char line[] = "process-end hook\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line, sizeof line - 1);
}

volatile int zero = 0;
volatile int sink = 0;
// Not null, so that the sanitizers let the store reach the processor; read
// at run time, so that the compiler keeps it.
int* volatile nowhere = reinterpret_cast<int*>(0x10);

__attribute__((noinline)) void accessViolation() { *nowhere = 1; }
__attribute__((noinline)) void illegalInstruction() { __builtin_trap(); }
// The processor's own division, out of the sanitizers' sight.
__attribute__((noinline)) void divideByZero() {
    int quotient = 5;
    const int divisor = zero;
    asm volatile("cltd\n\tidivl %1" : "+a"(quotient) : "r"(divisor) : "edx");
    sink = quotient;
}
// Runs until the stack is gone.
__attribute__((noinline)) int recurse(int depth) {
    volatile char buffer[512];
    buffer[0] = static_cast<char>(depth);
    if (zero == 0) return recurse(depth + 1) + buffer[0];
    return buffer[0];
}

__attribute__((noinline)) int run(std::string_view scenario) {
    using namespace vintor;
    // The program's crash diagnostics, installed as the run loop installs them.
    if (scenario == "access-violation" || scenario == "illegal-instruction" || scenario == "divide-by-zero" ||
        scenario == "stack-overflow") {
        installCrashHandlers();
        if (scenario == "access-violation") accessViolation();
        if (scenario == "illegal-instruction") illegalInstruction();
        if (scenario == "divide-by-zero") divideByZero();
        if (scenario == "stack-overflow") return recurse(0);
        return 0;
    }
    // A signal the program raises itself reaches its catcher; the handler
    // was reset, so the second raise takes the C run time's default.
    if (scenario == "raise") {
        installCrashHandlers();
        try {
            crt::raise(CRT_SIGFPE);
        } catch (const VN_Exception_Application& e) {
            std::printf("caught %d %d %s", e.line, e.column, e.what());
            std::fflush(stdout);
        }
        crt::raise(CRT_SIGFPE);
        return 0;
    }
    if (scenario == "abort") {   // glibc's abort: noexcept, no catcher reachable
        installCrashHandlers();
        try {
            std::abort();
        } catch (...) {
            std::printf("caught through abort\n");
        }
        return 0;
    }
    if (scenario == "kill") {   // sent from outside: the control thread
        installCrashHandlers();
        kill(getpid(), SIGTERM);
        for (int i = 0; i < 500; ++i) usleep(10000);
        return 0;
    }
    std::printf("no fault\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    win32::addProcessEndHook(processEndHook);
    const int status = run(argv[1]);
    std::fflush(stdout);   // after the call: main keeps a frame of its own
    return status;
}
