/*
 * Declares, under the names code written for Windows expects, the integer aliases, the handle
 * types, the word and colour packing helpers and the structures passed to and from window, bitmap,
 * exception and stack-walking calls. Most structures only fix a layout, and static_asserts pin the
 * sizes of those read straight from bytes or handed over whole. The helpers are pure constexpr
 * arithmetic on words and bytes. Only the last-error pair is declared without a body, for another
 * part of the library to define.
 */
#pragma once
// The basic Win32 types, structures and helper macros, with the sizes of 64-bit
// Windows (LLP64): LONG is 32 bits, WCHAR a UTF-16 unit. Names live in the
// global namespace, as code written against <windows.h> expects them; the
// helpers are constexpr functions rather than macros so that they cannot
// collide with other headers.
#include <cstddef>
#include <cstdint>

// ---- scalar types ----------------------------------------------------------------
using BOOL = int;
// BOOL is a plain int, so any non-zero value is true; testing a result with == TRUE would miss a
// true result of, say, 2.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using BOOLEAN = std::uint8_t;

using BYTE = std::uint8_t;
using UCHAR = std::uint8_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using CHAR = char;
using INT = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using ULONG64 = std::uint64_t;

using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using PSTR = char*;
using PCSTR = const char*;
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;

using ATOM = WORD;
using COLORREF = DWORD;   // 0x00BBGGRR

// ---- handles -----------------------------------------------------------------------
// HANDLE, HLOCAL and HGDIOBJ are untyped; the others are distinct types, so a
// window cannot be passed where a brush is meant, and each converts to the
// untyped ones implicitly.
using HANDLE = void*;
using HLOCAL = void*;
using HGDIOBJ = void*;

// Each use declares an incomplete struct and a pointer to it, so HWND is HWND__*: handles of
// different kinds do not convert into each other, cannot be dereferenced, and still convert
// implicitly to the void* of HANDLE.
#define VINTOR_WIN32_HANDLE(name) \
    struct name##__;              \
    using name = name##__*;
// HMODULE and HCURSOR below are aliases rather than new handle types, so an HMODULE passes
// wherever an HINSTANCE is expected and an HCURSOR wherever an HICON is.
VINTOR_WIN32_HANDLE(HINSTANCE)
VINTOR_WIN32_HANDLE(HWND)
VINTOR_WIN32_HANDLE(HMENU)
VINTOR_WIN32_HANDLE(HDC)
VINTOR_WIN32_HANDLE(HBRUSH)
VINTOR_WIN32_HANDLE(HFONT)
VINTOR_WIN32_HANDLE(HBITMAP)
VINTOR_WIN32_HANDLE(HRGN)
VINTOR_WIN32_HANDLE(HICON)
VINTOR_WIN32_HANDLE(HPEN)
#undef VINTOR_WIN32_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;

// ---- calling conventions (one convention on x86-64 Linux) ----------------------------
#define CALLBACK
#define WINAPI
#define APIENTRY

