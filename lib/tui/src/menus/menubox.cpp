// The drop-down box: a framed list of entries with their hints.
#include "tui/menuview.h"

#include <cstring>

#include "tui/util.h"

namespace {

// The box's frame: top, bottom, entry and separator rows, five cells each
// (left blank, left line, fill, right line, right blank).
const char frameChars[] = " \xDA\xC4\xBF  \xC0\xC4\xD9  \xB3 \xB3  \xC3\xC4\xB4 ";
// Offsets into frameChars of each row kind's five cells.
constexpr int frTop = 0, frBottom = 5, frItem = 10, frSeparator = 15;

// The width is the widest entry's cstrlen + 6, plus 3 for a submenu arrow or the hint's length +
// 2, and at least 10. The height is one row per entry, separators included, plus 2. The box starts
// at the top-left of bounds if it fits, otherwise it ends at the right or bottom edge. For
// example, a cstrlen of 4 with hint "F3" gives a width of 14.
TRect boxRect(const TRect& bounds, TMenu* aMenu) {
    int w = 10, h = 2;
    if (aMenu) {
        for (TMenuItem* p = aMenu->items; p; p = p->next) {
            if (p->name) {
                int l = cstrlen(p->name) + 6;
                if (p->command == 0)
                    l += 3;
                else if (p->param)
                    l += cstrlen(p->param) + 2;
                if (l > w)
                    w = l;
            }
            ++h;
        }
    }
    TRect r(bounds);
    if (r.a.x + w < r.b.x)
        r.b.x = r.a.x + w;
    else
        r.a.x = r.b.x - w;
    if (r.a.y + h < r.b.y)
        r.b.y = r.a.y + h;
    else
        r.a.y = r.b.y - h;
    return r;
}

// Writes the two left frame cells, fills the middle and writes the two right cells. Widths under 4
// skip the fill, and widths under 2 skip the right cells.
void frameLine(TDrawBuffer& b, int width, int n, TColorAttr frame, TColorAttr fill) {
    b.moveBuf(0, &frameChars[n], frame, 2);
    if (width > 4)
        b.moveChar(2, frameChars[n + 2], fill, static_cast<ushort>(width - 4));
    if (width >= 2)
        b.moveBuf(static_cast<ushort>(width - 2), &frameChars[n + 3], frame, 2);
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

// Names start at column 3. A submenu gets an arrow at size.x - 4, and a command's hint ends at
// size.x - 3; a hint that would start before column 0 is skipped.
void TMenuBox::draw() {
    TColorAttr cNormal = getColor(0x0301).lo;
    TDrawBuffer b;
    int y = 0;
    frameLine(b, size.x, frTop, cNormal, cNormal);
    writeBuf(0, y++, size.x, 1, b);
    if (menu) {
        for (TMenuItem* p = menu->items; p; p = p->next) {
            if (!p->name) {
                frameLine(b, size.x, frSeparator, cNormal, cNormal);
            } else {
                TAttrPair color = itemColor(p);
                frameLine(b, size.x, frItem, cNormal, color.lo);
                b.moveCStr(3, p->name, color);
                if (p->command == 0)
                    b.putChar(static_cast<ushort>(size.x - 4), 0x10);   // the submenu arrow
                else if (p->param) {
                    int x = size.x - 3 - (int)std::strlen(p->param);
                    if (x >= 0)
                        b.moveStr(static_cast<ushort>(x), p->param, color.lo);
                }
            }
            writeBuf(0, y++, size.x, 1, b);
        }
    }
    frameLine(b, size.x, frBottom, cNormal, cNormal);
    writeBuf(0, y, size.x, 1, b);
}

// Rows count from 1, below the top frame, and the columns lie between the frame lines. An item not
// found gets the row after the last entry.
TRect TMenuBox::getItemRect(TMenuItem* item) {
    int y = 1;
    for (TMenuItem* p = menu ? menu->items : nullptr; p && p != item; p = p->next)
        ++y;
    return TRect(2, y, size.x - 2, y + 1);
}
