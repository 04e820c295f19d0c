// The one owner of the host signals that the crash part serves. Each delivery
// is sorted by where it came from: a processor fault goes to the
// unhandled-exception filter, a signal the thread raised on itself to its C
// handler right there, and a signal sent from outside to the control thread,
// which calls the C handler away from whatever code the signal interrupted.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include <win32/hooks.h>

#include "crash_internal.h"

namespace win32::crash {
namespace {

constexpr int routedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGINT, SIGTERM, SIGABRT};

// The filter looks up a catalog text through file streams, formats strings
// and starts the command interpreter: far more than SIGSTKSZ.
constexpr std::size_t alternateStackSize = 1024 * 1024;
// Below the main thread's lowest possible stack address the kernel keeps a
// gap of 256 pages free; a fault in it is the stack growing into it.
constexpr std::uintptr_t mainStackGap = 1024 * 1024;
// Without a known range: a fault this close to the stack pointer.
constexpr std::uintptr_t nearStackPointer = 64 * 1024;

thread_local std::uintptr_t stackLow = 0;     // lowest address the stack may use
thread_local std::uintptr_t guardBelow = 0;   // size of the fault zone below it

int controlPipe[2] = {-1, -1};

bool isProcessorFault(int hostSignal, const siginfo_t& info) {
    switch (hostSignal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGILL:
    case SIGFPE:
    case SIGTRAP:
        return info.si_code > 0;   // includes SI_KERNEL (general protection, int3)
    default:
        return false;
    }
}

void dispatch(int hostSignal, siginfo_t* info, void* interrupted) {
    const int savedErrno = errno;
    if (isProcessorFault(hostSignal, *info)) {
        handleFault(hostSignal, *info, *static_cast<ucontext_t*>(interrupted));
    } else if (const int crtSignal = crtSignalOf(hostSignal); crtSignal == 0) {
        endWithHostDefault(hostSignal);   // SIGTRAP sent by software
    } else if (info->si_code == SI_TKILL && info->si_pid == getpid()) {
        deliverWithoutCatcher(crtSignal, hostSignal);
    } else {
        const unsigned char byte = static_cast<unsigned char>(crtSignal);
        [[maybe_unused]] const ssize_t written = write(controlPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// The Linux counterpart of Windows' console-control thread.
void runControlThread() {
    prepareThreadForFaults();
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(controlPipe[0], &byte, 1);
        if (got == 1)
            deliverWithoutCatcher(byte, hostSignalOf(byte));
        else if (got == 0 || errno != EINTR)
            return;
    }
}

void writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

} // namespace

void ensureDispatcher() {
    static std::once_flag once;
    std::call_once(once, [] {
        loadUnwinder();
        prepareThreadForFaults();
        if (pipe2(controlPipe, O_CLOEXEC) == 0) {
            fcntl(controlPipe[1], F_SETFL, O_NONBLOCK);   // a full pipe drops, never blocks a handler
            std::thread(runControlThread).detach();
        }
        struct sigaction action {};
        action.sa_sigaction = dispatch;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        for (const int hostSignal : routedSignals)
            sigaction(hostSignal, &action, nullptr);
    });
}

void prepareThreadForFaults() {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The lowest page stays inaccessible, so that running off the alternate
    // stack faults instead of writing over other memory.
    void* memory = mmap(nullptr, alternateStackSize + page, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory != MAP_FAILED) {
        mprotect(memory, page, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char*>(memory) + page;
        stack.ss_size = alternateStackSize;
        if (sigaltstack(&stack, nullptr) != 0) munmap(memory, alternateStackSize + page);
    }

    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    void* address = nullptr;
    std::size_t size = 0;
    std::size_t guard = 0;
    if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
        pthread_attr_getguardsize(&attributes, &guard);
        stackLow = reinterpret_cast<std::uintptr_t>(address);
        // The main thread reports no guard: its stack ends at the limit, in
        // front of the kernel's gap.
        guardBelow = std::max<std::uintptr_t>(guard, gettid() == getpid() ? mainStackGap : page);
    }
    pthread_attr_destroy(&attributes);
}

bool isStackOverflow(std::uintptr_t address, std::uintptr_t stackPointer) {
    if (stackLow != 0 && address < stackLow && stackLow - address <= guardBelow) return true;
    const std::uintptr_t distance = address < stackPointer ? stackPointer - address : address - stackPointer;
    return distance <= nearStackPointer;
}

void restoreHostDefault(int hostSignal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(hostSignal, &action, nullptr);
}

void endWithHostDefault(int hostSignal) {
    runProcessEndHooks();
    restoreHostDefault(hostSignal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, hostSignal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(hostSignal);
    _exit(128 + hostSignal);   // not reached: every routed signal ends the process by default
}

void endWithUncaught(const char* text) {
    runProcessEndHooks();
    const std::size_t length = std::strlen(text);
    writeAll(STDERR_FILENO, text, length);
    if (length == 0 || text[length - 1] != '\n') writeAll(STDERR_FILENO, "\n", 1);
    _exit(3);
}

} // namespace win32::crash
