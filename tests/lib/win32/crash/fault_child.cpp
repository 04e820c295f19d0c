// A small program that fails in the way its first argument names with the
// platform layer's own handling of faults and no handler of the program's;
// the tests run it and read what it printed. Linked as the program is,
// without PIE.
#include <cstdio>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include <win32/crash.h>
#include <win32/hooks.h>

namespace {

// Stands in for the terminal restore: its line must come before any report.
void processEndHook() {
    const char line[] = "process-end hook\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line, sizeof line - 1);
}

// Not null, so that the sanitizers let the store reach the processor; read
// at run time, so that the compiler keeps it.
int* volatile nowhere = reinterpret_cast<int*>(0x10);

__attribute__((noinline)) void accessViolation() { *nowhere = 1; }
__attribute__((noinline)) void undefinedThenReturn() { asm volatile("ud2"); }
__attribute__((noinline)) void privilegedInstruction() { asm volatile("hlt"); }
__attribute__((noinline)) void breakpoint() { asm volatile("int3"); }
__attribute__((noinline)) void writeReadOnly(volatile int* page) { *page = 1; }

// The layer's own view of a fault: code, address and parameters.
LONG printingFilter(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    std::printf("code %08X at %p params %u", record.ExceptionCode, record.ExceptionAddress,
                record.NumberParameters);
    for (DWORD i = 0; i < record.NumberParameters; ++i)
        std::printf(" %#lx", static_cast<unsigned long>(record.ExceptionInformation[i]));
    std::printf("\n");
    return EXCEPTION_EXECUTE_HANDLER;
}

// Steps over the two bytes of ud2 and lets the code go on.
LONG resumingFilter(EXCEPTION_POINTERS* pointers) {
    pointers->ContextRecord->Rip += 2;
    return EXCEPTION_CONTINUE_EXECUTION;
}

void startupSegvHandler(int signalNumber) {
    std::printf("C handler %d\n", signalNumber);
    std::fflush(stdout);
    _exit(7);
}

__attribute__((noinline)) int run(std::string_view scenario) {
    // The layer without a filter of the program's.
    if (scenario == "startup-filter") {
        crt::signal(CRT_SIGSEGV, startupSegvHandler);
        const LPTOP_LEVEL_EXCEPTION_FILTER startup = SetUnhandledExceptionFilter(nullptr);
        SetUnhandledExceptionFilter(startup);
        accessViolation();
        return 0;
    }
    if (scenario == "default-crash") {
        SetUnhandledExceptionFilter(nullptr);
        accessViolation();
        return 0;
    }
    if (scenario == "resume") {
        SetUnhandledExceptionFilter(resumingFilter);
        undefinedThenReturn();
        std::printf("resumed\n");
        return 0;
    }
    SetUnhandledExceptionFilter(printingFilter);
    if (scenario == "privileged") privilegedInstruction();
    if (scenario == "breakpoint") {
        std::printf("int3 near %p\n", reinterpret_cast<void*>(&breakpoint));
        std::fflush(stdout);
        breakpoint();
    }
    if (scenario == "write-read-only") {
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        std::printf("page %p\n", page);
        std::fflush(stdout);
        writeReadOnly(static_cast<volatile int*>(page));
    }
    std::printf("no fault\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    win32::addProcessEndHook(processEndHook);
    const int status = run(argv[1]);
    std::fflush(stdout);
    return status;
}
