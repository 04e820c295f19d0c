// TIndicator: line:column of the cursor and the modified mark.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include "tui/editor.h"

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiY; }

TPalette& TIndicator::getPalette() const {
    static TPalette palette(cpIndicator, sizeof(cpIndicator) - 1);
    return palette;
}

void TIndicator::draw() {
    // The double line of the active frame, the single one while the window is dragged.
    const bool dragging = (state & sfDragging) != 0;
    const TColorAttr color = getColor(dragging ? 2 : 1).lo;
    TDrawBuffer b;
    b.moveChar(0, dragging ? normalFrame : dragFrame, color, ushort(size.x));
    if (modified) b.putChar(0, 15);
    char s[32];
    std::snprintf(s, sizeof s, " %d:%d ", location.y + 1, location.x + 1);
    const int colon = int(std::strchr(s, ':') - s);
    b.moveStr(ushort(std::max(0, 8 - colon)), s, color);
    writeBuf(0, 0, size.x, 1, b);
}

void TIndicator::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfDragging) drawView();
}

void TIndicator::setValue(const TPoint& aLocation, Boolean aModified) {
    if (location != aLocation || modified != aModified) {
        location = aLocation;
        modified = aModified;
        drawView();
    }
}
