#pragma once
// Keys as the terminal names them, and their framework codes.
#include "tui/event.h"

enum class TermKey : unsigned char {
    none,  // a character key: see KeyPress::ch
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    up, down, left, right, home, end, pgUp, pgDn, ins, del,
    tab, enter, back, esc,
};

// Modifier bits as xterm numbers them (its modifier parameter minus one).
constexpr int modShift = 1, modAlt = 2, modCtrl = 4;

struct KeyPress {
    TermKey key = TermKey::none;
    unsigned char ch = 0;  // the code page 437 character of a character key
    int mods = 0;
};

// Fills an evKeyDown event with the Turbo Vision key code and control-key
// state of a key press.
void toKeyEvent(const KeyPress& press, TEvent& event);
