#pragma once
// Message boxes: a modal dialog with a text and buttons, run on the
// application; the result is the command of the button pressed (cmCancel on Esc).
#include "tui/types.h"

class TRect;

// The kind (selects the title).
constexpr ushort mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002,
                 mfConfirmation = 0x0003;
// The buttons, shown in the order Yes, No, OK, Cancel.
constexpr ushort mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
                 mfCancelButton = 0x0800;
constexpr ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr ushort mfOKCancel = mfOKButton | mfCancelButton;

// The standard box (40x9, or taller for long text) in the middle of the desktop.
ushort messageBox(const char* msg, ushort aOptions);
ushort messageBox(ushort aOptions, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A box at r in the application's (screen) coordinates.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);
ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
