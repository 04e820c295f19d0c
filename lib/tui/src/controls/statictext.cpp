// Static text: lines broken at '\n' and wrapped at word boundaries.
#include "tui/statictext.h"

#include <cstring>

#include "tui/util.h"

// The view keeps its own copy of the text and frees it in the destructor.
TStaticText::TStaticText(const TRect& bounds, const char* aText) : TView(bounds), text(newStr(aText)) {
    growMode |= gfFixed;
}

TStaticText::~TStaticText() {
    delete[] text;
}

TPalette& TStaticText::getPalette() const {
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

void TStaticText::draw() {
    TColorAttr color = getColor(1).lo;
    const char* s = text ? text : "";
    int l = (int)std::strlen(s);
    int p = 0;
    Boolean center = False;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
        if (p < l) {
            // A leading character 3 centres the lines until the next '\n' resets centring.
            if (s[p] == 3) {
                center = True;
                ++p;
            }
            // Take words while the line has room; j is where the last word began.
            int i = p, j;
            // Each pass skips spaces and then one word, so j marks where the last word began. The
            // loop stops at the end of the text, at a newline, or once the width is reached.
            do {
                j = p;
                while (p < l && s[p] == ' ')
                    ++p;
                while (p < l && s[p] != ' ' && s[p] != '\n')
                    ++p;
            } while (p < l && p < i + size.x && s[p] != '\n');
            // An overshoot cuts back to the last word start, or hard-breaks at the width when one
            // word is longer than the line. For example, "hello world" in width 10 ends with p 11
            // and j 5, so "hello" is drawn.
            if (p > i + size.x)
                p = j > i ? j : i + size.x;
            int x = center ? (size.x - p + i) / 2 : 0;
            if (p > i)
                b.moveBuf(static_cast<ushort>(x), &s[i], color, static_cast<ushort>(p - i));
            while (p < l && s[p] == ' ')
                ++p;
            if (p < l && s[p] == '\n') {
                center = False;
                ++p;
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}
