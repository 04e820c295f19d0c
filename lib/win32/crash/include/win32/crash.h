#pragma once
// Fatal conditions the Windows way: the unhandled-exception filter that sees
// processor faults as Windows exception codes, and the C run time's signal
// handlers with the Windows signal numbers (win32/crt_signals.h: CRT_SIGINT ...
// CRT_SIGABRT, crt::signal, crt::raise).
//
// All of it rests on one host signal dispatcher, installed by the first
// crt::signal or SetUnhandledExceptionFilter call, which decides per delivery:
// - a processor fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP sent by the
//   processor) becomes an exception record and context and goes to the
//   unhandled-exception filter, on an alternate signal stack, so that a stack
//   overflow is reported too (EXCEPTION_STACK_OVERFLOW);
// - a signal the thread raised on itself (glibc's raise or abort) goes to the
//   C handler right there;
// - a signal sent from outside (kill, Ctrl+C at the terminal) goes to the C
//   handler on the layer's control thread, never into interrupted code.
// A C handler that throws out of the control thread, or out of glibc's raise
// or abort (both noexcept), cannot reach a catcher: its exception's text is
// written to standard error, the process-end hooks run and the process ends
// with status 3, as the Windows C run time's abort ends it.
#include <win32/base.h>
#include <win32/crt_signals.h>
#include <win32/structured_exceptions.h>

// The C run time's special handlers (the same values on Windows and glibc).
inline const crt::SignalHandler CRT_SIG_DFL = reinterpret_cast<crt::SignalHandler>(0);
inline const crt::SignalHandler CRT_SIG_IGN = reinterpret_cast<crt::SignalHandler>(1);
inline const crt::SignalHandler CRT_SIG_ERR = reinterpret_cast<crt::SignalHandler>(-1);

// Makes `filter` the process's unhandled-exception filter and returns the one
// before it. The first call returns the C run time's start-up filter, which
// passes access violations, in-page errors and misalignments to the
// CRT_SIGSEGV handler, illegal and privileged instructions to CRT_SIGILL and
// the arithmetic faults to CRT_SIGFPE; without such a handler the fault ends
// the process with its own signal after the process-end hooks ran. NULL also
// means that default end. A C handler that throws from there unwinds from the
// faulting instruction, which only code built for it (-fnon-call-exceptions)
// can catch; the program always sets its own filter with its handlers.
//
// When a processor fault reaches a filter of the program, the process-end
// hooks (terminal restore) run first, then the filter. EXCEPTION_EXECUTE_HANDLER
// and EXCEPTION_CONTINUE_SEARCH end the process at once (no destructors, no
// atexit) after standard output is flushed, with the exception code as exit
// status, of which Linux keeps the low byte. EXCEPTION_CONTINUE_EXECUTION
// resumes the faulting code with the context as the filter left it. A fault
// inside the filter ends the process with the fault's own signal.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

