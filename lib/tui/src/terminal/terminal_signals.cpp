#include "terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "terminal_restore.h"
#include "terminal_wake.h"
#include "tui/terminal.h"

namespace {

void onResize(int) { wakeDriver(wakeResized); }

void onContinue(int) { wakeDriver(wakeContinued); }

// The three stops block each other while a handler runs, so that setting the
// terminal's modes from the background does not raise SIGTTOU again.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGTTIN);
    sigaddset(&set, SIGTTOU);
    return set;
}

void onStop(int sig) {
    const int savedErrno = errno;
    tuiRestoreTerminal();

    // Stop as the signal would have stopped the process, with this signal
    // at its default action and let through for the moment.
    struct sigaction standard {}, ours {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(sig, &standard, &ours);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    raise(sig);  // the process stops here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(sig, &ours, nullptr);

    // Running again. In a process group without a shell to continue it the
    // stop is dropped and no SIGCONT comes: the terminal is taken back all
    // the same.
    wakeDriver(wakeContinued);
    errno = savedErrno;
}

}  // namespace

void installTerminalSignalHandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    sigset_t none;
    sigemptyset(&none);
    const sigset_t stops = stopSignals();
    installIfDefault(SIGWINCH, onResize, none, SA_RESTART);
    installIfDefault(SIGCONT, onContinue, none, SA_RESTART);
    for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU})
        installIfDefault(sig, onStop, stops, SA_RESTART);
}
