// A processor fault described as Windows describes it: the exception code
// from the signal and its sub-code (with a look at the instruction or the
// floating-point status where the sub-code alone does not tell), the
// exception record and the x64 context built from the interrupted registers.
#include <cstring>

#include "crash_internal.h"

namespace win32::crash {
namespace {

// The x86 page-fault error code that the kernel saves in REG_ERR has bit 1 set for a write and bit
// 4 set for an instruction fetch; describeFault tests the fetch bit first.
constexpr greg_t pageFaultWrite = 0x2;   // bits of the page-fault error code
constexpr greg_t pageFaultFetch = 0x10;

// Turns the saved instruction pointer into a byte pointer so that callers can read the opcode
// bytes at the interrupted instruction, or the byte just before it for int3.
const unsigned char* instructionAt(const ucontext_t& interrupted) {
    return reinterpret_cast<const unsigned char*>(interrupted.uc_mcontext.gregs[REG_RIP]);
}

// General-protection faults come as SIGSEGV SI_KERNEL; Windows tells a
// privileged instruction from a bad address there.
bool isPrivilegedInstruction(const unsigned char* code) {
    // Skips at most four prefix bytes, legacy or REX (0x40 to 0x4F); a fifth prefix byte is then
    // taken as the opcode. Example: 66 0F 30 skips 66, then reads 0F 30 (wrmsr), so the function
    // answers true.
    for (int prefixes = 0; prefixes < 4; ++prefixes) {
        const unsigned char b = *code;
        const bool legacyPrefix = b == 0x66 || b == 0x67 || b == 0xF2 || b == 0xF3 || b == 0x26 || b == 0x2E ||
                                  b == 0x36 || b == 0x3E || b == 0x64 || b == 0x65;
        if (!legacyPrefix && (b < 0x40 || b > 0x4F)) break;   // REX
        ++code;
    }
    const unsigned char op = code[0];
    if (op == 0xF4 || op == 0xFA || op == 0xFB) return true;               // hlt, cli, sti
    if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF)) return true;   // in, out
    // Every privileged opcode checked below begins with 0x0F, so only then is the second byte
    // read.
    if (op != 0x0F) return false;
    const unsigned char op2 = code[1];
    return op2 == 0x01 || op2 == 0x06 || op2 == 0x08 || op2 == 0x09 || (op2 >= 0x20 && op2 <= 0x23) ||
           op2 == 0x30 || op2 == 0x32;   // system group, clts, invd, wbinvd, mov cr/dr, wrmsr, rdmsr
}

// Answers 0 when the kernel saved no floating-point area, so both callers fall back to plain
// underflow or invalid operation.
unsigned floatStatus(const ucontext_t& interrupted, bool x87) {
    const auto* fp = interrupted.uc_mcontext.fpregs;
    if (!fp) return 0;
    return x87 ? fp->swd : fp->mxcsr;
}

DWORD floatingPointCode(int siCode, const ucontext_t& interrupted) {
    // Denormal (bit 1) and underflow (bit 4) sit at the same places in the x87 status word and in
    // MXCSR, so the two can be ORed together. The stack-fault bit 0x40 exists only in the x87
    // status word, which is why the FPE_FLTINV case reads only that one.
    constexpr unsigned denormalFlag = 0x02, underflowFlag = 0x10, stackFaultFlag = 0x40;
    switch (siCode) {
    case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;   // INT_MIN / -1 too, as the kernel reports it
    case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
    case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
    case FPE_FLTUND: {
        // The kernel reports a denormal operand as an underflow.
        const unsigned flags = floatStatus(interrupted, false) | floatStatus(interrupted, true);
        // Example: flags 0x02 gives a denormal operand; flags 0x12 gives an underflow, because a
        // real underflow wins over the denormal flag.
        return (flags & denormalFlag) && !(flags & underflowFlag) ? EXCEPTION_FLT_DENORMAL_OPERAND
                                                                   : EXCEPTION_FLT_UNDERFLOW;
    }
    case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
    case FPE_FLTINV:
        return floatStatus(interrupted, true) & stackFaultFlag ? EXCEPTION_FLT_STACK_CHECK
                                                               : EXCEPTION_FLT_INVALID_OPERATION;
    case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    // Any sub-code not listed falls back to an invalid operation.
    default: return EXCEPTION_FLT_INVALID_OPERATION;
    }
}

