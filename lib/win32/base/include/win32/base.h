#pragma once
// The basic Win32 types, handles, helper macros and last-error codes, with the
// sizes of 64-bit Windows (LLP64): LONG is 32 bits, WCHAR a UTF-16 unit. The
// structures of one part stand in that part's headers: windows in user32.h,
// their geometry in geometry.h, painting and bitmaps in gdi32.h, exceptions
// in structured_exceptions.h, the stack walk in imagehlp.h. Names live in the
// global namespace, as code written against <windows.h> expects them; the
// helpers are constexpr functions rather than macros so that they cannot
// collide with other headers.
#include <cstddef>
#include <cstdint>

// ---- scalar types ----------------------------------------------------------------
using BOOL = int;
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

#define VINTOR_WIN32_HANDLE(name) \
    struct name##__;              \
    using name = name##__*;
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
template <typename T>
constexpr WORD HIWORD(T value) { return static_cast<WORD>((static_cast<DWORD_PTR>(value) >> 16) & 0xFFFF); }
template <typename T>
constexpr BYTE LOBYTE(T value) { return static_cast<BYTE>(static_cast<DWORD_PTR>(value) & 0xFF); }
template <typename T>
constexpr BYTE HIBYTE(T value) { return static_cast<BYTE>((static_cast<DWORD_PTR>(value) >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high) {
    return static_cast<LRESULT>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Screen and client coordinates in lParam are signed 16-bit halves.
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(value))); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(value))); }

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((static_cast<DWORD>(r) & 0xFF) | ((static_cast<DWORD>(g) & 0xFF) << 8) |
                                 ((static_cast<DWORD>(b) & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource names that are numbers: the number sits in the pointer's low word.
template <typename T>
inline LPSTR MAKEINTRESOURCEA(T id) {
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const void* name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

// ---- kernel objects ----------------------------------------------------------------------------
struct SECURITY_ATTRIBUTES {   // accepted and ignored
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
constexpr DWORD MAX_PATH = 260;
constexpr DWORD INFINITE = 0xFFFFFFFF;

// ---- last-error codes ----------------------------------------------------------------------------
// The thread's last error: set by a failing call, read by the caller right
// after it. No call of the layer touches it on success unless Windows does.
DWORD GetLastError();
void SetLastError(DWORD code);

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