// ---- word and colour helpers -----------------------------------------------------------
// Any integer, as the Win32 macros take (an LPARAM, a WPARAM, an int): the
// value is read as the unsigned word of a pointer's width.
template <typename T>
constexpr WORD LOWORD(T value) { return static_cast<WORD>(static_cast<DWORD_PTR>(value) & 0xFFFF); }
// Widening to DWORD_PTR first makes negative values well defined: HIWORD(-1) is 0xFFFF. With an
// LPARAM of 0x00640032, LOWORD gives 0x32 (50) and HIWORD gives 0x64 (100); bits above 32 are
// masked away.
template <typename T>
constexpr WORD HIWORD(T value) { return static_cast<WORD>((static_cast<DWORD_PTR>(value) >> 16) & 0xFFFF); }
template <typename T>
constexpr BYTE LOBYTE(T value) { return static_cast<BYTE>(static_cast<DWORD_PTR>(value) & 0xFF); }
// Reads bits 8 to 15 only: HIBYTE(0x1234) is 0x12 and LOBYTE(0x1234) is 0x34.
template <typename T>
constexpr BYTE HIBYTE(T value) { return static_cast<BYTE>((static_cast<DWORD_PTR>(value) >> 8) & 0xFF); }
// The halves are joined as an unsigned DWORD so the shift cannot overflow a signed int; the
// conversion to LONG then wraps, so MAKELONG(0x0001, 0xFFFF) is -65535.
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Built from a DWORD, so the upper 32 bits of the 64-bit WPARAM are always zero.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// The DWORD is zero-extended, not sign-extended, so MAKELPARAM(0, 0xFFFF) is the positive
// 0xFFFF0000; GET_Y_LPARAM still reads it back as -1, because it looks only at the half.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high) {
    return static_cast<LRESULT>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Screen and client coordinates in lParam are signed 16-bit halves.
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(value))); }
// The SHORT cast is what makes the half signed: a high word of 0xFFF6 gives -10, a point above or
// left of the origin on a screen with several monitors.
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(value))); }

