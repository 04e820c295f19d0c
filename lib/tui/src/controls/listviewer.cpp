/*
 * Draws a scrollable grid of items 0..range-1, laid out column by column: numCols columns of
 * size.y rows, starting at topItem. Subclasses supply getText. Focus moves by keys, mouse or the
 * vertical bar. The vertical bar's value mirrors focused, and the horizontal bar's value is a
 * character offset into each item. setRange and focusItem keep focused and topItem consistent, and
 * selectItem broadcasts cmListItemSelected to the owner.
 */
#include "tui/listviewer.h"

#include <cstring>
#include "tui/group.h"
#include "tui/scrollbar.h"
#include "tui/util.h"

const char* const TListViewer::name = "TListViewer";
const char* TListViewer::emptyText = "<empty>";

TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(short(aNumCols > 0 ? aNumCols : 1)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast;
    if (vScrollBar != nullptr) {
        int pgStep, arStep;
        // A single column pages by one row less than the height. Several columns page by the whole
        // grid and step by one column: 10 rows and 3 columns give 30 and 10.
        if (numCols == 1) {
            pgStep = size.y - 1;
            arStep = 1;
        } else {
            pgStep = size.y * numCols;
            arStep = size.y;
        }
        vScrollBar->setStep(pgStep, arStep);
    }
    // A horizontal page is one column width.
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, 1);
}

void TListViewer::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

TPalette& TListViewer::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setStep(size.y, vScrollBar->arStep);
}

void TListViewer::draw() {
    // Focused colours are used only when the list is both selected and active.
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    TColorAttr normalColor, focusedColor = 0, selectedColor;
    if (active) {
        normalColor = getColor(1).lo;
        focusedColor = getColor(3).lo;
        selectedColor = getColor(4).lo;
    } else {
        normalColor = getColor(2).lo;
        selectedColor = getColor(4).lo;
    }
    const int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    // The width includes the separator cell. size.x 40 with 2 columns gives 21.
    const int colWidth = size.x / numCols + 1;
    TDrawBuffer b;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < numCols; ++j) {
            // Items run down each column. With 5 rows and topItem 0, column 1, row 2 shows item 7.
            const int item = j * size.y + i + topItem;
            const int curCol = j * colWidth;
            TColorAttr color;
            // The cursor is parked on the focused item.
            if (active && focused == item && range > 0) {
                color = focusedColor;
                setCursor(curCol + 1, i);
            } else if (item < range && isSelected(short(item))) {
                color = selectedColor;
            } else {
                color = normalColor;
            }
            b.moveChar(ushort(curCol), ' ', color, ushort(colWidth));
            if (item < range) {
                char text[256];
                getText(text, short(item), 255);
                // The part of the text from the horizontal bar's offset that fits the column.
                char buf[256] = "";
                const int len = int(std::strlen(text));
                // An offset at or past the text's end leaves the cell blank.
                if (indent >= 0 && indent < len)
                    strnzcpy(buf, text + indent, size_t(std::min(colWidth, 255)) + 1);
                b.moveStr(ushort(curCol + 1), buf, color);
            } else if (i == 0 && j == 0) {
                // An empty list shows emptyText in the first cell only.
                b.moveStr(ushort(curCol + 1), emptyText, getColor(1).lo);
            }
            // Each column ends with a separator cell.
            b.moveChar(ushort(curCol + colWidth - 1), '\xB3', getColor(5).lo, 1);
        }
        writeLine(0, i, size.x, 1, b);
    }
}

void TListViewer::focusItem(short item) {
    focused = item;
    if (vScrollBar != nullptr)
        vScrollBar->setValue(item);
    if (item < topItem) {
        // Scrolls just enough to show the item. For example, one column, 5 rows, topItem 0 and
        // item 7 give topItem 3.
        topItem = numCols == 1 ? item : short(item - item % size.y);
    } else if (item >= topItem + size.y * numCols) {
        // With several columns, the item's column becomes the last one shown. For example, 5 rows,
        // 2 columns and item 17 give topItem 10.
        if (numCols == 1)
            topItem = short(item - size.y + 1);
        else
            topItem = short(item - item % size.y - size.y * (numCols - 1));
    }
    if (topItem < 0)
        topItem = 0;
}

void TListViewer::focusItemNum(short item) {
    // Clamps to [0, range-1] and does nothing on an empty list.
    if (item < 0)
        item = 0;
    else if (item >= range && range > 0)
        item = short(range - 1);
    if (range != 0)
        focusItem(item);
}

void TListViewer::getText(char* dest, short, short) {
    *dest = '\0';
}

Boolean TListViewer::isSelected(short item) {
    return item == focused;
}

