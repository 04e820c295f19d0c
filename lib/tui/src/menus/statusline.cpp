// The status line: the items of the definition that covers the top view's
// help context, drawn from column 0, then the hint.
#include "tui/statusline.h"

#include <cstring>
#include <string>

#include "tui/util.h"

// The separator occupies two columns, which is why drawSelect advances its column by 2 after
// writing it and only draws a hint when at least three columns remain.
const char* const TStatusLine::hintSeparator = "\xB3 ";

TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(newStr(aText)), keyCode(key), command(cmd) {}

TStatusItem::~TStatusItem() {
    delete[] text;
}

// Appends the item to the end of the item list of the last definition in the chain. It returns the
// first definition, so a chained expression keeps extending the same chain. The nodes are linked
// by pointer, and the status line's destructor later frees them with delete, so they must come
// from new.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
    TStatusDef* def = &s1;
    while (def->next)
        def = def->next;
    if (!def->items) {
        def->items = &s2;
    } else {
        TStatusItem* cur = def->items;
        while (cur->next)
            cur = cur->next;
        cur->next = &s2;
    }
    return s1;
}

// Links the definition after the last one in the chain. The first definition stays the head, and
// findItems searches the chain in this order.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
    TStatusDef* def = &s1;
    while (def->next)
        def = def->next;
    def->next = &s2;
    return s1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // The item list is chosen once here from the current helpCtx; update() chooses it again
    // whenever the top view's help context changes.
    findItems();
}

// Takes ownership of the whole chain: every definition and every item in it is deleted here.
TStatusLine::~TStatusLine() {
    while (defs) {
        TStatusDef* d = defs;
        defs = d->next;
        while (d->items) {
            TStatusItem* i = d->items;
            d->items = i->next;
            delete i;
        }
        delete d;
    }
}

TPalette& TStatusLine::getPalette() const {
    static TPalette palette(cpStatusLine, sizeof(cpStatusLine) - 1);
    return palette;
}

void TStatusLine::draw() {
    drawSelect(nullptr);
}

void TStatusLine::drawSelect(TStatusItem* selected) {
    // Each item is drawn in one of four colour pairs, depending on whether it is selected and
    // whether its command is enabled. The padding spaces use only the low half of the pair, while
    // moveCStr uses both halves.
    TAttrPair cNormal = getColor(0x0301);
    TAttrPair cSelect = getColor(0x0604);
    TAttrPair cNormDisabled = getColor(0x0202);
    TAttrPair cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', cNormal.lo, static_cast<ushort>(size.x));
    int i = 0;
    for (TStatusItem* t = items; t; t = t->next) {
        if (!t->text)
            continue;
        int l = cstrlen(t->text);
        // An item that does not fit is skipped, but i still advances past it, so every later item
        // is skipped too. For example, with a width of 20 and two 8-column texts, the items occupy
        // columns 0–9 and 10–19, i ends at 20, and no hint is drawn.
        if (i + l < size.x) {
            TAttrPair color;
            if (commandEnabled(t->command))
                color = t == selected ? cSelect : cNormal;
            else
                color = t == selected ? cSelDisabled : cNormDisabled;
            b.moveChar(static_cast<ushort>(i), ' ', color.lo, 1);
            b.moveCStr(static_cast<ushort>(i + 1), t->text, color);
            b.moveChar(static_cast<ushort>(i + l + 1), ' ', color.lo, 1);
        }
        i += l + 2;
    }
    // The hint is cut to the columns left after the separator. For example, with a width of 30 and
    // i at 20, the separator takes columns 20–21 and a 12-character hint is cut to 8.
    if (i < size.x - 2) {
        const char* text = hint(helpCtx);
        std::string h = text ? text : "";
        if (!h.empty()) {
            b.moveStr(static_cast<ushort>(i), hintSeparator, cNormal.lo);
            i += 2;
            if ((int)h.size() + i > size.x)
                h.resize(static_cast<size_t>(size.x - i));   // i < size.x here
            b.moveStr(static_cast<ushort>(i), h.c_str(), cNormal.lo);
        }
    }
    writeLine(0, 0, size.x, 1, b);
}

// Picks the first definition whose min..max range contains helpCtx, so earlier definitions win
// where ranges overlap. When none matches, items is null and only the hint can be drawn.
void TStatusLine::findItems() {
    TStatusDef* p = defs;
    while (p && (helpCtx < p->min || helpCtx > p->max))
        p = p->next;
    items = p ? p->items : nullptr;
}

// Uses the same layout as drawSelect: an item covers its text width plus one padding column on
// each side, from i up to but not including i + length + 2.
TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
    if (mouse.y != 0)
        return nullptr;
    int i = 0;
    for (TStatusItem* t = items; t; t = t->next) {
        if (!t->text)
            continue;
        int k = i + cstrlen(t->text) + 2;
        if (mouse.x >= i && mouse.x < k)
            return t;
        i = k;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        TStatusItem* t = nullptr;
        // The highlight follows the mouse while the button is held. Only the item under the mouse
        // at release is posted, and only if its command is enabled.
        do {
            TStatusItem* under = itemMouseIsIn(makeLocal(event.mouse.where));
            if (under != t)
                drawSelect(t = under);
        } while (mouseEvent(event, evMouseMove));
        if (t && commandEnabled(t->command)) {
            event.what = evCommand;
            event.message.command = t->command;
            event.message.infoPtr = nullptr;
            putEvent(event);
        }
        clearEvent(event);
        drawView();
        break;
    }
    // The key event is rewritten in place into a command and is not cleared, so whoever called
    // handleEvent goes on to handle it as that command.
    case evKeyDown:
        for (TStatusItem* t = items; t; t = t->next) {
            if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
        break;
    case evBroadcast:
        // Item colours depend on commandEnabled, so a change to the command set needs a redraw.
        if (event.message.command == cmCommandSetChanged)
            drawView();
        break;
    }
}

const char* TStatusLine::hint(ushort) {
    // An empty hint makes drawSelect skip the separator and the hint entirely.
    return "";
}

// Redraws only when the top view's help context differs from the stored one, so frequent calls are
// cheap.
void TStatusLine::update() {
    TView* p = TopView();
    ushort h = p ? p->getHelpCtx() : hcNoContext;
    if (helpCtx != h) {
        helpCtx = h;
        findItems();
        drawView();
    }
}
