#pragma once
// What the process does to give the terminal back on every way out. One
// restoration serves all of them (exit, fatal signals, the explicit hook): it
// writes prepared bytes and sets the saved terminal modes, which is safe in a
// signal handler. tuiRestoreTerminal() performs it.
#include <string>

struct termios;

// Installs, once per process, the fatal-signal handlers (only for signals
// still at their default action) and the exit hook.
void installTerminalRestoreHooks();

// From now on the restoration writes `resetBytes` to `outFd` and sets the
// saved modes on `ttyFd` (none when `saved` is null).
void armTerminalRestore(int outFd, int ttyFd, const termios* saved, const std::string& resetBytes);
