#pragma once
// Crash diagnostics for a run that hosts an input file of the types 3 to 8:
// C signal handlers that turn a signal into an application error naming it,
// and an unhandled-exception filter that prints the exception's name and one
// source location per stack frame through the outside tool addr2line.exe.
#include <cstdint>

#include <win32/crash.h>

namespace vintor {

// Set to 1 by the run loop once the diagnostics are installed, so that they
// are installed at most once per process.
extern std::int32_t crashHandlersInstalled;

// Registers the six C handlers with the C run time (Windows signal numbers),
// in the order SIGSEGV, SIGFPE, SIGINT, SIGILL, SIGTERM, SIGABRT. The previous
// handlers are not kept.
void installSignalHandlers();
// installSignalHandlers, then crashExceptionFilter as the process's
// unhandled-exception filter; returns the filter it replaced.
LPTOP_LEVEL_EXCEPTION_FILTER installCrashHandlers();

// The C handlers: each throws the report of its own signal, with the signal
// number as the code (all a C handler receives). None returns.
[[noreturn]] void onSigSegv(int signalNumber);
[[noreturn]] void onSigFpe(int signalNumber);
[[noreturn]] void onSigInt(int signalNumber);
[[noreturn]] void onSigIll(int signalNumber);
[[noreturn]] void onSigTerm(int signalNumber);
[[noreturn]] void onSigAbrt(int signalNumber);

// Throws VN_Exception_Application (line 1, column 1) whose text is the one
// report line for the signal kind (Windows number) and sub-code, ended by a
// line end. Nothing is printed.
[[noreturn]] void signalToException(std::uint32_t kind, std::uint32_t code);

// Prints the error heading (message 73) directly followed by the exception's
// name, then the address lines: one for the faulting address of a stack
// overflow, one per walked frame otherwise. Returns EXCEPTION_EXECUTE_HANDLER.
LONG crashExceptionFilter(EXCEPTION_POINTERS* exceptionPointers);

// Walks the stack that `context` describes and runs runAddr2Line for every
// frame, the first being the context's own. The context is not changed.
void printStackTrace(const CONTEXT* context);

// Prints and runs "./addr2line.exe -f main -p -e <programFile> <address>",
// the name cut to 256 characters, then prints the status the command
// interpreter returned, and returns it.
int runAddr2Line(const char* programFile, const void* address);

} // namespace vintor
