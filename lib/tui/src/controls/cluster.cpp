/*
 * A list of selectable items laid out in columns, which subclasses such as TCheckBoxes give
 * meaning by overriding mark and press. The constructor copies the caller's TSItem chain into a
 * TStringCollection and frees the chain. The view's height is the number of rows per column, and
 * column, row and findSel map between item indexes and cell positions. drawBox paints each visible
 * item with its icon and marker and puts the cursor in the selected box. Clicks, arrow keys,
 * hotkeys and space change sel and call press; value, two bytes moved by getData and setData,
 * holds the state press keeps.
 */
#include "tui/cluster.h"

#include <cctype>
#include <cstring>
#include "tui/collection.h"
#include "tui/group.h"
#include "tui/util.h"

// Owns a newStr copy of the text; the destructor frees only that and does not follow next.
TSItem::TSItem(const char* aValue, TSItem* aNext) : value(newStr(aValue)), next(aNext) {}

TSItem::~TSItem() {
    delete[] value;
}

const char* const TCluster::name = "TCluster";

TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    int n = 0;
    for (TSItem* p = aStrings; p != nullptr; p = p->next)
        ++n;
    // Room for exactly n pointers with a growth step of 0, so the count taken above must match the
    // inserts below.
    strings = new TStringCollection(n, 0);
    // Kept in the given order (atInsert at the end, not the sorted insert).
    while (aStrings != nullptr) {
        TSItem* p = aStrings;
        // Each node is deleted right after its text is copied, so the caller's chain is consumed;
        // a null text becomes an empty string.
        strings->atInsert(strings->getCount(), newStr(p->value != nullptr ? p->value : ""));
        aStrings = p->next;
        delete p;
    }
    // Column 2 is inside the first item's box, the same offset drawBox uses for sel.
    setCursor(2, 0);
    showCursor();
}

TCluster::~TCluster() {
    destroy(strings);
}

int TCluster::itemCount() {
    return strings->getCount();
}

const char* TCluster::itemText(int item) {
    return static_cast<const char*>(strings->at(item));
}

ushort TCluster::dataSize() {
    return sizeof(ushort);
}

// value is exchanged as one ushort; getData and setData both redraw.
void TCluster::getData(void* rec) {
    std::memcpy(rec, &value, sizeof(value));
    drawView();
}

void TCluster::setData(void* rec) {
    std::memcpy(&value, rec, sizeof(value));
    drawView();
}

TPalette& TCluster::getPalette() const {
    static TPalette palette(cpCluster, sizeof(cpCluster) - 1);
    return palette;
}

// Each item gets its own help context: a base of 100 with sel 2 gives 102, and no context stays no
// context.
ushort TCluster::getHelpCtx() {
    if (helpCtx == hcNoContext)
        return hcNoContext;
    return ushort(helpCtx + sel);
}

// First-column items start at 0; each later column starts after the widest text of the column
// before it plus 6 cells. Example with 3 rows and texts One, Two, Three, Four: item 3 starts at 0
// + 5 + 6 = 11.
int TCluster::column(int item) {
    if (item < size.y)
        return 0;
    // Each column is as wide as its widest text plus the icon (6 cells).
    int width = 0, col = -6, len = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % size.y == 0) {
            col += width + 6;
            width = 0;
        }
        // Past the last item len keeps the last text's length, so findSel can ask for a column
        // beyond the end.
        if (i < itemCount())
            len = cstrlen(itemText(i));
        if (len > width)
            width = len;
    }
    return col;
}

// Zero height maps every item to row 0 instead of dividing by zero.
int TCluster::row(int item) {
    return size.y > 0 ? item % size.y : 0;
}

int TCluster::findSel(TPoint p) {
    TRect r = getExtent();
    if (!r.contains(p) || size.y <= 0)
        return -1;
    int i = 0;
    // Steps whole columns right while the point is at or past the next column's start. With
    // columns at 0 and 11, x = 12 stops at i = 3; row 0 then gives item 3, and row 1 gives -1 as
    // there is no item 4.
    while (i < itemCount() && p.x >= column(i + size.y))
        i += size.y;
    int s = i + p.y;
    return s < itemCount() ? s : -1;
}

