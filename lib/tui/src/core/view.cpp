// TView: geometry, state, focus, events and the command set.
#include <climits>
#include "tui/group.h"
#include "tui/streams.h"
#include "tui/view.h"
#include "internal.h"

#include <win32/clean_up.h>

const char* const TView::name = "TView";
TView* TView::TheTopView = nullptr;
Boolean TView::commandSetChanged = False;
Boolean TView::showMarkers = False;
// Attribute that mapColor returns for an index of zero or one beyond a palette's length.
TColorAttr TView::errorAttr = 0xCF;

// Every command from 0 to 255 starts enabled except the five window commands, which TWindow
// enables while a window is selected.
TCommandSet initialCommands() {
    TCommandSet s;
    for (int i = 0; i < 256; ++i)
        s.enableCmd(i);
    s.disableCmd(cmZoom);
    s.disableCmd(cmClose);
    s.disableCmd(cmResize);
    s.disableCmd(cmNext);
    s.disableCmd(cmPrev);
    return s;
}

TCommandSet TView::curCommandSet = initialCommands();

TView::TView(const TRect& bounds) { setBounds(bounds); }

TView::~TView() = default;

void TView::shutDown() {
    // Hiding first redraws the area behind while the view is still linked to its owner; only then
    // is it unlinked.
    hide();
    if (owner)
        owner->remove(this);
    TObject::shutDown();
}

// Geometry.

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min.x = min.y = 0;
    // The owner's size caps the view unless gfFixed is set or there is no owner, in which case the
    // size is unbounded.
    if (!(growMode & gfFixed) && owner)
        max = owner->size;
    else
        max.x = max.y = INT_MAX;
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

// Result is in the view's own coordinates. Example: origin (5,2), size (10,3) and owner clip
// (0,0,8,4) give bounds (5,2,15,5), intersected (5,2,8,4), moved (0,0,3,2).
TRect TView::getClipRect() const {
    TRect clip = getBounds();
    if (owner)
        clip.intersect(owner->clip);
    clip.move(-origin.x, -origin.y);
    return clip;
}

Boolean TView::mouseInView(TPoint mouse) {
    mouse = makeLocal(mouse);
    return getExtent().contains(mouse);
}

Boolean TView::containsMouse(TEvent& event) {
    return (state & sfVisible) != 0 && mouseInView(event.mouse.where);
}

static int range(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Only the size is clamped to sizeLimits, not the origin, and bounds is changed in place for the
// caller. The area behind is redrawn only when the bounds really change.
void TView::locate(TRect& bounds) {
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + range(bounds.b.x - bounds.a.x, min.x, max.x);
    bounds.b.y = bounds.a.y + range(bounds.b.y - bounds.a.y, min.y, max.y);
    TRect r = getBounds();
    if (bounds != r) {
        changeBounds(bounds);
        if (owner && (state & sfVisible)) {
            if (state & sfShadow) {
                // The old and new rectangles are joined and widened by the shadow, so the cells
                // the view leaves and both shadows are drawn again.
                r.Union(bounds);
                r.b += shadowSize;
            }
            drawUnderRect(r, nullptr);
        }
    }
}

void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = grownBounds(delta);
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + range(bounds.b.x - bounds.a.x, min.x, max.x);
    bounds.b.y = bounds.a.y + range(bounds.b.y - bounds.a.y, min.y, max.y);
}

// Starts from origin plus givenSize, the size last asked for, not the clamped size. In relative
// mode each chosen edge is scaled by the owner's new size over its old one, with rounding;
// otherwise delta is added.
TRect TView::grownBounds(TPoint delta) const {
    TRect bounds(origin, origin + givenSize);
    TRect from = bounds;
    TPoint fromOwner = owner->size - delta;
    // When set, scaledFrom and scaledOwner keep the base of a run of relative resizes, so each
    // step scales from it and rounding does not pile up.
    if (scaledOwner.x != 0 || scaledOwner.y != 0) {
        from = scaledFrom;
        fromOwner = scaledOwner;
    }
    auto grow = [this](int& i, int given, int s, int was, int d) {
        if (growMode & gfGrowRel) {
            if (was != 0)
                i = (given * s + (was >> 1)) / was;
        } else
            i += d;
    };
    const TPoint s = owner->size;
    if (growMode & gfGrowLoX)
        grow(bounds.a.x, from.a.x, s.x, fromOwner.x, delta.x);
    if (growMode & gfGrowHiX)
        grow(bounds.b.x, from.b.x, s.x, fromOwner.x, delta.x);
    if (growMode & gfGrowLoY)
        grow(bounds.a.y, from.a.y, s.y, fromOwner.y, delta.y);
    if (growMode & gfGrowHiY)
        grow(bounds.b.y, from.b.y, s.y, fromOwner.y, delta.y);
    return bounds;
}

