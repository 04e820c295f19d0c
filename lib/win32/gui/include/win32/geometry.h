#pragma once
// The geometry that windows (user32) and drawing (gdi32) share: rectangles,
// points and sizes in pixels.
#include <win32/base.h>

// ---- geometry ------------------------------------------------------------------------------
struct RECT {   // right and bottom are exclusive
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

struct POINTS {
    SHORT x;
    SHORT y;
};
