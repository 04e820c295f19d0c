/*
 * Defines the data a top-level exception filter receives: an EXCEPTION_RECORD and an x64 CONTEXT
 * joined by EXCEPTION_POINTERS, along with the filter's pointer type, its three results and the
 * exception codes. The layouts follow Windows member for member, and the static_asserts pin
 * XMM_SAVE_AREA32 at 512 bytes and CONTEXT at 1232, so a reordered, inserted or resized member
 * fails the build instead of shifting every later field.
 */
#pragma once
// Structured exceptions as Windows describes them to a filter: the exception
// record, the x64 processor context, the filter's type and results and the
// exception codes.
#include <win32/base.h>

// ExceptionInformation always has room for this many entries; NumberParameters tells how many of
// them hold values.
constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;
// A bit of ExceptionFlags, not an exception code.
constexpr DWORD EXCEPTION_NONCONTINUABLE = 1;

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;
    PVOID ExceptionAddress;
    DWORD NumberParameters;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};
using PEXCEPTION_RECORD = EXCEPTION_RECORD*;

// A 128-bit register as two 64-bit halves; the 16-byte alignment keeps every M128A member of
// CONTEXT on a boundary that aligned SSE stores accept.
struct alignas(16) M128A {
    ULONGLONG Low;
    LONGLONG High;
};

// The 512-byte x87/SSE state image in the layout the FXSAVE instruction writes.
struct alignas(16) XMM_SAVE_AREA32 {
    WORD ControlWord;
    WORD StatusWord;
    BYTE TagWord;
    BYTE Reserved1;
    WORD ErrorOpcode;
    DWORD ErrorOffset;
    WORD ErrorSelector;
    WORD Reserved2;
    DWORD DataOffset;
    WORD DataSelector;
    WORD Reserved3;
    DWORD MxCsr;
    DWORD MxCsr_Mask;
    M128A FloatRegisters[8];
    M128A XmmRegisters[16];
    BYTE Reserved4[96];
};
static_assert(sizeof(XMM_SAVE_AREA32) == 512);

// Each part bit is ORed with CONTEXT_AMD64 so the flags also name the machine.
constexpr DWORD CONTEXT_AMD64 = 0x00100000;
constexpr DWORD CONTEXT_CONTROL = CONTEXT_AMD64 | 0x1;
constexpr DWORD CONTEXT_INTEGER = CONTEXT_AMD64 | 0x2;
constexpr DWORD CONTEXT_SEGMENTS = CONTEXT_AMD64 | 0x4;
constexpr DWORD CONTEXT_FLOATING_POINT = CONTEXT_AMD64 | 0x8;
constexpr DWORD CONTEXT_DEBUG_REGISTERS = CONTEXT_AMD64 | 0x10;
// 0x00100000 | 0x1 | 0x2 | 0x8 gives 0x0010000B; segments and debug registers are not part of it.
constexpr DWORD CONTEXT_FULL = CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_FLOATING_POINT;

// The x64 processor context, member for member as Windows lays it out.
struct alignas(16) CONTEXT {
    DWORD64 P1Home;
    DWORD64 P2Home;
    DWORD64 P3Home;
    DWORD64 P4Home;
    DWORD64 P5Home;
    DWORD64 P6Home;
    // Tells which parts of the context hold valid values, as a combination of the CONTEXT_ flags
    // above.
    DWORD ContextFlags;
    DWORD MxCsr;
    WORD SegCs;
    WORD SegDs;
    WORD SegEs;
    WORD SegFs;
    WORD SegGs;
    WORD SegSs;
    DWORD EFlags;
    DWORD64 Dr0;
    DWORD64 Dr1;
    DWORD64 Dr2;
    DWORD64 Dr3;
    DWORD64 Dr6;
    DWORD64 Dr7;
    DWORD64 Rax;
    DWORD64 Rcx;
    DWORD64 Rdx;
    DWORD64 Rbx;
    DWORD64 Rsp;
    DWORD64 Rbp;
    DWORD64 Rsi;
    DWORD64 Rdi;
    DWORD64 R8;
    DWORD64 R9;
    DWORD64 R10;
    DWORD64 R11;
    DWORD64 R12;
    DWORD64 R13;
    DWORD64 R14;
    DWORD64 R15;
    DWORD64 Rip;
    // Starts at byte 256: 48 bytes of home slots, 24 of flags, MxCsr, segments and EFlags, 48 of
    // debug registers, then 17 registers of 8 bytes.
    XMM_SAVE_AREA32 FltSave;
    M128A VectorRegister[26];
    DWORD64 VectorControl;
    DWORD64 DebugControl;
    DWORD64 LastBranchToRip;
    DWORD64 LastBranchFromRip;
    DWORD64 LastExceptionToRip;
    DWORD64 LastExceptionFromRip;
};
// 256 + 512 (FltSave) + 416 (26 vector registers) + 48 (six trailing members) = 1232, so the
// layout has no padding.
static_assert(sizeof(CONTEXT) == 1232);
using PCONTEXT = CONTEXT*;

// Both pointers refer to the record and the context describing the same fault.
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS*);
using PTOP_LEVEL_EXCEPTION_FILTER = LPTOP_LEVEL_EXCEPTION_FILTER;

// Results of an exception filter.
constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
// With this result the faulting code resumes from the registers the filter left in ContextRecord.
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

// Exception codes.
constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
// Severity shows in the top bits: 0xC... codes are errors and 0x8... codes warnings. As a Linux
// exit status only the low byte survives, so EXCEPTION_ACCESS_VIOLATION ends the process with 5
// and EXCEPTION_STACK_OVERFLOW with 253.
constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003;
constexpr DWORD EXCEPTION_SINGLE_STEP = 0x80000004;
constexpr DWORD EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr DWORD EXCEPTION_FLT_STACK_CHECK = 0xC0000092;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025;
constexpr DWORD EXCEPTION_STACK_OVERFLOW = 0xC00000FD;
constexpr DWORD EXCEPTION_INVALID_DISPOSITION = 0xC0000026;
constexpr DWORD EXCEPTION_GUARD_PAGE = 0x80000001;
constexpr DWORD EXCEPTION_INVALID_HANDLE = 0xC0000008;