void TListViewer::selectItem(short) {
    message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::setRange(short aRange) {
    range = aRange < 0 ? 0 : aRange;
    // A focus outside the new range falls back to 0.
    if (focused >= range)
        focused = 0;
    // With a bar, setParams redraws it and broadcasts cmScrollBarChanged if the value changes, and
    // handleBroadcast acts on that. Without a bar, the view redraws itself.
    if (vScrollBar != nullptr)
        vScrollBar->setParams(focused, 0, range - 1, vScrollBar->pgStep, vScrollBar->arStep);
    else
        drawView();
}

void TListViewer::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive)) {
        // The bars show while the list's window is active.
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr)
                continue;
            if (getState(sfActive))
                bar->show();
            else
                bar->hide();
        }
        drawView();
    }
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    case evBroadcast:
        // A list that is not selectable ignores scroll-bar broadcasts.
        if (options & ofSelectable)
            handleBroadcast(event);
        break;
    }
}

short TListViewer::itemAt(TPoint mouse) {
    const int colWidth = size.x / numCols + 1;
    // The column comes from x divided by the column width, and the row from y.
    return short(mouse.y + size.y * (mouse.x / colWidth) + topItem);
}

short TListViewer::itemBeyond(TPoint mouse, short item) {
    // Held outside: scroll one item (one column) at a time.
    if (numCols == 1) {
        if (mouse.y < 0)
            return short(focused - 1);
        if (mouse.y >= size.y)
            return short(focused + 1);
    } else {
        if (mouse.x < 0)
            return short(focused - size.y);
        if (mouse.x >= size.x)
            return short(focused + size.y);
        // With several columns, moving above or below the grid jumps to the top or bottom row of
        // the focused column.
        if (mouse.y < 0)
            return short(focused - focused % size.y);
        if (mouse.y > size.y)
            return short(focused - focused % size.y + size.y - 1);
    }
    return item;
}

void TListViewer::handleMouse(TEvent& event) {
    const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
    short oldItem = focused;
    short newItem = mouseInView(event.mouse.where) ? itemAt(makeLocal(event.mouse.where)) : oldItem;
    int count = 0;
    // Only every fourth auto-repeat outside the view advances, which slows the scroll.
    constexpr int mouseAutosToSkip = 4;
    do {
        if (newItem != oldItem) {
            focusItemNum(newItem);
            drawView();
        }
        oldItem = newItem;
        TPoint mouse = makeLocal(event.mouse.where);
        if (mouseInView(event.mouse.where)) {
            newItem = itemAt(mouse);
        } else if (event.what == evMouseAuto && ++count >= mouseAutosToSkip) {
            count = 0;
            newItem = itemBeyond(mouse, newItem);
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    focusItemNum(newItem);
    drawView();
    // A double click selects only an item that exists.
    if (doubleClick && range > newItem)
        selectItem(newItem);
    clearEvent(event);
}

void TListViewer::handleKey(TEvent& event) {
    short newItem;
    // Space selects the focused item without moving focus.
    if (event.keyDown.charScan.charCode == ' ' && focused < range) {
        selectItem(focused);
        newItem = focused;
    } else if (!keyTarget(ctrlToArrow(event.keyDown.keyCode), newItem)) {
        return;
    }
    focusItemNum(newItem);
    drawView();
    clearEvent(event);
}

bool TListViewer::keyTarget(ushort key, short& item) {
    switch (key) {
    case kbUp: item = short(focused - 1); break;
    case kbDown: item = short(focused + 1); break;
    case kbRight:
        if (numCols <= 1)
            return false;
        item = short(focused + size.y);
        break;
    case kbLeft:
        if (numCols <= 1)
            return false;
        item = short(focused - size.y);
        break;
    case kbPgDn: item = short(focused + size.y * numCols); break;
    case kbPgUp: item = short(focused - size.y * numCols); break;
    // Home and End go to the first and last visible cells. Ctrl-PgUp and Ctrl-PgDn go to the
    // list's ends. focusItemNum clamps all of them.
    case kbHome: item = topItem; break;
    case kbEnd: item = short(topItem + size.y * numCols - 1); break;
    case kbCtrlPgDn: item = short(range - 1); break;
    case kbCtrlPgUp: item = 0; break;
    default: return false;
    }
    return true;
}

void TListViewer::handleBroadcast(TEvent& event) {
    if (event.message.command == cmScrollBarClicked &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        // A click on either of the list's own bars moves focus to the list.
        focus();
    } else if (event.message.command == cmScrollBarChanged) {
        if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar) {
            // Dragging or clicking the vertical bar moves focus to its value.
            focusItemNum(short(vScrollBar->value));
            drawView();
        } else if (hScrollBar != nullptr && event.message.infoPtr == hScrollBar) {
            drawView();
        }
    }
}
