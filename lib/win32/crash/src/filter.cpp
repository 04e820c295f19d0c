// The unhandled-exception filter and what follows its answer. Until the
// program sets a filter of its own, the C run time's start-up filter hands
// the faults to the C handlers, or lets the fault end the process.
#include <atomic>
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include <win32/hooks.h>

#include "crash_internal.h"

namespace win32::crash {
namespace {

int crtSignalForCode(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return CRT_SIGSEGV;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return CRT_SIGILL;
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
        return CRT_SIGFPE;
    default:
        return 0;
    }
}

// A C handler that returns resumes the faulting code; since the handler was
// reset, a repeated fault then ends the process. An ignored fault signal is
// not resumed: it would fault for ever.
LONG startupFilter(EXCEPTION_POINTERS* pointers) {
    const int crtSignal = crtSignalForCode(pointers->ExceptionRecord->ExceptionCode);
    if (crtSignal == 0) return EXCEPTION_CONTINUE_SEARCH;
    const crt::SignalHandler handler = takeHandler(crtSignal);
    if (handler == CRT_SIG_DFL || handler == CRT_SIG_IGN) return EXCEPTION_CONTINUE_SEARCH;
    handler(crtSignal);
    return EXCEPTION_CONTINUE_EXECUTION;
}

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> currentFilter{&startupFilter};
std::atomic<bool> handlingFault{false};

// The fault ends the process with its own signal, keeping core dumps and
// debuggers' view: the faulting instruction runs again with the default
// action, except a breakpoint, whose instruction pointer is already past it.
void endByFault(int hostSignal) {
    runProcessEndHooks();
    restoreHostDefault(hostSignal);
    if (hostSignal == SIGTRAP) ::raise(SIGTRAP);
}

} // namespace

void handleFault(int hostSignal, siginfo_t& info, ucontext_t& interrupted) {
    if (handlingFault.exchange(true)) {
        // A fault inside the filter: it ends the process, as on Windows.
        restoreHostDefault(hostSignal);
        if (hostSignal == SIGTRAP) ::raise(SIGTRAP);
        return;
    }
    struct Done {
        ~Done() { handlingFault.store(false); }
    } done;   // also when a C handler throws out of the start-up filter

    // Both live on the alternate stack while the filter runs.
    EXCEPTION_RECORD record;
    CONTEXT context;
    describeFault(hostSignal, info, interrupted, record, context);
    EXCEPTION_POINTERS pointers{&record, &context};

    const LPTOP_LEVEL_EXCEPTION_FILTER filter = currentFilter.load();
    const bool programFilter = filter != nullptr && filter != &startupFilter;
    // The report must not go into the text screen that the terminal restore
    // wipes: the terminal is given back before the filter writes.
    if (programFilter) runProcessEndHooks();
    const LONG result = filter ? filter(&pointers) : EXCEPTION_CONTINUE_SEARCH;
    if (result == EXCEPTION_CONTINUE_EXECUTION) {
        copyContextBack(context, interrupted);
        return;
    }
    if (!programFilter) {
        endByFault(hostSignal);
        return;
    }
    // _exit flushes nothing; the report's last line must not be lost on a pipe.
    std::cout.flush();
    std::fflush(nullptr);
    _exit(static_cast<int>(record.ExceptionCode));
}

} // namespace win32::crash

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    win32::crash::ensureDispatcher();
    return win32::crash::currentFilter.exchange(filter);
}
