// TFrame: border, title, number and icons of a window.
#include <algorithm>
#include <cstring>
#include <vector>
#include "tui/frame.h"
#include "tui/util.h"
#include "tui/window.h"

const char* const TFrame::name = "TFrame";

// Line masks: 1 up, 2 right, 4 down, 8 left; 0x10 double lines.
const char TFrame::initFrame[19] = "\x06\x0A\x0C\x05\x00\x05\x03\x0A\x09\x16\x1A\x1C\x15\x00\x15\x13\x1A\x19";
// Indexed by frameLine's per-column mask, kept within range by & 0x1F.
const char TFrame::frameChars[34] =
    "   \xC0 \xB3\xDA\xC3 \xD9\xC4\xC1\xBF\xB4\xC2\xC5   \xC8 \xBA\xC9\xC7 \xBC\xCD\xCF\xBB\xB6\xD1 ";
// Each '~' pair marks the part moveCStr draws in the frame's hi attribute.
const char* TFrame::closeIcon = "[~\xFE~]";
const char* TFrame::zoomIcon = "[~\x18~]";
const char* TFrame::unZoomIcon = "[~\x12~]";
const char* TFrame::dragIcon = "~\xC4\xD9~";

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    // Also receives broadcasts and mouse-up events.
    eventMask |= evBroadcast | evMouseUp;
}

TPalette& TFrame::getPalette() const {
    static TPalette palette(cpFrame, sizeof(cpFrame) - 1);
    return palette;
}

void TFrame::frameLine(TDrawBuffer& frameBuf, int y, int n, TColorAttr color) {
    int w = size.x;
    if (w <= 0)
        return;
    std::vector<uchar> bits(static_cast<size_t>(w));
    // Columns are ints, as the subviews' positions they are measured
    // against; every column used below lies inside 0 .. w - 1.
    const auto mask = [&bits](int x) -> uchar& { return bits[size_t(x)]; };
    // n selects a group of three initFrame entries: left end, inner columns and right end of one
    // frame row.
    mask(0) = uchar(initFrame[n]);
    for (int i = 1; i + 1 < w; ++i)
        mask(i) = uchar(initFrame[n + 1]);
    if (w > 1)
        mask(w - 1) = uchar(initFrame[n + 2]);
    // Subviews marked ofFramed join their top and bottom lines to the border.
    if (owner && owner->last) {
        // Checks only the owner's subviews that come before this frame in the owner's list.
        for (TView* v = owner->last->next; v != this; v = v->next) {
            if (!(v->options & ofFramed) || !(v->state & sfVisible))
                continue;
            ushort m = 0;
            if (y < v->origin.y) {
                if (y == v->origin.y - 1)
                    m = 0x0A06;
            } else if (y < v->origin.y + v->size.y)
                m = 0x0005;
            else if (y == v->origin.y + v->size.y)
                m = 0x0A03;
            if (!m)
                continue;
            // Clamping start to at least 1 and end to at most w - 1 keeps the indices start - 1
            // and end inside the row.
            int start = std::max(v->origin.x, 1);
            int end = std::min(v->origin.x + v->size.x, w - 1);
            if (start >= end)
                continue;
            uchar lo = uchar(m & 0xFF), hi = uchar(m >> 8);
            // For example, on the row just below a subview at x 5 with width 10, m is 0x0A03:
            // column 4 gets 0x03, column 15 gets 0x09 and columns 5..14 get 0x0A.
            mask(start - 1) |= lo;
            mask(end) |= uchar(lo ^ hi);
            if (lo)
                for (int i = start; i < end; ++i)
                    mask(i) |= hi;
        }
    }
    for (int i = 0; i < w && i < frameBuf.length(); ++i) {
        frameBuf.putChar(ushort(i), uchar(frameChars[mask(i) & 0x1F]));
        frameBuf.putAttribute(ushort(i), color);
    }
}

