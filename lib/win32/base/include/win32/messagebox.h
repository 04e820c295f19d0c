#pragma once
// MessageBoxA: a modal box with a caption, a text and buttons.
#include <win32/base.h>

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;

constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONSTOP = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Texts are code page 1252 bytes; a '\n' breaks the line. Returns the button
// chosen, 0 when no box could be shown. Without a graphical back end the box
// goes to standard error in the encoding of the C locale (UTF-8 under a UTF-8
// locale): the caption on one line, then the text, and the answer is IDOK.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace win32 {

using MessageBoxBackend = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Installs the back end MessageBoxA hands its boxes to (the graphical layer
// sets itself here). A back end that cannot show the box (no display) returns
// a negative value, and the box goes to standard error instead. Null restores
// the standard-error form alone. Returns the back end installed before.
MessageBoxBackend setMessageBoxBackend(MessageBoxBackend backend);

// The standard-error form itself, for back ends that cannot show a box.
int messageBoxToStandardError(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

} // namespace win32
