#pragma once
// ncursesw with its wide-character interface. Only the terminal driver's own
// sources include this: curses defines macros (move, clear, timeout...) that
// must not reach the rest of the framework.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
