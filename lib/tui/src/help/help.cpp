// The help viewer and the help window.
#include "tui/help.h"

#include <algorithm>
#include "tui/scrollbar.h"

// A null help file is replaced by one made from no bytes: load rejects it, so every context shows
// the invalid-context topic. The viewer deletes both the file and the current topic.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         THelpFile* aHelpFile, ushort context)
    : TScroller(bounds, aHScrollBar, aVScrollBar),
      hFile(aHelpFile ? aHelpFile : new THelpFile(std::vector<uchar>{})),
      topic(hFile->getTopic(context)) {
    options |= ofSelectable;
    growMode = gfGrowHiX | gfGrowHiY;
    topic->setWidth(size.x);
    setTopicLimit();
}

THelpViewer::~THelpViewer() {
    delete topic;
    delete hFile;
}

// The scroll range covers the widest laid-out line, but never less than 78 columns, by the number
// of lines.
void THelpViewer::setTopicLimit() {
    int widest = 78;
    for (int i = 0; i < topic->numLines(); ++i) widest = std::max(widest, int(topic->getLine(i).size()));
    setLimit(widest, topic->numLines());
}

TPalette& THelpViewer::getPalette() const {
    static TPalette palette(cHelpViewer, sizeof(cHelpViewer) - 1);
    return palette;
}

// The topic is wrapped again to the new width, which changes its line count and widths.
void THelpViewer::changeBounds(const TRect& bounds) {
    TScroller::changeBounds(bounds);
    topic->setWidth(size.x);
    setTopicLimit();
}

// Row y shows laid-out line delta.y + y, starting at column delta.x. Rows past the end stay blank
// because getLine returns an empty string. selected counts from 1 while crossRefAt counts from 0,
// hence ref + 1.
void THelpViewer::draw() {
    const TColorAttr normal = getColor(1).lo;
    const TColorAttr keyword = getColor(2).lo;
    const TColorAttr selKeyword = getColor(3).lo;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, ushort(size.x));
        const int line = delta.y + y;
        const std::string text = topic->getLine(line);
        for (int x = 0; x < size.x && delta.x + x < int(text.size()); ++x) {
            const int ref = topic->crossRefAt({delta.x + x, line});
            b.putChar(ushort(x), uchar(text[size_t(delta.x + x)]));
            if (ref >= 0) b.putAttribute(ushort(x), ref + 1 == selected ? selKeyword : keyword);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

// Scrolls by the least amount that brings the start of reference index into view. For example, a
// start at column 90 in a view 46 wide with delta.x 0 gives delta.x 45. A start with no visible
// cell leaves the scroll alone.
void THelpViewer::makeSelectVisible(int index) {
    const TPoint p = topic->crossRefStart(index);
    if (p.y < 0) return;
    TPoint d = delta;
    if (p.x < d.x) d.x = p.x;
    if (p.x >= d.x + size.x) d.x = p.x - size.x + 1;
    if (p.y < d.y) d.y = p.y;
    if (p.y >= d.y + size.y) d.y = p.y - size.y + 1;
    if (d != delta) scrollTo(d.x, d.y);
}

// The old topic is freed before the new one is read. The new topic is wrapped, scrolled to the
// origin and has its first reference selected.
void THelpViewer::switchToTopic(int context) {
    delete topic;
    topic = hFile->getTopic(context);
    topic->setWidth(size.x);
    scrollTo(0, 0);
    setTopicLimit();
    selected = 1;
    drawView();
}

// Tab and Shift-Tab cycle selected through 1..refs with wrap-around; for example, with 3
// references Tab from 3 gives 3 % 3 + 1 = 1. Enter follows the selected reference.
void THelpViewer::handleEvent(TEvent& event) {
    TScroller::handleEvent(event);
    const int refs = topic->getNumCrossRefs();
    switch (event.what) {
    case evKeyDown:
        switch (event.keyDown.keyCode) {
        case kbTab:
            if (refs > 0) {
                selected = selected % refs + 1;
                makeSelectVisible(selected - 1);
            }
            break;
        case kbShiftTab:
            if (refs > 0) {
                selected = selected <= 1 ? refs : selected - 1;
                makeSelectVisible(selected - 1);
            }
            break;
        case kbEnter:
            if (refs > 0 && selected >= 1 && selected <= refs) switchToTopic(topic->crossRef(selected - 1).ref);
            break;
        default:
            // Any other key is left uncleared for other views and causes no redraw.
            return;
        }
        drawView();
        clearEvent(event);
        break;
    case evMouseDown: {
        // The click is moved into topic coordinates by adding the scroll offset.
        const TPoint mouse = makeLocal(event.mouse.where) + delta;
        const int ref = topic->crossRefAt(mouse);
        if (ref >= 0) {
            selected = ref + 1;
            drawView();
            // A single click only selects; a double click also follows the reference.
            if (event.mouse.eventFlags & meDoubleClick) switchToTopic(topic->crossRef(ref).ref);
        }
        clearEvent(event);
        break;
    }
    default:
        break;
    }
}

THelpWindow::THelpWindow(THelpFile* hFile, ushort context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber) {
    options |= ofCentered;
    TRect r(0, 0, 50, 18);
    // Gives (2,1)-(48,17), inside the window's frame, for the viewer, which takes ownership of
    // hFile.
    r.grow(-2, -1);
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    insert(new THelpViewer(r, h, v, hFile, context));
}

TPalette& THelpWindow::getPalette() const {
    static TPalette helpWindow(cHelpWindow, sizeof(cHelpWindow) - 1);
    return helpWindow;
}
