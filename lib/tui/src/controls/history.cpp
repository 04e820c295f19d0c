/*
 * Provides a history drop-down for an input line. THistory sits beside a TInputLine. On a mouse
 * press, or a down arrow while the line has focus, it records the line's text and opens a
 * THistoryWindow under the line, running it modally through the owner. If that ends with cmOK, it
 * copies the chosen entry back into the line. The window holds a THistoryViewer that reads entries
 * for its id through historyCount and historyStr. The icon also records the line's text when the
 * line releases focus or when cmRecordHistory is broadcast.
 */
#include "tui/history.h"

#include <algorithm>
#include <cstring>
#include "tui/group.h"
#include "tui/inputline.h"
#include "tui/scrollbar.h"
#include "tui/util.h"

// ---------------------------------------------------------------- viewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    // historyCount counts only entries stored under this id, so range covers exactly the indices
    // historyStr accepts, with index 0 being the newest.
    setRange(short(historyCount(uchar(aHistoryId))));
    // Entry 0 is the text the line holds now; the one before it is the likely choice.
    if (range > 1)
        focusItem(1);
    // Lets the list scroll sideways by the widest entry minus the interior width plus 3. For
    // example, widest 40 and size.x 30 give a maximum of 13. setParams raises a negative maximum
    // to the minimum, so short lists get a 0..0 range.
    if (hScrollBar != nullptr)
        hScrollBar->setRange(0, historyWidth() - size.x + 3);
}

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette(cpHistoryViewer, sizeof(cpHistoryViewer) - 1);
    return palette;
}

void THistoryViewer::getText(char* dest, short item, short maxChars) {
    const char* str = historyStr(uchar(historyId), item);
    if (str == nullptr) {
        *dest = '\0';
        return;
    }
    // A negative maxChars is treated as 0. The terminator is written at dest[n], so dest must hold
    // maxChars + 1 bytes.
    const size_t n = strnlen(str, size_t(std::max<short>(maxChars, 0)));
    std::memcpy(dest, str, n);
    dest[n] = '\0';
}

void THistoryViewer::handleEvent(TEvent& event) {
    // endModal ends the execView call in THistory::handleEvent, and that call returns the command
    // given here.
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        endModal(cmOK);
        clearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        endModal(cmCancel);
        clearEvent(event);
    } else {
        TListViewer::handleEvent(event);
    }
}

// Every index below the count names a stored entry, so strlen always receives a string.
int THistoryViewer::historyWidth() {
    int width = 0;
    const int count = historyCount(uchar(historyId));
    for (int i = 0; i < count; ++i)
        width = std::max(width, int(std::strlen(historyStr(uchar(historyId), i))));
    return width;
}

// ---------------------------------------------------------------- window

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindow(bounds, nullptr, wnNoNumber) {
    // Replaces the window's flags so that only wfClose is set.
    flags = wfClose;
    // The viewer is inserted only if initViewer returned one; getSelection checks the same
    // pointer.
    viewer = initViewer(getExtent(), this, historyId);
    if (viewer != nullptr)
        insert(viewer);
}

TPalette& THistoryWindow::getPalette() const {
    static TPalette historyWindow(cpHistoryWindow, sizeof(cpHistoryWindow) - 1);
    return historyWindow;
}

void THistoryWindow::getSelection(char* dest) {
    // dest must hold 256 bytes, since at most 255 characters plus a terminator are copied. An
    // empty list yields an empty string.
    if (viewer != nullptr && viewer->range > 0)
        viewer->getText(dest, viewer->focused, 255);
    else
        *dest = '\0';
}

TListViewer* THistoryWindow::initViewer(TRect r, TWindow* win, ushort historyId) {
    // Shrinks the extent by one on each side so the list fits inside the frame.
    r.grow(-1, -1);
    return new THistoryViewer(r, win->standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              win->standardScrollBar(sbVertical | sbHandleKeyboard), historyId);
}

// ---------------------------------------------------------------- icon

const char* const THistory::name = "THistory";
const char* THistory::icon = "\xDE~\x19~\xDD";

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing lets the icon see the down arrow after the focused line has passed it on.
    // The broadcast mask lets it hear focus releases and cmRecordHistory.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

void THistory::shutDown() {
    // Clearing link first makes handleEvent return early for any event that arrives during or
    // after shut-down.
    link = nullptr;
    TView::shutDown();
}

TPalette& THistory::getPalette() const {
    static TPalette palette(cpHistory, sizeof(cpHistory) - 1);
    return palette;
}

void THistory::draw() {
    TDrawBuffer b;
    b.moveCStr(0, icon, getColor(0x0102));
    writeLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
    THistoryWindow* p = new THistoryWindow(bounds, historyId);
    // Uses the line's help context; link is non-null here because handleEvent returns early
    // without it.
    p->helpCtx = link->helpCtx;
    return p;
}

void THistory::recordHistory(const char* s) {
    historyAdd(uchar(historyId), s);
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (link == nullptr)
        return;
    if (event.what == evMouseDown ||
        (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kbDown && (link->state & sfFocused))) {
        // If the line refuses focus, the event is consumed and no window opens.
        if (!link->focus()) {
            clearEvent(event);
            return;
        }
        // The current text is recorded first, so it becomes entry 0, and the viewer starts on
        // entry 1.
        recordHistory(link->data);
        // Below the line, the line's width plus the frame, at most seven rows.
        TRect r = link->getBounds();
        r.a.x--;
        r.b.x++;
        r.b.y += 7;
        r.a.y--;
        // Example: line bounds (10,5)-(40,6) become (9,4)-(41,13), are then clipped to the owner,
        // and end at b.y 12.
        r.intersect(owner->getExtent());
        r.b.y--;
        THistoryWindow* historyWindow = initHistoryWindow(r);
        if (historyWindow != nullptr) {
            ushort c = owner->execView(historyWindow);
            // The selection is read before destroy frees the window. rslt matches getSelection's
            // 256-byte need.
            if (c == cmOK) {
                char rslt[256];
                historyWindow->getSelection(rslt);
                // The copy is capped at maxLen + 1, the size of the line's buffer, so longer
                // entries are cut.
                strnzcpy(link->data, rslt, size_t(link->maxLen) + 1);
                link->selectAll(True);
                link->drawView();
            }
            destroy(historyWindow);
        }
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        // The text is recorded when this line releases focus, or when any view broadcasts
        // cmRecordHistory.
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
            event.message.command == cmRecordHistory)
            recordHistory(link->data);
    }
}
