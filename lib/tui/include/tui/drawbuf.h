#pragma once
// A line of cells that a view composes before writing it (TView::writeLine).
#include "tui/driver.h"
#include "tui/types.h"

// Two attributes: lo for normal text, hi for the text between '~' markers
// (moveCStr). Converts to and from the classic packed form lo | hi << 8.
struct TAttrPair {
    TColorAttr lo = 0;
    TColorAttr hi = 0;

    constexpr TAttrPair() = default;
    constexpr TAttrPair(ushort packed) : lo(TColorAttr(packed & 0xFF)), hi(TColorAttr(packed >> 8)) {}
    constexpr TAttrPair(TColorAttr l, TColorAttr h) : lo(l), hi(h) {}
    constexpr operator ushort() const { return ushort(lo | (hi << 8)); }
    constexpr TColorAttr operator[](int i) const { return i ? hi : lo; }
};

class TDrawBuffer {
public:
    // The buffer holds length() = max(screen width, screen height, 80) cells,
    // taken when it is made. Writes starting at or beyond the length are
    // ignored; writes running past it are cut at it.
    // Indices and counts are ushort, as views have always passed them: a
    // view's negative int position cast to ushort becomes 65536 plus it,
    // beyond the length of any real screen's buffer, so the write is ignored.
    TDrawBuffer();
    // At least minLength cells: the framework's own views draw their whole
    // width with it, so that a view wider than the screen that starts left of
    // it still reaches the screen's right edge.
    explicit TDrawBuffer(int minLength);
    TDrawBuffer(const TDrawBuffer& other);
    TDrawBuffer& operator=(const TDrawBuffer& other);
    ~TDrawBuffer();

    // count copies of c in attr; c == 0 keeps the characters, attr == 0 the attributes.
    void moveChar(ushort indent, char c, TColorAttr attr, ushort count);
    // The text in attr (attr == 0 keeps the attributes); returns the cells written.
    ushort moveStr(ushort indent, const char* str, TColorAttr attr);
    // The text with each '~' switching between attrs.lo and attrs.hi; the '~'
    // are not drawn. Returns the cells written.
    ushort moveCStr(ushort indent, const char* str, TAttrPair attrs);
    // count bytes from source, in attr (attr == 0 keeps the attributes).
    void moveBuf(ushort indent, const void* source, TColorAttr attr, ushort count);
    void putAttribute(ushort indent, TColorAttr attr);
    void putChar(ushort indent, uchar c);

    int length() const { return len; }
    // The length a buffer made now would have.
    static int bufferLength();

    TScreenCell& operator[](int i) { return cells[i]; }
    const TScreenCell& operator[](int i) const { return cells[i]; }
    const TScreenCell* data() const { return cells; }

private:
    TScreenCell* cells;
    int len;
};