// r is the clamped result and wanted the unclamped one; the scaled base is taken from the first
// resize of a run.
void TView::resizeWithOwner(TPoint delta) {
    TRect r;
    calcBounds(r, delta);
    const TRect wanted = grownBounds(delta);
    if (scaledOwner.x == 0 && scaledOwner.y == 0) {
        scaledFrom = TRect(origin, origin + givenSize);
        scaledOwner = owner->size - delta;
    }
    const TRect from = scaledFrom;
    const TPoint fromOwner = scaledOwner;
    // changeBounds goes through setBounds, which clears scaledOwner and may rewrite givenSize, so
    // both are put back afterwards.
    changeBounds(r);
    // givenSize becomes the unclamped size, so a later larger owner can give the view back the
    // size it lost.
    givenSize = wanted.b - wanted.a;
    scaledFrom = from;
    scaledOwner = fromOwner;
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

void TView::growTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

// A new size is a size given; a move keeps the size given before, also
// while the owner's limits cut the view below it.
void TView::setBounds(const TRect& bounds) {
    const TPoint s = bounds.b - bounds.a;
    if (s != size)
        givenSize = s;
    // Clearing scaledOwner ends any run of relative resizes; resizeWithOwner restores it after its
    // own call.
    scaledOwner = TPoint{0, 0};
    origin = bounds.a;
    size = s;
}

TPoint TView::makeGlobal(TPoint source) {
    // The origin of every view in the chain, the root's included, is added.
    for (TView* v = this; v; v = v->owner)
        source += v->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) {
    for (TView* v = this; v; v = v->owner)
        source -= v->origin;
    return source;
}

ushort TView::getHelpCtx() { return (state & sfDragging) ? hcDragging : helpCtx; }

Boolean TView::valid(ushort) { return True; }

// Visibility.

void TView::hide() {
    if (state & sfVisible)
        setState(sfVisible, False);
}

void TView::show() {
    if (!(state & sfVisible))
        setState(sfVisible, True);
}

void TView::drawHide(TView* lastView) {
    // The view is redrawn under its own area, and its shadow if it has one, by the views behind
    // it.
    drawCursor();
    drawUnderView(Boolean((state & sfShadow) != 0), lastView);
}

void TView::drawShow(TView* lastView) {
    drawView();
    if (state & sfShadow)
        drawUnderView(True, lastView);
}

void TView::drawUnderRect(TRect& r, TView* lastView) {
    if (!owner)
        return;
    // The views behind this one are drawn again inside r only; the owner's
    // clip is put back whatever happens while they draw.
    struct ClipRestore {
        TGroup* g;
        // On exit the owner's clip is set to its full extent, not to the value it had before.
        ~ClipRestore() { g->clip = g->getExtent(); }
    } restore{owner};
    owner->clip.intersect(r);
    // Only the views behind this one, from nextView up to lastView, are drawn.
    owner->drawSubViews(nextView(), lastView);
}

void TView::drawUnderView(Boolean doShadow, TView* lastView) {
    TRect r = getBounds();
    if (doShadow)
        r.b += shadowSize;
    drawUnderRect(r, lastView);
}

// Data.

ushort TView::dataSize() { return 0; }
void TView::getData(void*) {}
void TView::setData(void*) {}
void TView::awaken() {}

// Cursor.

void TView::blockCursor() { setState(sfCursorIns, True); }
void TView::normalCursor() { setState(sfCursorIns, False); }
void TView::showCursor() { setState(sfCursorVis, True); }
void TView::hideCursor() { setState(sfCursorVis, False); }

void TView::setCursor(int x, int y) {
    cursor.x = x;
    cursor.y = y;
    drawCursor();
}

void TView::resetCursor() { updateHardwareCursor(this); }

void TView::drawCursor() {
    if (state & sfFocused)
        resetCursor();
}

// Events.

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    // infoPtr names the view that took the event, which message returns to its caller.
    event.message.infoPtr = this;
}

