#include "terminal_restore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include "tui/terminal.h"

namespace {

// Everything a signal handler needs is prepared here beforehand: it may only
// write bytes and set terminal modes.
constexpr std::size_t maxBytes = 512;
char resetBytes_[maxBytes];
std::size_t resetLength_ = 0;
int outFd_ = -1;
int ttyFd_ = -1;
termios saved_;
bool haveSaved_ = false;
std::atomic<int> armed_{0};
static_assert(std::atomic<int>::is_always_lock_free);

void writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        bytes += written;
        count -= std::size_t(written);
    }
}

std::size_t copyBytes(char* to, const std::string& from) {
    const std::size_t n = std::min(from.size(), maxBytes);
    std::memcpy(to, from.data(), n);
    return n;
}

void onFatalSignal(int sig) {
    const int savedErrno = errno;
    tuiRestoreTerminal();
    // End as the signal would have ended the process.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
    errno = savedErrno;
}

void onExit() { tuiRestoreTerminal(); }

// A write past the file-size limit or into a closed pipe fails with an error
// (EFBIG, EPIPE) that the writer reports, instead of ending the process. A
// handler that does nothing, rather than ignoring the signal, leaves the
// programs the desktop starts with the signals at their default action.
void onFailedWrite(int) {}

// A stack overflow ends in SIGSEGV with no stack left to run the handler on.
bool useAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return true;  // somebody set one up already
    static char memory[64 * 1024];
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = sizeof memory;
    return sigaltstack(&stack, nullptr) == 0;
}

}  // namespace

void installIfDefault(int sig, void (*handler)(int), const sigset_t& mask, int flags) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0)
        return;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
        return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = mask;
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

void installTerminalRestoreHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(onExit);
    const bool altStack = useAlternateStack();
    sigset_t none;
    sigemptyset(&none);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                    SIGABRT})
        installIfDefault(sig, onFatalSignal, none, altStack ? SA_ONSTACK : 0);
    for (int sig : {SIGXFSZ, SIGPIPE})
        installIfDefault(sig, onFailedWrite, none, SA_RESTART);
}

void armTerminalRestore(int outFd, int ttyFd, const termios* saved, const std::string& resetBytes) {
    armed_.store(0);
    outFd_ = outFd;
    ttyFd_ = ttyFd;
    haveSaved_ = saved != nullptr;
    if (saved)
        saved_ = *saved;
    resetLength_ = copyBytes(resetBytes_, resetBytes);
    armed_.store(1);
}

void tuiRestoreTerminal() {
    if (armed_.exchange(0) != 1)
        return;
    writeAll(outFd_, resetBytes_, resetLength_);
    if (haveSaved_)
        tcsetattr(ttyFd_, TCSANOW, &saved_);
}
