#include "terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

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

struct ProcessIds {
    pid_t parent = -1, group = -1, session = -1;
};

// Linux tells another process's parent only through /proc.
bool processIds(pid_t pid, ProcessIds& ids) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    std::FILE* f = std::fopen(path, "r");
    if (!f)
        return false;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read)
        return false;
    // The command name in parentheses may hold anything: the fields follow its last ')'.
    const char* fields = std::strrchr(line, ')');
    int parent = 0, group = 0, session = 0;
    if (!fields || std::sscanf(fields + 1, " %*c %d %d %d", &parent, &group, &session) != 3)
        return false;
    ids = {pid_t(parent), pid_t(group), pid_t(session)};
    return true;
}

}  // namespace

bool stopsUnderJobControl() {
    const pid_t group = getpgrp();
    const pid_t session = getsid(0);
    pid_t pid = getpid();
    for (int depth = 0; depth < 64; ++depth) {
        ProcessIds own, parent;
        if (!processIds(pid, own) || own.parent <= 0 || !processIds(own.parent, parent))
            return false;
        if (parent.group != group)
            return parent.session == session;
        pid = own.parent;
    }
    return false;
}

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
