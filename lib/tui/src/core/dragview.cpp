// Moving and resizing a view with the mouse or the keyboard.
#include <algorithm>
#include <exception>
#include "tui/group.h"
#include "tui/view.h"

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode) {
    // Size is clamped to minSize..maxSize before the position is clamped, because the position
    // bounds depend on the size.
    s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
    s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
    // Keeps at least one column and one row inside limits: with limits 0..80 and width 20, p.x
    // ranges from -19 to 79. The dmLimit flags below tighten this so a whole edge stays inside.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX)
        p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY)
        p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX)
        p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY)
        p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    locate(r);
}

// Arrow keys move the view; with Shift they change its size.
void TView::change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState) {
    // A plain arrow moves the view when dmDragMove is set; Shift plus an arrow resizes it when
    // dmDragGrow is set.
    if ((mode & dmDragMove) && !(ctrlState & kbShift))
        p += delta;
    else if ((mode & dmDragGrow) && (ctrlState & kbShift))
        s += delta;
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    // The dragging state is taken back whatever leaves the loop.
    struct Dragging {
        TView* v;
        explicit Dragging(TView* view) : v(view) { v->setState(sfDragging, True); }
        // The destructor may throw. While an exception is already unwinding, it only clears the
        // bit instead of calling setState, because a second exception would end the program.
        ~Dragging() noexcept(false) {
            if (std::uncaught_exceptions())
                v->state &= ~sfDragging;
            else
                v->setState(sfDragging, False);
        }
    } dragging(this);

    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            // The offset keeps the grabbed point under the pointer; the loop follows each mouse
            // move until mouseEvent returns false.
            TPoint offset = origin - event.mouse.where;
            do {
                event.mouse.where += offset;
                moveGrow(event.mouse.where, size, limits, minSize, maxSize, mode);
                event.mouse.where -= offset;
            } while (mouseEvent(event, evMouseMove));
        } else {
            // Here where + offset is the new size: size 20 grabbed at 19 gives offset 1, and
            // moving to 25 gives size 26.
            TPoint offset = size - event.mouse.where;
            do {
                event.mouse.where += offset;
                moveGrow(origin, event.mouse.where, limits, minSize, maxSize, mode);
                event.mouse.where -= offset;
            } while (mouseEvent(event, evMouseMove));
        }
        return;
    }

    // Esc puts the view back as it was, with the size it was given.
    TRect saveBounds = getBounds();
    // Saved with the bounds because locate alone would leave the given and scaled sizes as the
    // drag left them.
    const TPoint saveGiven = givenSize, saveScaledOwner = scaledOwner;
    const TRect saveScaledFrom = scaledFrom;
    do {
        TPoint p = origin, s = size;
        keyEvent(event);
        ushort ctrl = event.keyDown.controlKeyState;
        switch (event.keyDown.keyCode & 0xFF00) {
        case kbLeft:
            change(mode, TPoint{-1, 0}, p, s, ctrl);
            break;
        case kbRight:
            change(mode, TPoint{1, 0}, p, s, ctrl);
            break;
        case kbUp:
            change(mode, TPoint{0, -1}, p, s, ctrl);
            break;
        case kbDown:
            change(mode, TPoint{0, 1}, p, s, ctrl);
            break;
        case kbCtrlLeft:
            change(mode, TPoint{-8, 0}, p, s, ctrl);
            break;
        case kbCtrlRight:
            change(mode, TPoint{8, 0}, p, s, ctrl);
            break;
        // Home, End, PgUp and PgDn put the view against an edge of limits; moveGrow then applies
        // the mode's limits.
        case kbHome:
            p.x = limits.a.x;
            break;
        case kbEnd:
            p.x = limits.b.x - s.x;
            break;
        case kbPgUp:
            p.y = limits.a.y;
            break;
        case kbPgDn:
            p.y = limits.b.y - s.y;
            break;
        }
        // Every key, including the closing Esc or Enter, passes through moveGrow.
        moveGrow(p, s, limits, minSize, maxSize, mode);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    if (event.keyDown.keyCode == kbEsc) {
        locate(saveBounds);
        givenSize = saveGiven;
        scaledFrom = saveScaledFrom;
        scaledOwner = saveScaledOwner;
    }
}
