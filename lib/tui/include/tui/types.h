/*
 * Supplies the value types the rest of the framework measures with. TPoint is a pair of ints with
 * component-wise arithmetic and equality. TRect holds a top-left corner a and an exclusive
 * bottom-right corner b. Rectangle operations change the rectangle in place and return it, so
 * calls can be chained. Short unsigned aliases and the Boolean spellings keep the framework's
 * classic names usable.
 */
#pragma once
// Basic types of the framework: points, rectangles and the classic typedefs.
#include <cstdint>

typedef unsigned char uchar;
typedef unsigned short ushort;
typedef unsigned int uint;
typedef unsigned long ulong;
typedef int ccIndex;

typedef bool Boolean;
constexpr Boolean False = false;
constexpr Boolean True = true;

// A BIOS text attribute: bits 0-3 foreground, 4-6 background, bit 7 bright background.
typedef uchar TColorAttr;

class TPoint {
public:
    int x = 0;
    int y = 0;

    TPoint& operator+=(const TPoint& p) { x += p.x; y += p.y; return *this; }
    TPoint& operator-=(const TPoint& p) { x -= p.x; y -= p.y; return *this; }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

class TRect {
public:
    TPoint a, b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) { a.x = ax; a.y = ay; b.x = bx; b.y = by; }
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    TRect& move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
    // Moves both corners outward, so the width grows by 2*dx and the height by 2*dy; negative
    // values shrink it.
    TRect& grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
    // Keeps the larger top-left and the smaller bottom-right. Without overlap the result is
    // inverted: (0,0,5,5) with (10,0,20,5) gives a.x 10 and b.x 5, which isEmpty reports as empty.
    TRect& intersect(const TRect& r) {
        if (r.a.x > a.x) a.x = r.a.x;
        if (r.a.y > a.y) a.y = r.a.y;
        if (r.b.x < b.x) b.x = r.b.x;
        if (r.b.y < b.y) b.y = r.b.y;
        return *this;
    }
    // The smallest rectangle covering both; an empty r still widens the result to its corners.
    TRect& Union(const TRect& r) {
        if (r.a.x < a.x) a.x = r.a.x;
        if (r.a.y < a.y) a.y = r.a.y;
        if (r.b.x > b.x) b.x = r.b.x;
        if (r.b.y > b.y) b.y = r.b.y;
        return *this;
    }
    // Half-open: (0,0,3,2) holds x 0..2 and y 0..1, so a point on b's column or row is outside.
    bool contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool isEmpty() const { return a.x >= b.x || a.y >= b.y; }
    friend bool operator==(const TRect& r, const TRect& s) { return r.a == s.a && r.b == s.b; }
    friend bool operator!=(const TRect& r, const TRect& s) { return !(r == s); }
};
