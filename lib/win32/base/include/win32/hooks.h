#pragma once
// Work that must be done before the process ends by a way that runs no
// destructors (TerminateProcess on the own process, the end after a crash),
// such as putting the terminal back into its normal mode.

namespace win32 {

// Adds a hook; hooks run in the reverse order of their addition, each at most
// once, and adding the same function twice keeps one entry.
void addProcessEndHook(void (*hook)());
void removeProcessEndHook(void (*hook)());

// Runs the hooks not run yet. Called by the layer just before it ends the
// process; safe to call again (a hook that ends the process itself, or a
// second way out, does not run the others twice).
void runProcessEndHooks();

} // namespace win32
