// Drawing the editor: the text from the top left (delta), tabs to every
// eighth column, the selection in the palette's second colour.
#include "tui/editor.h"

#define cpEditor "\x06\x07"

TPalette& TEditor::getPalette() const {
    static TPalette palette(cpEditor, sizeof(cpEditor) - 1);
    return palette;
}

void TEditor::draw() {
    const TAttrPair color = getColor(0x0201);
    uint p = topPtr();
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color.lo, ushort(size.x));
        if (delta.y + y < limit.y) {
            const uint end = lineEnd(p);
            const auto put = [&](int col, char c, TColorAttr attr) {
                if (col >= delta.x && col - delta.x < size.x) {
                    b.putChar(ushort(col - delta.x), uchar(c));
                    b.putAttribute(ushort(col - delta.x), attr);
                }
            };
            int col = 0;
            for (uint q = p; q < end && col < delta.x + size.x; ++q) {
                const TColorAttr attr = q >= selStart && q < selEnd ? color.hi : color.lo;
                const char c = bufChar(q);
                if (c == '\t') {
                    for (const int next = (col | 7) + 1; col < next; ++col) put(col, ' ', attr);
                } else {
                    put(col++, c, attr);
                }
            }
            // A selected line end shows as a selected rest of the line.
            if (end < bufLength() && end >= selStart && end < selEnd)
                for (; col < delta.x + size.x; ++col) put(col, ' ', color.hi);
            p = nextLine(p);
        }
        writeLine(0, y, size.x, 1, b);
    }
}
