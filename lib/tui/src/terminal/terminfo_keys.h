#pragma once
// The key sequences that a terminal's terminfo entry declares, for the input
// decoder to take before its own xterm-style reading: the Linux console's
// F1 (ESC [ [ A), rxvt's Home (ESC [ 7 ~) and the like.
#include <string>
#include <vector>

#include "input_keys.h"

struct DeclaredKey {
    std::string bytes;
    KeyPress key;
};

// The keys of curses' current terminal: the function keys F1 to F12 and
// their shifted forms, Home, End, Ins, Del, PgUp, PgDn, the arrows and
// Shift-Tab. Only sequences that begin with ESC are taken; where two keys
// declare the same bytes, the first in that order keeps them.
std::vector<DeclaredKey> terminfoKeys();
// The same for the entry of the terminal named `term`, which curses does not
// take as its current one; empty when there is no such entry.
std::vector<DeclaredKey> terminfoKeys(const char* term);
