// TGroup: the subview ring, insertion, selection, focus and event dispatch.
#include "internal.h"
#include "tui/group.h"
#include "tui/streams.h"

#include <win32/clean_up.h>

const char* const TGroup::name = "TGroup";

using Lock = TGroupLock;

// A group starts selectable and buffered, so its lock() counts and drawing is held back; clip
// covers the whole extent.
TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    // With every bit set, any event kind passes the eventMask test in dispatch() when the owner
    // hands this group an event.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() = default;

void TGroup::shutDown() {
    // Off the screen first, so that the subviews go without drawing.
    hide();
    // The first pass walks from last back through prev() and hides every subview, ending with p
    // back at last.
    TView* p = last;
    if (p) {
        do {
            p->hide();
            p = p->prev();
        } while (p != last);
        // The loop ends only when last becomes null, so it relies on each destroy() taking its
        // view out of this ring; t is read first because p is gone afterwards.
        do {
            TView* t = p->prev();
            destroy(p);
            p = t;
        } while (last);
    }
    current = nullptr;
    TView::shutDown();
}

// Modal execution.

ushort TGroup::execView(TView* p) {
    // A null view returns cmCancel before any state is saved or changed.
    if (!p)
        return cmCancel;
    ushort saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    getCommands(saveCommands);
    // Records whether execView linked p in itself, so restore only removes a view it added; a view
    // that already had an owner stays where it was.
    bool inserted = false;

    auto restore = [&] {
        if (inserted && p->owner == this)
            remove(p);
        // leaveSelect deselects p but only refocuses saveCurrent; enterSelect below never
        // deselected it, so it is still selected.
        setCurrent(saveCurrent, leaveSelect);
        p->setState(sfModal, False);
        p->options = saveOptions;
        TheTopView = saveTopView;
        setCommands(saveCommands);
    };

    TheTopView = p;
    // Cleared only for the modal run and put back from saveOptions; remove() relies on a modal
    // current view not being selectable.
    p->options &= ~ofSelectable;
    return win32::withCleanUp(
        [&] {
            p->setState(sfModal, True);
            // p becomes current before it is inserted, so an unowned view is current while it is
            // not yet in the ring.
            setCurrent(p, enterSelect);
            if (!saveOwner) {
                insert(p);
                inserted = true;
            }
            return p->execute();
        },
        restore);
}

ushort execViewAndDestroy(TGroup* owner, TView* view) {
    // The view is destroyed in the clean-up after execView, whatever command it returned.
    return win32::withCleanUp([&] { return owner->execView(view); }, [&] { TObject::destroy(view); });
}

// The inner loop handles events until endModal() sets endState. The outer loop starts over when
// valid() refuses that command. Any event still set after handleEvent goes to eventError.
ushort TGroup::execute() {
    do {
        endState = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            if (e.what != evNothing)
                eventError(e);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

void TGroup::endModal(ushort command) {
    // Only a modal group keeps the command; any other group passes it to TView::endModal.
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}

void TGroup::eventError(TEvent& event) {
    // Errors climb the owner chain; a group without an owner drops them.
    if (owner)
        owner->eventError(event);
}

// The ring.

TView* TGroup::first() { return last ? last->next : nullptr; }

// Going before first() makes p the new first (the front), with last unchanged; in an empty ring
// first() is null, so p becomes last.
void TGroup::insert(TView* p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView* p, TView* target) {
    // A null view, a view that already has an owner, or a target owned by another group is ignored
    // without a word.
    if (!p || p->owner || (target && target->owner != this))
        return;
    // Integer centring: a group 81 wide with a view 20 wide gives origin.x 30.
    if (p->options & ofCenterX)
        p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY)
        p->origin.y = (size.y - p->size.y) / 2;
    // p is linked while hidden, then shown again only if it was visible and activated only if it
    // was active.
    ushort saveState = p->state;
    p->hide();
    insertView(p, target);
    if (saveState & sfVisible)
        p->show();
    if (saveState & sfActive)
        p->setState(sfActive, True);
}

// This only links the view, with no checks and no drawing. With a target, p goes just before it.
// Without one, p follows last and becomes the new last; alone, it points to itself.
void TGroup::insertView(TView* p, TView* target) {
    p->owner = this;
    if (target) {
        target = target->prev();
        p->next = target->next;
        target->next = p;
    } else {
        if (!last)
            p->next = p;
        else {
            p->next = last->next;
            last->next = p;
        }
        last = p;
    }
}

void TGroup::remove(TView* p) {
    if (!p || p->owner != this)
        return;
    ushort saveState = p->state;
    p->hide();
    removeView(p);
    // Cleared after unlinking so current never names a view outside the ring.
    if (current == p) {
        // A current view that is not selectable (a modal one) stays current
        // through hide(); it must not outlive its place in the ring.
        current = nullptr;
        p->state &= ~(sfSelected | sfFocused);
    }
    p->owner = nullptr;
    p->next = nullptr;
    if (saveState & sfVisible)
        p->show();
}

void TGroup::removeView(TView* p) {
    if (!last)
        return;
    // Walks from last to find the view before p; arriving back at last means p is not here, and
    // nothing changes. Removing the only view (p->next == p) empties the ring, and removing last
    // makes its predecessor last.
    TView* s = last;
    while (s->next != p) {
        if (s->next == last)
            return;
        s = s->next;
    }
    s->next = p->next;
    if (p == last)
        last = (p == p->next) ? nullptr : s;
}

// Index 0 and n both give last, and 1 gives first. There is no bound: larger indexes wrap around
// the ring, and negative ones give last.
TView* TGroup::at(int index) {
    TView* p = last;
    if (!p)
        return nullptr;
    while (index-- > 0)
        p = p->next;
    return p;
}

// Counts steps from last, so with 3 views first is 1 and last is 3, matching at(). Returns 0 for a
// null view, an empty ring or a view that is not here.
int TGroup::indexOf(TView* p) {
    if (!last || !p)
        return 0;
    int index = 0;
    TView* t = last;
    do {
        ++index;
        t = t->next;
    } while (t != p && t != last);
    return t == p ? index : 0;
}

TView* TGroup::firstThat(Boolean (*func)(TView*, void*), void* args) {
    TView* t = last;
    if (!t)
        return nullptr;
    // Tests front to back, from first to last, and returns the first view that matches.
    do {
        t = t->next;
        if (func(t, args))
            return t;
    } while (t != last);
    return nullptr;
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
    // term is fixed before the walk, so the loop ends after the view that was last at the start.
    TView* term = last;
    TView* t = last;
    if (!t)
        return;
    // The next view is taken before the call, so a view may remove itself.
    TView* nextOne = t->next;
    do {
        t = nextOne;
        nextOne = t->next;
        func(t, args);
    } while (t != term);
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
    if (!last)
        return nullptr;
    // Unlike firstThat, this tests last first and then first onwards. Every bit of both masks must
    // be set; zero masks match last.
    TView* t = last;
    while (true) {
        if ((t->state & aState) == aState && (t->options & aOptions) == aOptions)
            return t;
        t = t->next;
        if (t == last)
            return nullptr;
    }
}

// Selection and focus.

void TGroup::resetCurrent() { setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect); }