// Takes the next event and puts it back, so nothing is lost by asking.
Boolean TView::eventAvail() {
    TEvent event;
    getEvent(event);
    if (event.what != evNothing)
        putEvent(event);
    return event.what != evNothing;
}

void TView::getEvent(TEvent& event) {
    if (owner)
        owner->getEvent(event);
    else
        event.what = evNothing;
}

void TView::handleEvent(TEvent& event) {
    // A mouse press on an enabled, unselected, selectable view focuses it; the press reaches
    // further handling only if focusing succeeds and ofFirstClick is set.
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable))
        if (!focus() || !(options & ofFirstClick))
            clearEvent(event);
}

void TView::putEvent(TEvent& event) {
    if (owner)
        owner->putEvent(event);
}

void TView::eventError(TEvent& event) {
    if (owner)
        owner->eventError(event);
}

void TView::keyEvent(TEvent& event) {
    // Events other than key presses are taken and dropped until a key arrives.
    do
        getEvent(event);
    while (event.what != evKeyDown);
}

Boolean TView::mouseEvent(TEvent& event, ushort mask) {
    do
        getEvent(event);
    while (!(event.what & (mask | evMouseUp)));
    // Waits for an event in mask or a mouse release; False means the button went up.
    return event.what != evMouseUp;
}

// The command set.

Boolean TView::commandEnabled(ushort command) { return command > 255 || curCommandSet.has(command); }

