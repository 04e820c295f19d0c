// The draw buffer: one line of cells, as long as the screen's larger side and at least 80.
#include <algorithm>
#include <cstring>
#include "tui/drawbuf.h"
#include "tui/screen.h"

int TDrawBuffer::bufferLength() {
    // The buffer can hold a full row or column of the screen, and never fewer than 80 cells.
    return std::max({int(TScreen::screenWidth), int(TScreen::screenHeight), 80});
}

TDrawBuffer::TDrawBuffer() : TDrawBuffer(0) {}

// A caller may ask for more cells than the default length, never fewer. Cells start as spaces with
// attribute 0.
TDrawBuffer::TDrawBuffer(int minLength) : len(std::max(bufferLength(), minLength)) {
    cells = new TScreenCell[size_t(len)];
    for (int i = 0; i < len; ++i)
        cells[i] = TScreenCell{' ', 0};
}

TDrawBuffer::TDrawBuffer(const TDrawBuffer& other) : cells(new TScreenCell[size_t(other.len)]), len(other.len) {
    std::copy(other.cells, other.cells + len, cells);
}

TDrawBuffer& TDrawBuffer::operator=(const TDrawBuffer& other) {
    if (this != &other) {
        // The copy is allocated before the old cells are freed, so a failed allocation leaves this
        // buffer unchanged.
        TScreenCell* copy = new TScreenCell[size_t(other.len)];
        std::copy(other.cells, other.cells + other.len, copy);
        delete[] cells;
        cells = copy;
        len = other.len;
    }
    return *this;
}

TDrawBuffer::~TDrawBuffer() { delete[] cells; }

void TDrawBuffer::moveChar(ushort indent, char c, TColorAttr attr, ushort count) {
    // Writes are clipped to the buffer; an indent past the end writes nothing.
    if (indent >= len)
        return;
    int n = std::min(int(count), len - indent);
    for (TScreenCell* p = cells + indent; n-- > 0; ++p) {
        // A zero character leaves existing characters in place, and a zero attribute leaves
        // existing colours, so either can be changed alone.
        if (c)
            p->ch = uchar(c);
        if (attr)
            p->attr = attr;
    }
}

ushort TDrawBuffer::moveStr(ushort indent, const char* str, TColorAttr attr) {
    if (!str || indent >= len)
        return 0;
    int i = indent;
    for (; *str && i < len; ++str, ++i) {
        cells[i].ch = uchar(*str);
        if (attr)
            cells[i].attr = attr;
    }
    // Returns the number of cells written, which stops at the string's end or the buffer's end.
    return ushort(i - indent);
}

ushort TDrawBuffer::moveCStr(ushort indent, const char* str, TAttrPair attrs) {
    if (!str || indent >= len)
        return 0;
    int i = indent;
    bool high = false;
    for (; *str && i < len; ++str) {
        // Each '~' switches between the lo and hi attributes and takes no cell: "~F~ile" writes 4
        // cells with F in hi.
        if (*str == '~') {
            high = !high;
            continue;
        }
        cells[i].ch = uchar(*str);
        cells[i].attr = high ? attrs.hi : attrs.lo;
        ++i;
    }
    return ushort(i - indent);
}

// Copies count bytes as characters, including any zero bytes, unlike moveStr.
void TDrawBuffer::moveBuf(ushort indent, const void* source, TColorAttr attr, ushort count) {
    if (!source || indent >= len)
        return;
    const uchar* s = static_cast<const uchar*>(source);
    int n = std::min(int(count), len - indent);
    for (int i = 0; i < n; ++i) {
        cells[indent + i].ch = s[i];
        if (attr)
            cells[indent + i].attr = attr;
    }
}

void TDrawBuffer::putAttribute(ushort indent, TColorAttr attr) {
    if (indent < len)
        cells[indent].attr = attr;
}

void TDrawBuffer::putChar(ushort indent, uchar c) {
    if (indent < len)
        cells[indent].ch = c;
}
