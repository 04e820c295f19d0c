// The filter half of the crash diagnostics: the exception's name, then a
// source location per stack frame, found by the outside tool addr2line.exe.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <win32/crt.h>
#include <win32/imagehlp.h>
#include <win32/kernel32.h>

#include "crash_diagnostics.h"
#include "shared/message_catalog.h"

namespace vintor {
namespace {

// The tool looks for the program by this name in the current directory,
// whatever the running program's own path is.
constexpr const char* programFileName = "vintor64.exe";

const char* exceptionName(DWORD code) {
    switch (code) {
    case 0x80000002: return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case 0x80000003: return "EXCEPTION_BREAKPOINT";
    case 0x80000004: return "EXCEPTION_SINGLE_STEP";
    case 0xC0000005: return "EXCEPTION_ACCESS_VIOLATION";
    case 0xC0000006: return "EXCEPTION_IN_PAGE_ERROR";
    case 0xC000001D: return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case 0xC0000025: return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
    case 0xC0000026: return "EXCEPTION_INVALID_DISPOSITION";
    case 0xC000008C: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case 0xC000008D: return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case 0xC000008E: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case 0xC000008F: return "EXCEPTION_FLT_INEXACT_RESULT";
    case 0xC0000090: return "EXCEPTION_FLT_INVALID_OPERATION";
    case 0xC0000091: return "EXCEPTION_FLT_OVERFLOW";
    case 0xC0000092: return "EXCEPTION_FLT_STACK_CHECK";
    case 0xC0000093: return "EXCEPTION_FLT_UNDERFLOW";
    case 0xC0000094: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case 0xC0000095: return "EXCEPTION_INT_OVERFLOW";
    case 0xC0000096: return "EXCEPTION_PRIV_INSTRUCTION";
    case 0xC00000FD: return "EXCEPTION_STACK_OVERFLOW";
    default: return "Unrecognized Exception";
    }
}

} // namespace

LONG crashExceptionFilter(EXCEPTION_POINTERS* exceptionPointers) {
    const DWORD code = exceptionPointers->ExceptionRecord->ExceptionCode;
    const std::string heading = getMessage(msgErrorHeading) + exceptionName(code);
    std::cout << heading << std::endl;
    if (code == EXCEPTION_STACK_OVERFLOW) {
        // No stack is left to walk: only the faulting address.
        runAddr2Line(programFileName, reinterpret_cast<const void*>(exceptionPointers->ContextRecord->Rip));
    } else {
        printStackTrace(exceptionPointers->ContextRecord);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

void printStackTrace(const CONTEXT* context) {
    const HANDLE process = GetCurrentProcess();
    const HANDLE thread = GetCurrentThread();
    SymInitialize(process, nullptr, TRUE);

    CONTEXT walked = *context;   // the walker rewrites it frame by frame
    STACKFRAME64 frame;
    std::memset(&frame, 0, sizeof frame);
    frame.AddrPC.Offset = walked.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrStack.Offset = walked.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = walked.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    if (frame.AddrPC.Offset == 0) {
        SymCleanup(process);
        return;
    }
    while (StackWalk64(IMAGE_FILE_MACHINE_AMD64, process, thread, &frame, &walked, nullptr, SymFunctionTableAccess64,
                       SymGetModuleBase64, nullptr))
        runAddr2Line(programFileName, reinterpret_cast<const void*>(frame.AddrPC.Offset));
    SymCleanup(process);
}

int runAddr2Line(const char* programFile, const void* address) {
    // The command interpreter here is /bin/sh, which needs '/' after the dot.
    char command[512];
    std::memset(command, 0, sizeof command);
    std::snprintf(command, sizeof command, "./addr2line.exe -f main -p -e %.256s %p", programFile, address);
    std::cout << command << std::endl;
    // The tool writes to the same standard output, right after the command line.
    const int status = crt::system(command);
    std::cout << status << std::endl;
    return status;
}

} // namespace vintor