void TView::disableCommands(TCommandSet& commands) {
    // The change flag is raised only when at least one of the commands was enabled.
    if (!(curCommandSet & commands).isEmpty())
        commandSetChanged = True;
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) {
    // The change flag is raised only when at least one of the commands was disabled.
    if ((curCommandSet & commands) != commands)
        commandSetChanged = True;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
    if (curCommandSet.has(command))
        commandSetChanged = True;
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    // Commands above 255 count as enabled already, so they never raise the flag.
    if (command < 256 && !curCommandSet.has(command))
        commandSetChanged = True;
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::setCommands(TCommandSet& commands) {
    if (curCommandSet != commands)
        commandSetChanged = True;
    curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, Boolean enable) {
    if (enable)
        enableCommands(commands);
    else
        disableCommands(commands);
}

void TView::endModal(ushort command) {
    TView* top = TopView();
    // The request goes to the modal top view; when that is this view, nothing happens here.
    if (top && top != this)
        top->endModal(command);
}

ushort TView::execute() { return cmCancel; }

// Colours.

TAttrPair TView::getColor(ushort color) {
    TAttrPair pair;
    // The high byte is mapped only when it is not zero; otherwise pair.hi keeps its default.
    if (color >> 8)
        pair.hi = mapColor(uchar(color >> 8));
    pair.lo = mapColor(uchar(color & 0xFF));
    return pair;
}

TPalette& TView::getPalette() const {
    // A palette of length 0, which mapColor passes over unchanged.
    static TPalette palette("", 0);
    return palette;
}

// Every attribute of this framework is a BIOS attribute already, so the
// result needs no reduction to a BIOS byte (which would give 0x5F for a
// colour without a BIOS form).
TColorAttr TView::mapColor(uchar index) {
    if (index == 0)
        return errorAttr;
    // The index is mapped through each palette from this view up its owners; p[0] holds a
    // palette's length. Example: this view's p[3] = 9 and the owner's p[9] = 0x1F give 0x1F.
    for (TView* cur = this; cur; cur = cur->owner) {
        TPalette& p = cur->getPalette();
        if (p[0] != 0) {
            if (index > p[0])
                return errorAttr;
            index = p[index];
            if (index == 0)
                return errorAttr;
        }
    }
    return index;
}

// State, selection and focus.

Boolean TView::getState(ushort aState) const { return (state & aState) == aState; }

void TView::select() {
    if (!(options & ofSelectable))
        return;
    // A top-select view is brought to the front, and putInFrontOf then resets the owner's current
    // view.
    if (options & ofTopSelect)
        makeFirst();
    else if (owner)
        owner->setCurrent(this, normalSelect);
}

void TView::setState(ushort aState, Boolean enable) {
    // The bits change even without an owner; the drawing and messages below happen only with one.
    if (enable)
        state |= aState;
    else
        state &= ~aState;
    if (!owner)
        return;
    switch (aState) {
    case sfVisible:
        // A shown or hidden view is exposed exactly when its owner is.
        if (owner->state & sfExposed)
            setState(sfExposed, enable);
        // The owner's current view follows even when drawing throws.
        win32::withCleanUp(
            [&] {
                if (enable)
                    drawShow(nullptr);
                else
                    drawHide(nullptr);
            },
            [&] {
                if (options & ofSelectable)
                    owner->resetCurrent();
            });
        break;
    case sfCursorVis:
    case sfCursorIns:
        drawCursor();
        break;
    case sfShadow:
        drawUnderView(True, nullptr);
        break;
    case sfFocused:
        resetCursor();
        // The owner learns of the focus change through a broadcast that names this view.
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    }
}

Boolean TView::focus() {
    Boolean result = True;
    // Selected or modal views, and views without owner, return True at once. Otherwise the owner
    // is focused first, up the chain.
    if (!(state & (sfSelected | sfModal)) && owner) {
        result = owner->focus();
        if (result) {
            TView* cur = owner->current;
            // A current view with ofValidate must accept valid(cmReleasedFocus) before the focus
            // can leave it.
            if (!cur || !(cur->options & ofValidate) || cur->valid(cmReleasedFocus))
                select();
            else
                return False;
        }
    }
    return result;
}

// The ring.

TView* TView::nextView() { return (owner && this == owner->last) ? nullptr : next; }

TView* TView::prevView() { return (owner && this == owner->first()) ? nullptr : prev(); }

TView* TView::prev() {
    // Walks the whole ring to find the view whose next is this one; a view with no next returns
    // itself.
    TView* p = this;
    while (p->next && p->next != this)
        p = p->next;
    return p;
}

void TView::makeFirst() {
    if (owner)
        putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* target) {
    if (!owner || target == this || target == nextView() || (target && target->owner != owner))
        return;
    // Views that are not shown are only relinked, with no drawing.
    if (!(state & sfVisible)) {
        owner->removeView(this);
        owner->insertView(this, target);
        return;
    }
    // If walking back from target reaches this view, target is in front and the view moves
    // forward: it is drawn over the views it now covers. Otherwise it moves back and the views
    // between are drawn over its area first.
    TView* lastView = nextView();
    TView* p = target;
    while (p && p != this)
        p = p->nextView();
    if (!p)
        lastView = target;
    // While it is relinked the view is marked hidden, so drawing leaves it out.
    state &= ~sfVisible;
    if (lastView == target)
        drawHide(lastView);
    owner->removeView(this);
    owner->insertView(this, target);
    state |= sfVisible;
    if (lastView != target)
        drawShow(lastView);
    if (options & ofSelectable)
        owner->resetCurrent();
}

TView* TView::TopView() {
    // A set TheTopView wins; otherwise the nearest modal view up the owner chain, or nullptr if
    // none is modal.
    if (TheTopView)
        return TheTopView;
    TView* p = this;
    while (p && !(p->state & sfModal))
        p = p->owner;
    return p;
}

// Streaming.

void* TView::read(ipstream& is) {
    is >> origin >> size >> cursor >> growMode >> dragMode >> helpCtx >> state >> options >> eventMask;
    // Only size is streamed, so the size asked for starts equal to it; fields are read in the
    // order write puts them.
    givenSize = size;
    return this;
}

void TView::write(opstream& os) {
    // Field order must stay the same as in read.
    os << origin << size << cursor << growMode << dragMode << helpCtx << state << options << eventMask;
}

// Delivers the event at once and returns the infoPtr the handler left if it took the event
// (clearEvent puts itself there), otherwise nullptr; a null receiver gives nullptr.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
    if (!receiver)
        return nullptr;
    TEvent event{};
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}