// Paints row by row: each row is cleared, then each item of that row is drawn at its column, with
// sel in the selected color only while focused.
void TCluster::drawBox(const char* icon, char marker) {
    if (size.y <= 0)
        return;
    const TAttrPair cNorm = getColor(0x0301);
    const TAttrPair cSel = getColor(0x0402);
    TDrawBuffer b;
    const int iconLen = int(std::strlen(icon));
    for (int i = 0; i < size.y; ++i) {
        b.moveChar(0, ' ', cNorm.lo, ushort(size.x));
        // The bound is one past the number of columns; indexes past the last item are skipped.
        for (int j = 0; j <= (itemCount() - 1) / size.y + 1; ++j) {
            const int cur = j * size.y + i;
            if (cur >= itemCount())
                continue;
            const int col = column(cur);
            if (col >= size.x)
                continue;
            const TAttrPair color = (cur == sel && (state & sfFocused)) ? cSel : cNorm;
            // Each item first blanks from its column to the right edge, so a later column
            // overwrites that tail.
            b.moveChar(ushort(col), ' ', color.lo, ushort(size.x - col));
            b.moveCStr(ushort(col), icon, color);
            // The marker goes at offset 2, inside the brackets of an icon like " [ ] "; the text
            // starts at offset 5.
            if (mark(cur) && iconLen > 2)
                b.putChar(ushort(col + 2), uchar(marker));
            b.moveCStr(ushort(col + 5), itemText(cur), color);
        }
        writeBuf(0, i, size.x, 1, b);
    }
    setCursor(column(sel) + 2, row(sel));
}

Boolean TCluster::mark(int) {
    return False;
}

void TCluster::press(int) {}

void TCluster::movedTo(int) {}

void TCluster::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfFocused))
        drawView();
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // With no items or no rows there is nothing to select, and size.y is also a divisor in the
    // layout helpers.
    if (!(options & ofSelectable) || itemCount() == 0 || size.y <= 0)
        return;
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    }
}

// sel moves to the item under the down-click, if any. A press counts only if the button is
// released over sel; while dragging, the cursor shows only over that item.
void TCluster::handleMouse(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    int i = findSel(mouse);
    if (i != -1)
        sel = i;
    drawView();
    do {
        mouse = makeLocal(event.mouse.where);
        if (findSel(mouse) == sel)
            showCursor();
        else
            hideCursor();
    } while (mouseEvent(event, evMouseMove));
    showCursor();
    mouse = makeLocal(event.mouse.where);
    if (findSel(mouse) == sel) {
        press(sel);
        drawView();
    }
    clearEvent(event);
}

void TCluster::handleKey(TEvent& event) {
    const bool focused = (state & sfFocused) != 0;
    const ushort key = ctrlToArrow(event.keyDown.keyCode);
    switch (key) {
    case kbUp:
    case kbDown:
    case kbRight:
    case kbLeft:
        // Arrow keys move only a focused cluster; other keys go to pressByKey, which also serves
        // unfocused clusters.
        if (!focused)
            return;
        moveSel(key);
        movedTo(sel);
        drawView();
        clearEvent(event);
        break;
    default:
        pressByKey(event, focused);
        break;
    }
}

// Up and down wrap over the whole list. Right jumps one column; past the end it goes to the next
// row of the first column, e.g. 5 items in 3 rows: from 4 to 2, and from 2 to 0.
void TCluster::moveSel(ushort key) {
    const int count = itemCount();
    switch (key) {
    case kbUp:
        if (--sel < 0)
            sel = count - 1;
        break;
    case kbDown:
        if (++sel >= count)
            sel = 0;
        break;
    case kbRight:
        sel += size.y;
        if (sel >= count) {
            sel = (sel + 1) % size.y;
            if (sel >= count)
                sel = 0;
        }
        break;
    case kbLeft:
        if (sel > 0) {
            sel -= size.y;
            if (sel < 0) {
                // Past the first column, left lands one row up in the last column, clamped to the
                // last item: with 5 items in 3 rows, 1 goes to 3 and 2 goes to 4; from 0 it goes
                // to the last item.
                sel = ((count + size.y - 1) / size.y) * size.y + sel - 1;
                if (sel >= count)
                    sel = count - 1;
            }
        } else {
            sel = count - 1;
        }
        break;
    }
}

void TCluster::pressByKey(TEvent& event, bool focused) {
    const int count = itemCount();
    for (int i = 0; i < count; ++i) {
        const char c = hotKey(itemText(i));
        if (c == 0)
            continue;
        // Alt plus an item's hotkey always picks it; the bare letter does so only when focused or
        // while the owner runs its post-process pass. A hit selects the cluster, moves sel there
        // and presses it.
        if (getAltCode(c) == event.keyDown.keyCode ||
            (((owner != nullptr && owner->phase == TGroup::phPostProcess) || focused) &&
             std::toupper(event.keyDown.charScan.charCode) == uchar(c))) {
            select();
            sel = i;
            movedTo(sel);
            press(sel);
            drawView();
            clearEvent(event);
            return;
        }
    }
    // With no hotkey match, space presses the current item, focused only.
    if (event.keyDown.charScan.charCode == ' ' && focused) {
        press(sel);
        drawView();
        clearEvent(event);
    }
}
