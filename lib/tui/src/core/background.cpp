// TBackground: the desktop's fill pattern.
#include "tui/background.h"
#include "tui/streams.h"

const char* const TBackground::name = "TBackground";

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    // Grows with the owner's right and bottom edges.
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
    TDrawBuffer b;
    // A negative width is treated as zero so the ushort count cannot wrap.
    b.moveChar(0, pattern, getColor(0x01).lo, ushort(size.x > 0 ? size.x : 0));
    writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
    static TPalette palette(cpBackground, sizeof(cpBackground) - 1);
    return palette;
}

// Fields are read in the same order write stores them.
void* TBackground::read(ipstream& is) {
    TView::read(is);
    is >> pattern;
    return this;
}

void TBackground::write(opstream& os) {
    TView::write(os);
    os << pattern;
}
