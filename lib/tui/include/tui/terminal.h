#pragma once
// The process's terminal.
#include <string>

// Giving the terminal back to the shell.
//
// The terminal driver restores the terminal by itself on a normal return
// from main, on exit() and on the fatal signals. A path that ends the process
// without any of these (for example _exit after an immediate termination)
// calls this hook first. It is idempotent, does nothing when the terminal is
// not taken over, and is safe to call from a signal handler.
void tuiRestoreTerminal();

// Why the terminal cannot show a full-screen application: standard input or
// output is not a terminal, or the terminal cannot address the cursor.
// Empty when it can, and when the next application uses a driver of the
// program's own (TScreen::setDriver), which needs no terminal.
std::string tuiTerminalProblem();
