#pragma once
// imagehlp: the symbol handler's set-up and the stack walker, for the crash
// report. The walk reads the unwind tables of the loaded code; it needs no
// symbol files, so the symbol handler keeps no state.
#include <win32/base.h>
#include <win32/structured_exceptions.h>

// ---- stack walking ---------------------------------------------------------------------------------
enum ADDRESS_MODE {
    AddrMode1616 = 0,
    AddrMode1632 = 1,
    AddrModeReal = 2,
    AddrModeFlat = 3,
};

struct ADDRESS64 {
    DWORD64 Offset;
    WORD Segment;
    ADDRESS_MODE Mode;
};
using LPADDRESS64 = ADDRESS64*;

struct KDHELP64 {
    DWORD64 Thread;
    DWORD ThCallbackStack;
    DWORD ThCallbackBStore;
    DWORD NextCallback;
    DWORD FramePointer;
    DWORD64 KiCallUserMode;
    DWORD64 KeUserCallbackDispatcher;
    DWORD64 SystemRangeStart;
    DWORD64 KiUserExceptionDispatcher;
    DWORD64 StackBase;
    DWORD64 StackLimit;
    DWORD64 Reserved[5];
};
using PKDHELP64 = KDHELP64*;

struct STACKFRAME64 {
    ADDRESS64 AddrPC;
    ADDRESS64 AddrReturn;
    ADDRESS64 AddrFrame;
    ADDRESS64 AddrStack;
    ADDRESS64 AddrBStore;
    PVOID FuncTableEntry;
    DWORD64 Params[4];
    BOOL Far;
    BOOL Virtual;
    DWORD64 Reserved[3];
    KDHELP64 KdHelp;
};
using LPSTACKFRAME64 = STACKFRAME64*;

constexpr DWORD IMAGE_FILE_MACHINE_AMD64 = 0x8664;

using PREAD_PROCESS_MEMORY_ROUTINE64 = BOOL (*)(HANDLE process, DWORD64 baseAddress, PVOID buffer, DWORD size,
                                                LPDWORD bytesRead);
using PFUNCTION_TABLE_ACCESS_ROUTINE64 = PVOID (*)(HANDLE process, DWORD64 addressBase);
using PGET_MODULE_BASE_ROUTINE64 = DWORD64 (*)(HANDLE process, DWORD64 address);
using PTRANSLATE_ADDRESS_ROUTINE64 = DWORD64 (*)(HANDLE process, HANDLE thread, LPADDRESS64 address);

// Both always succeed.
BOOL SymInitialize(HANDLE process, PCSTR userSearchPath, BOOL invadeProcess);
BOOL SymCleanup(HANDLE process);

// A non-null token when unwind information covers `addressBase`, else NULL.
PVOID SymFunctionTableAccess64(HANDLE process, DWORD64 addressBase);
// The load address of the module holding `address`, 0 when none does.
DWORD64 SymGetModuleBase64(HANDLE process, DWORD64 address);

// One step of the walk over the current process's own stack. `contextRecord`
// is an x64 CONTEXT, rewritten at each step to the caller's registers, and
// `stackFrame` starts zeroed except for AddrPC, AddrStack and AddrFrame. The
// first call returns the frame the context stands in (the faulting frame)
// without stepping; each later call moves one caller up. FALSE when the walk
// ends (no caller, a zero return address, or a stack pointer that does not
// grow), and FALSE with ERROR_INVALID_PARAMETER for another machine type or
// a null argument. The memory reader and the address translator are not used;
// the table and module routines are accepted for their signatures only.
BOOL StackWalk64(DWORD machineType, HANDLE process, HANDLE thread, LPSTACKFRAME64 stackFrame, PVOID contextRecord,
                 PREAD_PROCESS_MEMORY_ROUTINE64 readMemoryRoutine,
                 PFUNCTION_TABLE_ACCESS_ROUTINE64 functionTableAccessRoutine,
                 PGET_MODULE_BASE_ROUTINE64 getModuleBaseRoutine, PTRANSLATE_ADDRESS_ROUTINE64 translateAddress);
