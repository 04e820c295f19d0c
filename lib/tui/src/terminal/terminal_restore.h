#pragma once
// What the process does to give the terminal back on every way out. One
// restoration serves all of them (exit, fatal signals, the explicit hook): it
// writes prepared bytes and sets the saved terminal modes, which is safe in a
// signal handler. tuiRestoreTerminal() performs it.
#include <csignal>
#include <string>

struct termios;

// Sets `handler` for `sig` only while the signal is at its default action:
// an ignored signal stays ignored, a handler the program set stays. The
// terminal's own handlers all follow this rule.
void installIfDefault(int sig, void (*handler)(int), const sigset_t& mask, int flags);

// Installs, once per process, the exit hook and, for the signals still at
// their default action, the handlers of the signals that would end it (the
// terminal is given back, then the signal ends the process as it would
// have) and of SIGXFSZ and SIGPIPE (the write that raised them fails).
void installTerminalRestoreHooks();

// From now on the restoration writes `resetBytes` to `outFd` and sets the
// saved modes on `ttyFd` (none when `saved` is null).
void armTerminalRestore(int outFd, int ttyFd, const termios* saved, const std::string& resetBytes);
