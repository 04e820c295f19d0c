/*
 * Draws a scroll bar with an arrow at each end and an indicator cell whose position maps value
 * within [minVal, maxVal]. A width of 1 makes it vertical. Mouse, key and program changes all go
 * through setParams, which clamps, redraws, and broadcasts cmScrollBarChanged to the owner when
 * the value moves. A mouse press first broadcasts cmScrollBarClicked, then either repeats a part
 * or drags the indicator.
 */
#include "tui/scrollbar.h"

#include <algorithm>
#include <cstring>
#include "tui/group.h"
#include "tui/util.h"

const char* const TScrollBar::name = "TScrollBar";
TScrollChars TScrollBar::vChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
TScrollChars TScrollBar::hChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    // A vertical bar keeps to the right edge and stretches down; a horizontal bar keeps to the
    // bottom.
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, vChars, sizeof(vChars));
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, hChars, sizeof(hChars));
    }
}

TPalette& TScrollBar::getPalette() const {
    static TPalette palette(cpScrollBar, sizeof(cpScrollBar) - 1);
    return palette;
}

void TScrollBar::draw() {
    drawPos(getPos());
}

void TScrollBar::drawPos(int pos) {
    TDrawBuffer b;
    // s is the index of the end arrow's cell.
    int s = getSize() - 1;
    b.moveChar(0, chars[0], getColor(2).lo, 1);
    // With no range, the track is filled with another character and no indicator is drawn.
    if (maxVal == minVal) {
        b.moveChar(1, chars[4], getColor(1).lo, ushort(s - 1));
    } else {
        b.moveChar(1, chars[2], getColor(1).lo, ushort(s - 1));
        b.moveChar(ushort(pos), chars[3], getColor(3).lo, 1);
    }
    b.moveChar(ushort(s), chars[1], getColor(2).lo, 1);
    // A vertical bar is one column wide, so the buffer's cells fill it row by row.
    writeBuf(0, 0, size.x, size.y, b);
}

int TScrollBar::getPos() {
    int r = maxVal - minVal;
    if (r == 0)
        return 1;
    // Rounds value into track cells 1..getSize()-2. For example, size 12, range 0..100 and value
    // 50 give 6. The long long product avoids overflow.
    return int((static_cast<long long>(value - minVal) * (getSize() - 3) + (r >> 1)) / r) + 1;
}

int TScrollBar::getSize() {
    // The bar is never treated as shorter than 3 cells.
    int s = size.x == 1 ? size.y : size.x;
    return std::max(3, s);
}

int TScrollBar::getPartCode(TPoint mouse, const TRect& extent, int pos, int end) {
    if (!extent.contains(mouse))
        return -1;
    // The cell is measured along the bar's own axis.
    int mark = size.x == 1 ? mouse.y : mouse.x;
    if (mark == pos)
        return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < pos)
        part = sbPageLeft;
    else if (mark < end)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // Vertical part codes are the horizontal ones plus 4.
    if (size.x == 1)
        part += 4;
    return part;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        if (state & sfVisible)
            handleKey(event);
        break;
    default:
        break;
    }
}

void TScrollBar::handleMouse(TEvent& event) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    TPoint mouse = makeLocal(event.mouse.where);
    TRect extent = getExtent();
    // The grown extent still counts a pointer one cell off the bar.
    extent.grow(1, 1);
    int p = getPos();
    int s = getSize() - 1;
    int clickPart = getPartCode(mouse, extent, p, s);
    if (clickPart != sbIndicator)
        repeatPart(event, extent, clickPart);
    else
        dragIndicator(event, extent);
    clearEvent(event);
}

void TScrollBar::repeatPart(TEvent& event, const TRect& extent, int clickPart) {
    // Arrows and page areas repeat while the button is held over them.
    int p = getPos();
    const int s = getSize() - 1;
    do {
        TPoint mouse = makeLocal(event.mouse.where);
        // The part is re-tested each repeat, since the indicator moves. Scrolling stops once it
        // passes the pointer.
        if (getPartCode(mouse, extent, p, s) == clickPart)
            setValue(value + scrollStep(clickPart));
        p = getPos();
    } while (mouseEvent(event, evMouseAuto));
}

void TScrollBar::dragIndicator(TEvent& event, const TRect& extent) {
    int p = getPos();
    int s = getSize() - 1;
    Boolean tracking = False;
    do {
        TPoint mouse = makeLocal(event.mouse.where);
        tracking = extent.contains(mouse);
        int i;
        if (tracking) {
            i = size.x == 1 ? mouse.y : mouse.x;
            // The indicator stays within track cells 1..s-1.
            i = std::min(std::max(i, 1), s - 1);
        } else {
            i = getPos();
        }
        if (i != p) {
            drawPos(i);
            p = i;
        }
    } while (mouseEvent(event, evMouseMove));
    // The value is set only on release inside the extent. For example, s 11 and range 0..100 map
    // cell 1 to 0 and cell 10 to 100.
    if (tracking && s > 2) {
        s -= 2;
        setValue(int((static_cast<long long>(p - 1) * (maxVal - minVal) + (s >> 1)) / s) + minVal);
    }
}

void TScrollBar::handleKey(TEvent& event) {
    int clickPart = sbIndicator;
    int i = value;
    // A bar one row tall takes left and right keys; others take up and down.
    if (size.y == 1) {
        switch (ctrlToArrow(event.keyDown.keyCode)) {
        case kbLeft: clickPart = sbLeftArrow; break;
        case kbRight: clickPart = sbRightArrow; break;
        case kbCtrlLeft: clickPart = sbPageLeft; break;
        case kbCtrlRight: clickPart = sbPageRight; break;
        case kbHome: i = minVal; break;
        case kbEnd: i = maxVal; break;
        default: return;
        }
    } else {
        switch (ctrlToArrow(event.keyDown.keyCode)) {
        case kbUp: clickPart = sbUpArrow; break;
        case kbDown: clickPart = sbDownArrow; break;
        case kbPgUp: clickPart = sbPageUp; break;
        case kbPgDn: clickPart = sbPageDown; break;
        case kbCtrlPgUp: i = minVal; break;
        case kbCtrlPgDn: i = maxVal; break;
        default: return;
        }
    }
    clearEvent(event);
    // Arrow and page keys step from the value; Home and End set it directly.
    if (clickPart != sbIndicator)
        i = value + scrollStep(clickPart);
    setValue(i);
}

void TScrollBar::scrollDraw() {
    if (owner != nullptr)
        message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::scrollStep(int part) {
    // Bit 1 chooses the page step over the arrow step; bit 0 chooses the positive direction.
    int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // The maximum is raised to the minimum first, then the value is clamped into the range.
    if (aMax < aMin)
        aMax = aMin;
    if (aValue < aMin)
        aValue = aMin;
    if (aValue > aMax)
        aValue = aMax;
    int sValue = value;
    if (sValue != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        // Only a change in value notifies the owner.
        if (sValue != aValue)
            scrollDraw();
    }
    // Steps are stored without a redraw.
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) {
    setParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::setStep(int aPgStep, int aArStep) {
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::setValue(int aValue) {
    setParams(aValue, minVal, maxVal, pgStep, arStep);
}
