#pragma once
// The Windows C run time's signals where they differ from glibc's: their
// numbers and the signal, raise and system calls. The names carry their own
// prefix or namespace so that they never replace glibc's.

// Signal numbers of the Windows C run time. CRT_SIGABRT is 22, which is
// SIGTTOU on Linux: never hand these to glibc's signal functions.
constexpr int CRT_SIGINT = 2;
constexpr int CRT_SIGILL = 4;
constexpr int CRT_SIGABRT_COMPAT = 6;
constexpr int CRT_SIGFPE = 8;
constexpr int CRT_SIGSEGV = 11;
constexpr int CRT_SIGTERM = 15;
constexpr int CRT_SIGBREAK = 21;
constexpr int CRT_SIGABRT = 22;

namespace crt {

using SignalHandler = void (*)(int);

// The C run time's signal, raise and system, Windows style, for the crash
// diagnostics (which implement them): handlers are called on the raising
// thread, so an exception they throw leaves raise() to its caller.
SignalHandler signal(int crtSignal, SignalHandler handler);
int raise(int crtSignal);
int system(const char* command);

} // namespace crt
