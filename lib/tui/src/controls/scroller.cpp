/*
 * Scrolls a view's content by an offset, delta, taken from up to two optional scroll bars.
 * setLimit sets each bar's range from the content size, scrollTo sets the bar values, and a bar's
 * change broadcast reaches handleEvent; each of these paths ends in scrollDraw. While drawLock is
 * above zero, scrollDraw only sets drawFlag, and checkDraw draws once after the lock is released.
 * A batch of bar updates therefore produces a single redraw.
 */
#include "tui/scroller.h"

#include "tui/scrollbar.h"

const char* const TScroller::name = "TScroller";

namespace {
// Holds the scroller's drawing back for a scope, also when a draw throws.
struct DrawLock {
    explicit DrawLock(uchar& l) : lock(l) { ++lock; }
    ~DrawLock() { --lock; }
    // Copying is barred so that each increment of the counter is undone exactly once.
    DrawLock(const DrawLock&) = delete;
    DrawLock& operator=(const DrawLock&) = delete;
    uchar& lock;
};
}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    // ofSelectable lets the view take focus; evBroadcast lets handleEvent receive the bars' change
    // messages.
    options |= ofSelectable;
    eventMask |= evBroadcast;
}

void TScroller::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

TPalette& TScroller::getPalette() const {
    static TPalette palette(cpScroller, sizeof(cpScroller) - 1);
    return palette;
}

void TScroller::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    {
        DrawLock hold(drawLock);
        // Runs setLimit under the lock with the current limit, only to recompute the bar ranges
        // for the new size. The draw that follows is unconditional because the size changed even
        // if delta did not.
        setLimit(limit.x, limit.y);
    }
    drawFlag = False;
    drawView();
}

void TScroller::checkDraw() {
    if (drawLock == 0 && drawFlag) {
        drawFlag = False;
        drawView();
    }
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
        scrollDraw();
}

void TScroller::scrollDraw() {
    TPoint d;
    d.x = hScrollBar != nullptr ? hScrollBar->value : 0;
    d.y = vScrollBar != nullptr ? vScrollBar->value : 0;
    if (d != delta) {
        // The cursor moves opposite to the scroll so it stays on the same content cell: delta.y
        // going from 3 to 5 takes cursor.y from 10 to 8.
        setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        if (drawLock != 0)
            drawFlag = True;
        else
            drawView();
    }
}

void TScroller::scrollTo(int x, int y) {
    {
        DrawLock hold(drawLock);
        if (hScrollBar != nullptr)
            hScrollBar->setValue(x);
        if (vScrollBar != nullptr)
            vScrollBar->setValue(y);
        // The bars' broadcast reaches this view only through a common owner;
        // take their values directly as well.
        scrollDraw();
    }
    checkDraw();
}

void TScroller::setLimit(int x, int y) {
    limit.x = x;
    limit.y = y;
    {
        DrawLock hold(drawLock);
        // The range is 0 to the limit minus the view size, and the page step is one less than the
        // view: limit.y 100 shown in 20 rows gives 0..80 with step 19.
        if (hScrollBar != nullptr)
            hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
        if (vScrollBar != nullptr)
            vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
        scrollDraw();
    }
    checkDraw();
}

void TScroller::showSBar(TScrollBar* sBar) {
    if (sBar == nullptr)
        return;
    // The bars follow the view: visible only while it is active or selected, and setState calls
    // this whenever either flag changes.
    if (getState(sfActive | sfSelected))
        sBar->show();
    else
        sBar->hide();
}

void TScroller::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}
