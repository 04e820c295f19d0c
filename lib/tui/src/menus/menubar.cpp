// The menu bar: the titles of the submenus on one row.
#include "tui/menuview.h"

#include "tui/util.h"

// The bar stretches with its owner's width. ofPreProcess lets it see keys before the focused view,
// which is how Alt letters and hot keys reach it.
TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// The submenu chain is wrapped in a TMenu that the destructor deletes.
TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::~TMenuBar() {
    delete menu;
}

// Titles start at column 1, each with a blank on either side. A title that would reach the right
// edge is not drawn but still advances x, so getItemRect stays in step.
void TMenuBar::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(0x0301).lo, static_cast<ushort>(size.x));
    if (menu) {
        int x = 1;
        for (TMenuItem* p = menu->items; p; p = p->next) {
            if (!p->name)
                continue;
            int l = cstrlen(p->name);
            if (x + l < size.x) {
                TAttrPair color = itemColor(p);
                b.moveChar(static_cast<ushort>(x), ' ', color.lo, 1);
                b.moveCStr(static_cast<ushort>(x + 1), p->name, color);
                b.moveChar(static_cast<ushort>(x + l + 1), ' ', color.lo, 1);
            }
            x += l + 2;
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

// Mirrors draw's layout: a title whose cstrlen is 4 spans x 1 to 7, and the next starts at 7. An
// item not in the menu gives an empty rectangle.
TRect TMenuBar::getItemRect(TMenuItem* item) {
    TRect r(1, 0, 1, 1);
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
        r.a.x = r.b.x;
        if (p->name)
            r.b.x += cstrlen(p->name) + 2;
        if (p == item)
            return r;
    }
    return TRect(0, 0, 0, 0);
}