void TGroup::focusView(TView* p, Boolean enable) {
    // Focus reaches a subview only when this group itself has the focus, so focus bits pass down a
    // focused chain only.
    if ((state & sfFocused) && p)
        p->setState(sfFocused, enable);
}

void TGroup::selectView(TView* p, Boolean enable) {
    if (p)
        p->setState(sfSelected, enable);
}

void TGroup::setCurrent(TView* p, selectMode mode) {
    if (current == p)
        return;
    // The lock holds drawing until both views have changed state, so a buffered group draws once.
    Lock lock(this);
    focusView(current, False);
    if (mode != enterSelect)
        selectView(current, False);
    if (mode != leaveSelect)
        selectView(p, True);
    focusView(p, True);
    current = p;
}

// Steps forwards (next) or backwards (prev) to the nearest view that is visible, not disabled and
// selectable. Coming back round to current means no other view fits, and null is returned.
TView* TGroup::findNext(Boolean forwards) {
    if (!current)
        return nullptr;
    TView* p = current;
    do {
        p = forwards ? p->next : p->prev();
    } while (!(((p->state & (sfVisible | sfDisabled)) == sfVisible) && (p->options & ofSelectable)) &&
             p != current);
    return p != current ? p : nullptr;
}

void TGroup::selectNext(Boolean forwards) {
    if (TView* p = findNext(forwards))
        p->select();
}

Boolean TGroup::focusNext(Boolean forwards) {
    TView* p = findNext(forwards);
    // With no other view to move to, the move counts as done (True).
    return p ? p->focus() : True;
}

void TGroup::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // Active and dragging go to every subview under one lock. Focus goes only to current. Exposure
    // goes only to visible subviews.
    if (aState & (sfActive | sfDragging)) {
        Lock lock(this);
        struct Args {
            ushort st;
            Boolean en;
        } args{aState, enable};
        forEach([](TView* v, void* a) {
            auto* s = static_cast<Args*>(a);
            v->setState(s->st, s->en);
        }, &args);
    }
    if ((aState & sfFocused) && current)
        current->setState(sfFocused, enable);
    if (aState & sfExposed) {
        forEach([](TView* v, void* a) {
            if (v->state & sfVisible)
                v->setState(sfExposed, *static_cast<Boolean*>(a));
        }, &enable);
    }
}

// Events.

namespace {

// Gives the event to p when p takes it in the group's current phase. Returns
// false once the event is cleared: then nothing of the group may be touched
// any more (the handler may have disposed of it).
bool dispatch(TGroup* g, TView* p, TEvent& event) {
    // A missing view takes nothing, and the caller goes on.
    if (!p)
        return true;
    // A disabled view misses positional and focused events but still gets the rest, such as
    // broadcasts.
    if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents)))
        return true;
    // In pre-processing and post-processing only views that opted in take part; the focused phase
    // lets every view through.
    if (g->phase == TView::phPreProcess && !(p->options & ofPreProcess))
        return true;
    if (g->phase == TView::phPostProcess && !(p->options & ofPostProcess))
        return true;
    if (event.what & p->eventMask)
        p->handleEvent(event);
    return event.what != evNothing;
}

