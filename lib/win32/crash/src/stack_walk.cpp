// The stack walker over the process's own stack, on libunwind. libunwind is
// loaded privately: linked in, its _Unwind_* functions would take over the
// C++ exception handling of the whole program from the compiler's run time.
#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <atomic>
#include <dlfcn.h>
#include <mutex>

#include <win32/imagehlp.h>

#include "crash_internal.h"

namespace win32::crash {
namespace {

#define VINTOR_NAME_OF(symbol) VINTOR_NAME_TEXT(symbol)
#define VINTOR_NAME_TEXT(symbol) #symbol

struct Unwinder {
    decltype(&unw_init_local2) initLocal = nullptr;
    decltype(&unw_step) step = nullptr;
    decltype(&unw_get_reg) getRegister = nullptr;
    decltype(&unw_get_proc_info_by_ip) procInfoByIp = nullptr;
    unw_addr_space_t* localSpace = nullptr;
};
Unwinder unwinder;
std::atomic<bool> unwinderLoaded{false};

template <typename T>
bool resolve(void* library, const char* name, T& to) {
    to = reinterpret_cast<T>(dlsym(library, name));
    return to != nullptr;
}

// A private marker in the frame's reserved words: zero before the first call.
constexpr DWORD64 walkStarted = 0x766E74725F77616BULL;
enum : int { markerWord = 0, steppedWord = 1 };

void setFrame(STACKFRAME64& frame, DWORD64 pc, DWORD64 stack, DWORD64 framePointer) {
    frame.AddrPC = {pc, 0, AddrModeFlat};
    frame.AddrStack = {stack, 0, AddrModeFlat};
    frame.AddrFrame = {framePointer, 0, AddrModeFlat};
}

bool hasUnwindInfo(DWORD64 address) {
    unw_proc_info_t info{};
    return unwinder.procInfoByIp(*unwinder.localSpace, static_cast<unw_word_t>(address), &info, nullptr) == 0;
}

DWORD64 registerOf(unw_cursor_t& cursor, unw_regnum_t number) {
    unw_word_t value = 0;
    unwinder.getRegister(&cursor, number, &value);
    return value;
}

// One caller up from the registers in `c`; false when there is none.
bool stepToCaller(CONTEXT& c, bool exactPc) {
    // A return address points after its call: look up the call itself.
    const DWORD64 lookup = exactPc ? c.Rip : c.Rip - 1;
    if (!hasUnwindInfo(lookup)) {
        // Code without unwind tables (generated at run time) is walked as a
        // leaf function: the return address sits at the stack pointer.
        c.Rip = *reinterpret_cast<const DWORD64*>(c.Rsp);
        c.Rsp += sizeof(DWORD64);
        return true;
    }
    // On x86-64 libunwind's context is the C library's ucontext_t.
    unw_context_t uc{};
    copyGeneralRegisters(c, uc.uc_mcontext.gregs);
    unw_cursor_t cursor;
    if (unwinder.initLocal(&cursor, &uc, exactPc ? UNW_INIT_SIGNAL_FRAME : 0) < 0) return false;
    if (unwinder.step(&cursor) <= 0) return false;
    c.Rip = registerOf(cursor, UNW_REG_IP);
    c.Rsp = registerOf(cursor, UNW_REG_SP);
    c.Rbp = registerOf(cursor, UNW_X86_64_RBP);
    c.Rbx = registerOf(cursor, UNW_X86_64_RBX);
    c.R12 = registerOf(cursor, UNW_X86_64_R12);
    c.R13 = registerOf(cursor, UNW_X86_64_R13);
    c.R14 = registerOf(cursor, UNW_X86_64_R14);
    c.R15 = registerOf(cursor, UNW_X86_64_R15);
    return true;
}

} // namespace

bool loadUnwinder() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Debian's libunwind8, the run-time part of libunwind-dev.
        void* library = dlopen("libunwind.so.8", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        Unwinder found;
        if (resolve(library, VINTOR_NAME_OF(unw_init_local2), found.initLocal) &&
            resolve(library, VINTOR_NAME_OF(unw_step), found.step) &&
            resolve(library, VINTOR_NAME_OF(unw_get_reg), found.getRegister) &&
            resolve(library, VINTOR_NAME_OF(unw_get_proc_info_by_ip), found.procInfoByIp) &&
            resolve(library, VINTOR_NAME_OF(unw_local_addr_space), found.localSpace)) {
            unwinder = found;
            unwinderLoaded.store(true);
        }
    });
    return unwinderLoaded.load();
}

} // namespace win32::crash

BOOL SymInitialize(HANDLE, PCSTR, BOOL) { return TRUE; }

BOOL SymCleanup(HANDLE) { return TRUE; }

PVOID SymFunctionTableAccess64(HANDLE, DWORD64 addressBase) {
    if (!win32::crash::loadUnwinder()) return nullptr;
    unw_proc_info_t info{};
    if (win32::crash::unwinder.procInfoByIp(*win32::crash::unwinder.localSpace, addressBase, &info, nullptr) != 0)
        return nullptr;
    return reinterpret_cast<PVOID>(info.start_ip);
}

DWORD64 SymGetModuleBase64(HANDLE, DWORD64 address) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0) return 0;
    return reinterpret_cast<DWORD64>(info.dli_fbase);
}

BOOL StackWalk64(DWORD machineType, HANDLE, HANDLE, LPSTACKFRAME64 stackFrame, PVOID contextRecord,
                 PREAD_PROCESS_MEMORY_ROUTINE64, PFUNCTION_TABLE_ACCESS_ROUTINE64, PGET_MODULE_BASE_ROUTINE64,
                 PTRANSLATE_ADDRESS_ROUTINE64) {
    if (machineType != IMAGE_FILE_MACHINE_AMD64 || !stackFrame || !contextRecord) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    STACKFRAME64& frame = *stackFrame;
    CONTEXT& context = *static_cast<CONTEXT*>(contextRecord);
    if (frame.Reserved[win32::crash::markerWord] != win32::crash::walkStarted) {
        // The first call yields the frame the context stands in.
        frame.Reserved[win32::crash::markerWord] = win32::crash::walkStarted;
        frame.Reserved[win32::crash::steppedWord] = 0;
        win32::crash::setFrame(frame, context.Rip, context.Rsp, context.Rbp);
        return context.Rip != 0;
    }
    if (!win32::crash::loadUnwinder()) return FALSE;
    const DWORD64 previousStack = context.Rsp;
    CONTEXT caller = context;
    // Until the first step the context is the interrupted one, whose program
    // counter is the faulting instruction itself.
    const bool exactPc = frame.Reserved[win32::crash::steppedWord] == 0;
    if (!win32::crash::stepToCaller(caller, exactPc)) return FALSE;
    if (caller.Rip == 0 || caller.Rsp <= previousStack) return FALSE;   // the end, or a loop
    context = caller;
    frame.Reserved[win32::crash::steppedWord] = 1;
    win32::crash::setFrame(frame, context.Rip, context.Rsp, context.Rbp);
    return TRUE;
}
