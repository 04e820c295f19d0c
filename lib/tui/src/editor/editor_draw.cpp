// Drawing the editor: the text from the top left (delta), tabs to every
// eighth column, the selection in the palette's second colour. A row is
// drawn from its first visible character (found through the column index)
// to the right edge, so a long line costs what is shown of it.
#include "tui/editor.h"

#define cpEditor "\x06\x07"

TPalette& TEditor::getPalette() const {
    static TPalette palette(cpEditor, sizeof(cpEditor) - 1);
    return palette;
}

void TEditor::draw() {
    const TAttrPair color = getColor(0x0201);
    const uint len = bufLength();
    const int right = delta.x + size.x;
    uint p = topPtr();
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color.lo, ushort(size.x));
        if (delta.y + y < limit.y) {
            const auto put = [&](int col, char c, TColorAttr attr) {
                if (col >= delta.x && col - delta.x < size.x) {
                    b.putChar(ushort(col - delta.x), uchar(c));
                    b.putAttribute(ushort(col - delta.x), attr);
                }
            };
            int col;
            uint q = columns.position(buffer, p, delta.x, col);
            while (q < len && col < right) {
                const char c = bufChar(q);
                if (c == '\n' || (c == '\r' && q + 1 < len && bufChar(q + 1) == '\n')) break;
                const TColorAttr attr = q >= selStart && q < selEnd ? color.hi : color.lo;
                if (c == '\t') {
                    for (const int tabStop = (col | 7) + 1; col < tabStop; ++col) put(col, ' ', attr);
                    ++q;
                } else {
                    uint n;
                    put(col++, char(buffer.screenChar(q, isUtf8, n)), attr);
                    q += n;
                }
            }
            // A selected line end shows as a selected rest of the line.
            if (col < right && q < len && q >= selStart && q < selEnd)
                for (; col < right; ++col) put(col, ' ', color.hi);
            if (y + 1 < size.y && delta.y + y + 1 < limit.y) p = nextLine(q);
        }
        writeLine(0, y, size.x, 1, b);
    }
}