// Each view, front to back, until the event is cleared.
bool dispatchAll(TGroup* g, TEvent& event) {
    TView* term = g->last;
    TView* t = term;
    if (!t)
        return true;
    TView* nextOne = t->next;
    do {
        t = nextOne;
        nextOne = t->next;
        if (!dispatch(g, t, event))
            return false;
    } while (t != term);
    return true;
}

Boolean hasMouse(TView* p, void* event) {
    return (p->state & sfVisible) && p->mouseInView(static_cast<TEvent*>(event)->mouse.where);
}

}  // namespace

// TView::handleEvent may clear the event first. Focused events run three phases (pre-process,
// current, post-process) and stop at once when cleared. Positional events go only to the
// front-most visible view under the mouse. All others go to every view.
void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evNothing)
        return;
    if (event.what & focusedEvents) {
        phase = phPreProcess;
        if (!dispatchAll(this, event))
            return;
        phase = phFocused;
        if (!dispatch(this, current, event))
            return;
        phase = phPostProcess;
        if (!dispatchAll(this, event))
            return;
    } else {
        phase = phFocused;
        if (event.what & positionalEvents)
            dispatch(this, firstThat(hasMouse, &event), event);
        else
            dispatchAll(this, event);
    }
}

// Size, drawing, data.

void TGroup::changeBounds(const TRect& bounds) {
    // d is the change in size: going from 80x25 to 100x30 gives (20, 5). With no change in size
    // the group has only moved, so it is just drawn again.
    TPoint d{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    setBounds(bounds);
    clip = getExtent();
    Lock lock(this);
    // The lock makes the group draw once after every subview has resized.
    forEach([](TView* v, void* delta) { v->resizeWithOwner(*static_cast<TPoint*>(delta)); }, &d);
}

// The sum is taken from last back through prev(), the same order getData and setData use, so each
// view's block lies at the same offset in all three.
ushort TGroup::dataSize() {
    ushort total = 0;
    if (TView* v = last) {
        do {
            total += v->dataSize();
            v = v->prev();
        } while (v != last);
    }
    return total;
}

void TGroup::getData(void* rec) {
    if (TView* v = last) {
        size_t offset = 0;
        do {
            // With a last view of size 2 and the one before it of size 4, they get offsets 0 and
            // 2.
            v->getData(static_cast<char*>(rec) + offset);
            offset += v->dataSize();
            v = v->prev();
        } while (v != last);
    }
}

void TGroup::setData(void* rec) {
    if (TView* v = last) {
        size_t offset = 0;
        do {
            v->setData(static_cast<char*>(rec) + offset);
            offset += v->dataSize();
            v = v->prev();
        } while (v != last);
    }
}

void TGroup::draw() { redraw(); }

void TGroup::drawSubViews(TView* p, TView* bottom) {
    // Draws from p along nextView() up to, but not including, bottom; redraw passes null, so the
    // walk goes on until nextView() returns null.
    while (p != bottom && p) {
        TView* nextOne = p->nextView();
        p->drawView();
        p = nextOne;
    }
}

void TGroup::redraw() { drawSubViews(first(), nullptr); }

// Only a buffered group holds its drawing back (or one already locked).
void TGroup::lock() {
    // Counts up to 255; an unbuffered group that is not locked yet is never counted.
    if (((options & ofBuffered) || lockFlag) && lockFlag < 255)
        ++lockFlag;
}

void TGroup::unlock() {
    // Only the unlock that brings the count to zero draws; an unlock at zero does nothing.
    if (lockFlag != 0 && --lockFlag == 0)
        drawView();
}

void TGroup::resetCursor() {
    if (current)
        current->resetCursor();
}

ushort TGroup::getHelpCtx() {
    // The current view's help context wins unless it is hcNoContext, and then the group's own is
    // used.
    ushort h = hcNoContext;
    if (current)
        h = current->getHelpCtx();
    if (h == hcNoContext)
        h = TView::getHelpCtx();
    return h;
}

Boolean TGroup::valid(ushort command) {
    // Releasing focus asks only the current view, and only when it has ofValidate set. Any other
    // command needs every subview to agree; the check stops at the first that refuses.
    if (command == cmReleasedFocus) {
        if (current && (current->options & ofValidate))
            return current->valid(command);
        return True;
    }
    return firstThat([](TView* p, void* cmd) -> Boolean { return !p->valid(*static_cast<ushort*>(cmd)); },
                     &command) == nullptr;
}

void TGroup::awaken() {
    forEach([](TView* p, void*) { p->awaken(); }, nullptr);
}

// Only the group's own fields; the subviews are not streamed.
void* TGroup::read(ipstream& is) { return TView::read(is); }

// Writes only the TView part, matching read().
void TGroup::write(opstream& os) { TView::write(os); }