void TFrame::draw() {
    auto* win = dynamic_cast<TWindow*>(owner);
    uchar flags = win ? win->flags : 0;
    TAttrPair cFrame, cTitle;
    int f;
    // The state picks the colours and f, the initFrame group offset: 0 for dragging or inactive, 9
    // for active.
    if (state & sfDragging) {
        cFrame = getColor(0x0505);
        cTitle = getColor(0x0005);
        f = 0;
    } else if (!(state & sfActive)) {
        cFrame = getColor(0x0101);
        cTitle = getColor(0x0002);
        f = 0;
    } else {
        cFrame = getColor(0x0503);
        cTitle = getColor(0x0004);
        f = 9;
    }
    int width = size.x;
    // l is the room left for the title. Width 40 with a close box and number 3 gives 40 - 10 - 6 -
    // 4 = 20.
    int l = width - 10;
    if (flags & (wfClose | wfZoom))
        l -= 6;
    // The buffer is made at least size.x cells long, so a wide frame is not clipped.
    TDrawBuffer b(size.x);
    frameLine(b, 0, f, cFrame.lo);
    // Only numbers 0..9 are drawn, as one digit; the number sits further left when a zoom icon
    // takes the right end.
    if (win && win->number != wnNoNumber && win->number < 10) {
        l -= 4;
        int i = (flags & wfZoom) ? 7 : 3;
        if (width - i >= 0)
            b.putChar(ushort(width - i), uchar(win->number + '0'));
    }
    if (win) {
        if (const char* title = win->getTitle(short(l))) {
            // The title is cut to width - 10 and centred with a space each side. Width 40 with
            // "Edit" puts spaces at 17 and 22.
            int tl = std::max(0, std::min(int(std::strlen(title)), width - 10));
            int i = (width - tl) >> 1;
            if (i >= 1) {
                b.putChar(ushort(i - 1), ' ');
                b.moveBuf(ushort(i), title, cTitle.lo, ushort(tl));
                b.putChar(ushort(i + tl), ' ');
            }
        }
    }
    if (state & sfActive) {
        if (flags & wfClose)
            b.moveCStr(2, closeIcon, cFrame);
        if (flags & wfZoom) {
            TPoint minSize, maxSize;
            owner->sizeLimits(minSize, maxSize);
            // The unzoom icon is shown when the window is already at its maximum size.
            b.moveCStr(ushort(std::max(0, width - 5)), owner->size == maxSize ? unZoomIcon : zoomIcon, cFrame);
        }
    }
    writeLine(0, 0, size.x, 1, b);
    // Inner rows use group f + 3 and the bottom row f + 6; the bottom row is drawn only when the
    // frame is taller than one row.
    for (int i = 1; i <= size.y - 2; ++i) {
        frameLine(b, i, f + 3, cFrame.lo);
        writeLine(0, i, size.x, 1, b);
    }
    if (size.y > 1) {
        frameLine(b, size.y - 1, f + 6, cFrame.lo);
        if ((state & sfActive) && (flags & wfGrow))
            b.moveCStr(ushort(std::max(0, width - 2)), dragIcon, cFrame);
        writeLine(0, size.y - 1, size.x, 1, b);
    }
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
    // A window is dragged within its owner's extent, or its own when it has no owner.
    TRect limits = owner->owner ? owner->owner->getExtent() : owner->getExtent();
    TPoint min, max;
    owner->sizeLimits(min, max);
    owner->dragView(event, owner->dragMode | mode, limits, min, max);
    clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    auto* win = dynamic_cast<TWindow*>(owner);
    if (event.what != evMouseDown || !win)
        return;
    TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.y == 0) {
        // The close box covers columns 2..4 of the top row and fires only if the button is
        // released over it.
        if ((win->flags & wfClose) && (state & sfActive) && mouse.x >= 2 && mouse.x <= 4) {
            // The close box acts when the button is released over it.
            while (mouseEvent(event, evMouseMove))
                ;
            mouse = makeLocal(event.mouse.where);
            if (mouse.y == 0 && mouse.x >= 2 && mouse.x <= 4) {
                event.what = evCommand;
                event.message.command = cmClose;
                event.message.infoPtr = win;
                putEvent(event);
            }
            clearEvent(event);
        } else if ((win->flags & wfZoom) && (state & sfActive) &&
                   ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) ||
                    (event.mouse.eventFlags & meDoubleClick))) {
            event.what = evCommand;
            event.message.command = cmZoom;
            event.message.infoPtr = win;
            putEvent(event);
            clearEvent(event);
        } else if (win->flags & wfMove)
            dragWindow(event, dmDragMove);
    } else if ((state & sfActive) && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 && (win->flags & wfGrow))
        dragWindow(event, dmDragGrow);
}

void TFrame::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // Colours and icons depend on these states, so a change redraws the frame.
    if (aState & (sfActive | sfDragging))
        drawView();
}