bool isBreakpoint(const siginfo_t& info, const ucontext_t& interrupted) {
    // int3 is one byte and leaves RIP just past it, so a SI_KERNEL trap counts as a breakpoint
    // when the preceding byte is 0xCC.
    return info.si_code == TRAP_BRKPT || (info.si_code == SI_KERNEL && instructionAt(interrupted)[-1] == 0xCC);
}

DWORD exceptionCode(int hostSignal, const siginfo_t& info, const ucontext_t& interrupted) {
    switch (hostSignal) {
    case SIGSEGV: {
        const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
        const auto stackPointer = static_cast<std::uintptr_t>(interrupted.uc_mcontext.gregs[REG_RSP]);
        // Stack overflow is tested before the other cases so that a fault near the stack pointer
        // is not reported as an access violation; a general-protection fault (SI_KERNEL) is never
        // taken for an overflow.
        if (info.si_code != SI_KERNEL && isStackOverflow(address, stackPointer)) return EXCEPTION_STACK_OVERFLOW;
        if (info.si_code == SEGV_BNDERR) return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        // The kernel reports a general-protection fault as SIGSEGV SI_KERNEL, so the instruction
        // bytes decide between a privileged instruction and a bad address.
        if (info.si_code == SI_KERNEL && isPrivilegedInstruction(instructionAt(interrupted)))
            return EXCEPTION_PRIV_INSTRUCTION;
        return EXCEPTION_ACCESS_VIOLATION;
    }
    case SIGBUS:
        // Only BUS_ADRALN counts as misalignment; every other bus-error sub-code becomes an
        // in-page error.
        return info.si_code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return info.si_code == ILL_PRVOPC || info.si_code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION
                                                                        : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        return floatingPointCode(info.si_code, interrupted);
    case SIGTRAP:
        // A trap that is not a breakpoint is reported as a single step.
        return isBreakpoint(info, interrupted) ? EXCEPTION_BREAKPOINT : EXCEPTION_SINGLE_STEP;
    default:
        // Signals that do not come from a processor fault have no matching code.
        return EXCEPTION_NONCONTINUABLE_EXCEPTION;
    }
}

} // namespace

