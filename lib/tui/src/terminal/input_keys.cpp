/*
 * Turns a key press decoded from terminal bytes into a Turbo Vision key event. toKeyEvent sets the
 * control-key state from the modifier bits, then takes the code from the named-key table, from an
 * Alt scan code for letters, digits and some punctuation, from the control character under Ctrl,
 * or else the character itself.
 */
#include "input_keys.h"

#include <cstring>

namespace {

// One row per named key: toKeyEvent reads the alt field first, then ctrl, then shift, then plain.
struct Codes {
    ushort plain, shift, ctrl, alt;
};

// Indexed by TermKey - 1. Where the PC keyboard has no own code for a
// modified key, the plain code is used and only the control-key state tells.
constexpr Codes namedCodes[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},     {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},     {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},     {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},     {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},     {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbUp, kbUp, kbCtrlUp, 0x9800},           {kbDown, kbDown, kbCtrlDown, 0xA000},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},     {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},     {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},     {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},   {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbTab, kbShiftTab, 0x9400, 0xA500},      {kbEnter, kbEnter, kbCtrlEnter, 0x1C00},
    {kbBack, kbBack, kbCtrlBack, kbAltBack},  {kbEsc, kbEsc, kbEsc, 0x0100},
};

// The scan code of a key that Alt combines with, or 0.
uchar altScanCode(uchar c) {
    // A letter's scan code is its row's start plus its place in the row, so 'e' gives 0x10 + 2 =
    // 0x12.
    static const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uchar rowStart[] = {0x10, 0x1E, 0x2C};
    if (c >= 'A' && c <= 'Z')
        c = uchar(c - 'A' + 'a');
    // The check on c keeps strchr from matching a zero byte against each row's ending null.
    for (int r = 0; r < 3; ++r)
        if (const char* p = c ? std::strchr(rows[r], c) : nullptr)
            return uchar(rowStart[r] + (p - rows[r]));
    // '1' gives 0x78 and '9' gives 0x80; '0' goes on at 0x81 below.
    if (c >= '1' && c <= '9')
        return uchar(0x78 + (c - '1'));
    switch (c) {
    case '0': return 0x81;
    case '-': return 0x82;
    case '=': return 0x83;
    case ' ': return 0x02;
    case '[': return 0x1A;
    case ']': return 0x1B;
    case ';': return 0x27;
    case '\'': return 0x28;
    case '`': return 0x29;
    case '\\': return 0x2B;
    case ',': return 0x33;
    case '.': return 0x34;
    case '/': return 0x35;
    default: return 0;
    }
}

}  // namespace

void toKeyEvent(const KeyPress& press, TEvent& event) {
    // Cleared first, so no field of an earlier event is left behind.
    event = {};
    event.what = evKeyDown;
    ushort state = 0;
    if (press.mods & modShift) state |= kbShift;
    if (press.mods & modCtrl) state |= kbCtrlShift;
    if (press.mods & modAlt) state |= kbAltShift;
    event.keyDown.controlKeyState = state;

    ushort code;
    if (press.key != TermKey::none) {
        // TermKey::none is 0, so f1 is at index 0.
        const Codes& c = namedCodes[int(press.key) - 1];
        // Alt outranks Ctrl and Ctrl outranks Shift: Ctrl+Alt+Up gets the alt code 0x9800, and
        // only controlKeyState shows the Ctrl.
        code = (press.mods & modAlt) ? c.alt : (press.mods & modCtrl) ? c.ctrl
             : (press.mods & modShift) ? c.shift : c.plain;
    } else if ((press.mods & modAlt) && altScanCode(press.ch)) {
        // The scan code goes in the high byte with a zero character: Alt+'q' gives 0x1000.
        code = ushort(altScanCode(press.ch) << 8);
    } else if (press.mods & modCtrl) {
        // Only the low five bits are kept, so 'a' (0x61) and 'A' (0x41) both give 0x01.
        code = ushort(press.ch & 0x1F);
    } else {
        code = press.ch;
    }
    event.keyDown.keyCode = code;
}