// Each component is masked to its low byte, so RGB(256, 0, 0) yields a red of 0; RGB(0x12, 0x34,
// 0x56) is 0x00563412, with red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((static_cast<DWORD>(r) & 0xFF) | ((static_cast<DWORD>(g) & 0xFF) << 8) |
                                 ((static_cast<DWORD>(b) & 0xFF) << 16));
}
// These three invert RGB byte by byte: for 0x00563412, GetRValue is 0x12 and GetBValue is 0x56.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource names that are numbers: the number sits in the pointer's low word.
template <typename T>
inline LPSTR MAKEINTRESOURCEA(T id) {
    // The WORD cast truncates, so an id of 0x10001 names resource 1; the pointer that results is a
    // small number and must never be dereferenced.
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
// True when no bit above the low word is set; a null pointer therefore counts as integer resource
// 0, not as a string.
inline bool IS_INTRESOURCE(const void* name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

// ---- geometry ------------------------------------------------------------------------------
struct RECT {   // right and bottom are exclusive
    // Width is right - left and height bottom - top: {10, 20, 110, 70} covers 100 by 50 pixels,
    // and an equal left and right make an empty rectangle.
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using PRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;
using PPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// The 16-bit form of POINT, the same two signed halves that GET_X_LPARAM and GET_Y_LPARAM take
// apart.
struct POINTS {
    SHORT x;
    SHORT y;
};

// ---- windows and messages -----------------------------------------------------------------
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;
using PMSG = MSG*;

// cbSize is conventionally set to sizeof(WNDCLASSEXA) before the structure is handed over.
struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
using LPWNDCLASSEXA = WNDCLASSEXA*;

// The order cy, cx, y, x is the reverse of CreateWindowExA's arguments and must stay so, because
// window procedures read the structure by this layout.
struct CREATESTRUCTA {   // lParam of WM_NCCREATE and WM_CREATE
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCTA = CREATESTRUCTA*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// x, y, cx and cy are the proposed position and size; flags holds the SWP_ bits that say which of
// them, and which z-order change through hwndInsertAfter, apply.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;
using PWINDOWPOS = WINDOWPOS*;

// On WM_NCCALCSIZE, rgrc[0] comes in as the proposed window rectangle and goes out as the client
// rectangle; lppos points at the move that caused it.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};
using LPNCCALCSIZE_PARAMS = NCCALCSIZE_PARAMS*;

// The track sizes bound what interactive resizing may produce; ptMaxSize and ptMaxPosition
// describe the maximized window.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

// styleOld and styleNew carry the full style words before and after the change, not only the bits
// that differ.
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;

// ---- kernel objects ----------------------------------------------------------------------------
struct SECURITY_ATTRIBUTES {   // accepted and ignored
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// An all-ones pointer, distinct from nullptr, so a caller must test for the failure value a given
// function uses. It is inline const rather than constexpr because reinterpret_cast is not allowed
// in a constant expression.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
constexpr DWORD MAX_PATH = 260;
// Every bit of the DWORD set: the largest timeout, meaning a wait without end.
constexpr DWORD INFINITE = 0xFFFFFFFF;

// ---- bitmaps (the layout of the resource and file format, little-endian) -------------------
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A negative height gives rows top-down; the picture is then abs(biHeight) rows high.
    LONG biHeight;   // positive: rows bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Pins the 40-byte size so the structure can be laid straight over resource or file bytes; a
// padding change fails the build instead of misreading the data.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // The colour table starts here and runs past the declared single entry, in the same buffer as
    // the header.
    RGBQUAD bmiColors[1];
};

// ---- structured exceptions ----------------------------------------------------------------------
constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;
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

// Sixteen bytes with 16-byte alignment, so that every vector register slot in the save areas below
// starts on a 16-byte boundary.
struct alignas(16) M128A {
    ULONGLONG Low;
    LONGLONG High;
};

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
// 512 bytes is the size of the x86 FXSAVE area, which this structure mirrors.
static_assert(sizeof(XMM_SAVE_AREA32) == 512);

constexpr DWORD CONTEXT_AMD64 = 0x00100000;
constexpr DWORD CONTEXT_CONTROL = CONTEXT_AMD64 | 0x1;
constexpr DWORD CONTEXT_INTEGER = CONTEXT_AMD64 | 0x2;
constexpr DWORD CONTEXT_SEGMENTS = CONTEXT_AMD64 | 0x4;
constexpr DWORD CONTEXT_FLOATING_POINT = CONTEXT_AMD64 | 0x8;
constexpr DWORD CONTEXT_DEBUG_REGISTERS = CONTEXT_AMD64 | 0x10;
// FULL is control, integer and floating point; segment and debug registers are left out and must
// be asked for on their own.
constexpr DWORD CONTEXT_FULL = CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_FLOATING_POINT;

// The x64 processor context, member for member as Windows lays it out.
struct alignas(16) CONTEXT {
    DWORD64 P1Home;
    DWORD64 P2Home;
    DWORD64 P3Home;
    DWORD64 P4Home;
    DWORD64 P5Home;
    DWORD64 P6Home;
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
    XMM_SAVE_AREA32 FltSave;
    M128A VectorRegister[26];
    DWORD64 VectorControl;
    DWORD64 DebugControl;
    DWORD64 LastBranchToRip;
    DWORD64 LastBranchFromRip;
    DWORD64 LastExceptionToRip;
    DWORD64 LastExceptionFromRip;
};
// With the alignment of its members and of the structure, this size keeps every offset where
// Windows code reads it.
static_assert(sizeof(CONTEXT) == 1232);
using PCONTEXT = CONTEXT*;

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
// Resumes at the faulting instruction with the context as the filter left it, so a filter that
// changes nothing faults again.
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

// Exception codes.
constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
// The top two bits give the severity: codes starting 0xC are errors, those starting 0x8 are
// warnings.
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

// ---- stack walking ---------------------------------------------------------------------------------
enum ADDRESS_MODE {
    AddrMode1616 = 0,
    AddrMode1632 = 1,
    AddrModeReal = 2,
    // Flat mode is the one used for x64 addresses, where Segment is ignored.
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

// AddrPC, AddrFrame and AddrStack are filled in before the first step of a walk; each step then
// updates them for the next frame.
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

// The machine type that selects x64 unwinding when a stack walk is asked for.
constexpr DWORD IMAGE_FILE_MACHINE_AMD64 = 0x8664;

// ---- last-error codes ----------------------------------------------------------------------------
// The thread's last error: set by a failing call, read by the caller right
// after it. No call of the layer touches it on success unless Windows does.
DWORD GetLastError();
void SetLastError(DWORD code);

// Zero means no error.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_NOACCESS = 998;