// Builds the context first, because the record's address is taken from context.Rip.
void describeFault(int hostSignal, const siginfo_t& info, const ucontext_t& interrupted, EXCEPTION_RECORD& record,
                   CONTEXT& context) {
    const greg_t* r = interrupted.uc_mcontext.gregs;
    // Zeroing first leaves every field that is not copied below at zero, including FltSave and
    // MxCsr when no floating-point area was saved.
    context = CONTEXT{};
    context.ContextFlags = CONTEXT_FULL;
    context.Rax = static_cast<DWORD64>(r[REG_RAX]);
    context.Rcx = static_cast<DWORD64>(r[REG_RCX]);
    context.Rdx = static_cast<DWORD64>(r[REG_RDX]);
    context.Rbx = static_cast<DWORD64>(r[REG_RBX]);
    context.Rsp = static_cast<DWORD64>(r[REG_RSP]);
    context.Rbp = static_cast<DWORD64>(r[REG_RBP]);
    context.Rsi = static_cast<DWORD64>(r[REG_RSI]);
    context.Rdi = static_cast<DWORD64>(r[REG_RDI]);
    context.R8 = static_cast<DWORD64>(r[REG_R8]);
    context.R9 = static_cast<DWORD64>(r[REG_R9]);
    context.R10 = static_cast<DWORD64>(r[REG_R10]);
    context.R11 = static_cast<DWORD64>(r[REG_R11]);
    context.R12 = static_cast<DWORD64>(r[REG_R12]);
    context.R13 = static_cast<DWORD64>(r[REG_R13]);
    context.R14 = static_cast<DWORD64>(r[REG_R14]);
    context.R15 = static_cast<DWORD64>(r[REG_R15]);
    context.Rip = static_cast<DWORD64>(r[REG_RIP]);
    context.EFlags = static_cast<DWORD>(r[REG_EFL]);
    // Example: 0x002B000000000033 gives SegCs 0x33, SegGs 0, SegFs 0 and SegSs 0x2B.
    const auto segments = static_cast<std::uint64_t>(r[REG_CSGSFS]);   // cs, gs, fs, ss: 16 bits each
    context.SegCs = static_cast<WORD>(segments);
    context.SegGs = static_cast<WORD>(segments >> 16);
    context.SegFs = static_cast<WORD>(segments >> 32);
    context.SegSs = static_cast<WORD>(segments >> 48);
    if (const auto* fp = interrupted.uc_mcontext.fpregs) {
        static_assert(sizeof *fp == sizeof context.FltSave);   // both the FXSAVE layout
        std::memcpy(&context.FltSave, fp, sizeof context.FltSave);
        // MxCsr is a separate CONTEXT field as well as being part of FltSave, so it is set from
        // the same saved value.
        context.MxCsr = fp->mxcsr;
    }

    // Zeroing leaves NumberParameters at 0 for every code except the two memory faults.
    record = EXCEPTION_RECORD{};
    record.ExceptionCode = exceptionCode(hostSignal, info, interrupted);
    record.ExceptionAddress = reinterpret_cast<PVOID>(context.Rip);
    // Only the SI_KERNEL path subtracts one. Example: an int3 at 0x1000 leaves RIP at 0x1001, and
    // the record gets 0x1000. TRAP_BRKPT keeps RIP as it is.
    if (record.ExceptionCode == EXCEPTION_BREAKPOINT && info.si_code == SI_KERNEL)
        record.ExceptionAddress = reinterpret_cast<PVOID>(context.Rip - 1);   // the int3 itself, as Windows reports it
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION || record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) {
        const greg_t error = r[REG_ERR];
        record.NumberParameters = 2;
        // 8 means execute, 1 write, 0 read. Example: error 0x12 gives 8, because the fetch bit is
        // tested first; error 0x06 gives 1.
        record.ExceptionInformation[0] = (error & pageFaultFetch) ? 8 : (error & pageFaultWrite) ? 1 : 0;
        record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info.si_addr);
    }
}

// Writes the sixteen general registers and RIP only; flags and segment selectors are left as they
// are. copyContextBack and the stack walker's stepToCaller both use it.
void copyGeneralRegisters(const CONTEXT& context, greg_t* r) {
    r[REG_RAX] = static_cast<greg_t>(context.Rax);
    r[REG_RCX] = static_cast<greg_t>(context.Rcx);
    r[REG_RDX] = static_cast<greg_t>(context.Rdx);
    r[REG_RBX] = static_cast<greg_t>(context.Rbx);
    r[REG_RSP] = static_cast<greg_t>(context.Rsp);
    r[REG_RBP] = static_cast<greg_t>(context.Rbp);
    r[REG_RSI] = static_cast<greg_t>(context.Rsi);
    r[REG_RDI] = static_cast<greg_t>(context.Rdi);
    r[REG_R8] = static_cast<greg_t>(context.R8);
    r[REG_R9] = static_cast<greg_t>(context.R9);
    r[REG_R10] = static_cast<greg_t>(context.R10);
    r[REG_R11] = static_cast<greg_t>(context.R11);
    r[REG_R12] = static_cast<greg_t>(context.R12);
    r[REG_R13] = static_cast<greg_t>(context.R13);
    r[REG_R14] = static_cast<greg_t>(context.R14);
    r[REG_R15] = static_cast<greg_t>(context.R15);
    r[REG_RIP] = static_cast<greg_t>(context.Rip);
}

// Runs after a filter answers EXCEPTION_CONTINUE_EXECUTION, so the interrupted code resumes with
// the registers the filter left. Segment selectors are not written back.
void copyContextBack(const CONTEXT& context, ucontext_t& interrupted) {
    greg_t* r = interrupted.uc_mcontext.gregs;
    copyGeneralRegisters(context, r);
    r[REG_EFL] = static_cast<greg_t>(context.EFlags);
    if (auto* fp = interrupted.uc_mcontext.fpregs) {
        std::memcpy(fp, &context.FltSave, sizeof context.FltSave);
        // Set after the whole FltSave copy, so a change to context.MxCsr wins over the MXCSR value
        // inside FltSave.
        fp->mxcsr = context.MxCsr;
    }
}

} // namespace win32::crash
