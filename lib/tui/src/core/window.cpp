// TWindow: a framed, movable, closable group.
#include "tui/frame.h"
#include "tui/streams.h"
#include "tui/util.h"
#include "tui/window.h"

const char* const TWindow::name = "TWindow";

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(newStr(aTitle)) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // initFrame can return nullptr for a window without a frame, and then nothing is inserted.
    if ((frame = initFrame(getExtent())) != nullptr)
        insert(frame);
}

TWindow::~TWindow() { delete[] title; }

void TWindow::shutDown() {
    // The frame pointer is cleared before the group disposes of its subviews, the frame among
    // them.
    frame = nullptr;
    TGroup::shutDown();
}

void TWindow::close() {
    // valid can refuse the close.
    if (valid(cmClose))
        destroy(this);
}

TPalette& TWindow::getPalette() const {
    static TPalette blue(cpBlueWindow, sizeof(cpBlueWindow) - 1);
    static TPalette cyan(cpCyanWindow, sizeof(cpCyanWindow) - 1);
    static TPalette gray(cpGrayWindow, sizeof(cpGrayWindow) - 1);
    // Any palette value other than cyan or gray gives the blue palette.
    switch (palette) {
    case wpCyanWindow:
        return cyan;
    case wpGrayWindow:
        return gray;
    default:
        return blue;
    }
}

const char* TWindow::getTitle(short) { return title; }

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmResize:
            if (flags & (wfMove | wfGrow)) {
                // Dragging is kept inside the owner's extent, or the window's own without an
                // owner.
                TRect limits = owner ? owner->getExtent() : getExtent();
                TPoint min, max;
                sizeLimits(min, max);
                dragView(event, dragMode | (flags & (wfMove | wfGrow)), limits, min, max);
                clearEvent(event);
            }
            break;
        case cmClose:
            // Only a close sent to all windows or to this one is taken; the event is cleared
            // before close because close may destroy the window.
            if ((flags & wfClose) && (!event.message.infoPtr || event.message.infoPtr == this)) {
                clearEvent(event);
                if (!(state & sfModal))
                    close();   // may dispose of this window
                else {
                    // A modal window is not closed here; it puts back a cmCancel command instead.
                    event.what = evCommand;
                    event.message.command = cmCancel;
                    putEvent(event);
                    clearEvent(event);
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && (!event.message.infoPtr || event.message.infoPtr == this)) {
                zoom();
                clearEvent(event);
            }
            break;
        }
    } else if (event.what == evKeyDown) {
        // Tab and Shift+Tab move the focus among the window's views.
        switch (event.keyDown.keyCode) {
        case kbTab:
            focusNext(False);
            clearEvent(event);
            break;
        case kbShiftTab:
            focusNext(True);
            clearEvent(event);
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && (options & ofSelectable)) {
        // A broadcast for this window's number selects it, if it can be selected.
        select();
        clearEvent(event);
    }
}

TFrame* TWindow::initFrame(TRect r) { return new TFrame(r); }

void TWindow::setState(ushort aState, Boolean enable) {
    TGroup::setState(aState, enable);
    // Selecting makes the window and its frame active and enables the window commands its flags
    // allow; deselecting undoes both.
    if (aState & sfSelected) {
        setState(sfActive, enable);
        if (frame)
            frame->setState(sfActive, enable);
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if (flags & (wfGrow | wfMove))
            windowCommands += cmResize;
        if (flags & wfClose)
            windowCommands += cmClose;
        if (flags & wfZoom)
            windowCommands += cmZoom;
        if (enable)
            enableCommands(windowCommands);
        else
            disableCommands(windowCommands);
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    // The minimum is always minWinSize; the maximum comes from TView.
    min = minWinSize;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Zooming switches between the maximum size at (0,0) and the bounds saved before the last
    // zoom.
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else
        locate(zoomRect);
}

void* TWindow::read(ipstream& is) {
    TGroup::read(is);
    is >> flags >> zoomRect >> number >> palette;
    delete[] title;
    title = is.readString();
    return this;
}

void TWindow::write(opstream& os) {
    TGroup::write(os);
    os << flags << zoomRect << number << palette;
    os.writeString(title);
}
