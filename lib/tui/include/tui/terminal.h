#pragma once
// Giving the terminal back to the shell.
//
// The terminal driver restores the terminal by itself on a normal return
// from main, on exit() and on the fatal signals. A path that ends the process
// without any of these (for example _exit after an immediate termination)
// calls this hook first. It is idempotent, does nothing when the terminal is
// not taken over, and is safe to call from a signal handler.
void tuiRestoreTerminal();
