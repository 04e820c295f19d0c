// The signal half of the crash diagnostics: the C handlers and the report of
// each signal, raised as an application error.
#include <string>

#include <win32/crash.h>

#include "crash_diagnostics.h"
#include "shared/exceptions.h"

namespace vintor {

// Starts at 0, so the first run installs the handlers.
std::int32_t crashHandlersInstalled = 0;

namespace {

// The sub-codes 1 to 8 of SIGFPE and SIGILL, in the POSIX order.
const char* const floatingPointCauses[] = {
    "Caught SIGFPE: (integer divide by zero)",
    "Caught SIGFPE: (integer overflow)",
    "Caught SIGFPE: (floating-point: divide by zero)",
    "Caught SIGFPE: (floating-point: overflow)",
    "Caught SIGFPE: (floating-point: underflow)",
    "Caught SIGFPE: (floating-point: inexact result)",
    "Caught SIGFPE: (floating-point: invalid operation)",
    "Caught SIGFPE: (subscript out of range)",
};
// Indexed by code - 1 like the SIGFPE table, so both tables must keep exactly eight entries to
// match the range check in reportLine.
const char* const illegalInstructionCauses[] = {
    "Caught SIGILL: (illegal opcode)",
    "Caught SIGILL: (illegal operand)",
    "Caught SIGILL: (illegal addressing mode)",
    "Caught SIGILL: (illegal trap)",
    "Caught SIGILL: (privileged opcode)",
    "Caught SIGILL: (privileged register)",
    "Caught SIGILL: (coprocessor error)",
    "Caught SIGILL: (internal stack error)",
};

// Builds the report text for a Windows signal number. Only SIGFPE and SIGILL look at the code;
// codes outside 1 to 8 fall back to their general cause.
std::string reportLine(std::uint32_t kind, std::uint32_t code) {
    // Guards both table lookups, since code 0 would index entry -1. For example, SIGFPE with code
    // 3 selects entry 2, the floating-point divide by zero.
    const bool knownCause = code >= 1 && code <= 8;
    switch (kind) {
    case CRT_SIGINT: return std::string("Caught ") + "SIGINT: Interactive attention signal, (usually ctrl+c)";
    case CRT_SIGSEGV: return std::string("Caught ") + "SIGSEGV: Segmentation Fault";
    case CRT_SIGTERM: return std::string("Caught ") + "SIGTERM: a termination request was sent to the program";
    case CRT_SIGABRT: return std::string("Caught ") + "SIGABRT: usually caused by an abort() or assert()";
    case CRT_SIGFPE:
        // The table's C string and the built std::string meet as std::string through the
        // conditional operator.
        return knownCause ? floatingPointCauses[code - 1] : std::string("Caught SIGFPE: ") + "Arithmetic Exception";
    case CRT_SIGILL:
        return knownCause ? illegalInstructionCauses[code - 1]
                          : std::string("Caught SIGILL: ") + "Illegal Instruction";
    default:
        // No handler is installed for another kind; the report names it.
        return "Caught signal " + std::to_string(kind);
    }
}

} // namespace

// Line and column are always 1, since a signal carries no source position. The report ends with a
// line end, so a handler can print what() as it is.
void signalToException(std::uint32_t kind, std::uint32_t code) {
    throw VN_Exception_Application(reportLine(kind, code) + "\n", 1, 1);
}

// Each handler passes its fixed kind, and the signal number it receives as the sub-code.
void onSigSegv(int signalNumber) { signalToException(CRT_SIGSEGV, static_cast<std::uint32_t>(signalNumber)); }
void onSigFpe(int signalNumber) { signalToException(CRT_SIGFPE, static_cast<std::uint32_t>(signalNumber)); }
void onSigInt(int signalNumber) { signalToException(CRT_SIGINT, static_cast<std::uint32_t>(signalNumber)); }
void onSigIll(int signalNumber) { signalToException(CRT_SIGILL, static_cast<std::uint32_t>(signalNumber)); }
void onSigTerm(int signalNumber) { signalToException(CRT_SIGTERM, static_cast<std::uint32_t>(signalNumber)); }
void onSigAbrt(int signalNumber) { signalToException(CRT_SIGABRT, static_cast<std::uint32_t>(signalNumber)); }

// The previous handlers returned by crt::signal are dropped, so a second call only registers the
// same six handlers again.
void installSignalHandlers() {
    crt::signal(CRT_SIGSEGV, onSigSegv);
    crt::signal(CRT_SIGFPE, onSigFpe);
    crt::signal(CRT_SIGINT, onSigInt);
    crt::signal(CRT_SIGILL, onSigIll);
    crt::signal(CRT_SIGTERM, onSigTerm);
    crt::signal(CRT_SIGABRT, onSigAbrt);
}

// The signal handlers go in before the filter. The returned previous filter is the only way a
// caller can put it back.
LPTOP_LEVEL_EXCEPTION_FILTER installCrashHandlers() {
    installSignalHandlers();
    return SetUnhandledExceptionFilter(crashExceptionFilter);
}

} // namespace vintor
