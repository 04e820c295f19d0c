#pragma once
// What the files of the crash part share: the C handlers' table, the host
// signal dispatcher, the description of a fault as a Windows exception, and
// the unwinder behind the stack walk.
#include <csignal>
#include <cstdint>
#include <ucontext.h>

#include <win32/crash.h>

namespace win32::crash {

// ---- the C handlers (signals.cpp) ------------------------------------------------
// The host signal of a C run-time signal number, or 0 when it names none.
int hostSignalOf(int crtSignal);
// The C run-time number of a host signal, or 0 when no C handler serves it.
int crtSignalOf(int hostSignal);
// The handler that is to run for `crtSignal` now. As on Windows, the
// disposition goes back to CRT_SIG_DFL before a handler runs; an ignored
// signal stays ignored.
crt::SignalHandler takeHandler(int crtSignal);
// Runs the C handler of `crtSignal` where its exception cannot reach any
// catcher (the control thread, or inside glibc's raise or abort): an escaping
// exception ends the process with its report on standard error. CRT_SIG_DFL
// ends the process with the host signal.
void deliverWithoutCatcher(int crtSignal, int hostSignal);

// ---- the dispatcher (dispatcher.cpp) ---------------------------------------------
// Installs the dispatcher for every routed host signal, the calling thread's
// alternate stack and the control thread, once per process.
void ensureDispatcher();
// Gives the calling thread an alternate signal stack large enough for the
// filter and records its stack range for the overflow test.
void prepareThreadForFaults();
// True when a fault at `address`, with the stack pointer at `stackPointer`,
// is the calling thread running out of stack.
bool isStackOverflow(std::uintptr_t address, std::uintptr_t stackPointer);
// Puts back the host's default action for `hostSignal`.
void restoreHostDefault(int hostSignal);
// Restores the terminal (process-end hooks), then ends the process by the
// host's default action of `hostSignal`.
[[noreturn]] void endWithHostDefault(int hostSignal);
// Restores the terminal, writes `text` to standard error and ends the process
// with status 3 (the Windows C run time's abort status).
[[noreturn]] void endWithUncaught(const char* text);

// ---- faults as Windows exceptions (fault_record.cpp) ---------------------------------
// Fills the exception record and the x64 context for a processor fault.
void describeFault(int hostSignal, const siginfo_t& info, const ucontext_t& interrupted, EXCEPTION_RECORD& record,
                   CONTEXT& context);
// Writes the context's sixteen general registers and its instruction pointer
// into a machine context's registers (the resumed fault's, the unwinder's).
void copyGeneralRegisters(const CONTEXT& context, greg_t* registers);
// Writes the context's registers back for a resumed fault.
void copyContextBack(const CONTEXT& context, ucontext_t& interrupted);

// ---- the filter (filter.cpp) -----------------------------------------------------------
// Routes a processor fault to the unhandled-exception filter and ends the
// process, or resumes the faulting code, as the filter decides.
void handleFault(int hostSignal, siginfo_t& info, ucontext_t& interrupted);

// ---- the unwinder (stack_walk.cpp) -------------------------------------------------------
// Loads the unwinder ahead of any fault: the loader must not run inside a
// signal handler. Later calls do nothing; true when the unwinder is there.
bool loadUnwinder();

} // namespace win32::crash
