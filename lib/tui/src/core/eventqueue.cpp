// Mouse cooking and the single held event of the input queue.
#include "eventqueue.h"
#include "tui/screen.h"

// Counts every event handed out, whether held, polled or auto-repeated.
unsigned long TEventQueue::delivered = 0;

namespace {
// A single slot holding the event that wait() read; next() returns it before polling the driver
// again.
bool held = false;
TEvent heldEvent;

uchar buttons = 0;          // held now
TPoint where;
ushort mouseCtrl = 0;
unsigned long long lastDown = 0;
TPoint lastDownWhere;
uchar lastDownButtons = 0;
unsigned long long autoAt = 0;   // when the next evMouseAuto is due

unsigned long long now() {
    TDisplayDriver* d = TScreen::driver();
    // Without a driver the time reads 0.
    return d ? d->nowMs() : 0;
}

void cook(TEvent& e) {
    if (!(e.what & (evMouseDown | evMouseUp | evMouseMove)))
        return;
    unsigned long long t = now();
    e.mouse.eventFlags &= meDoubleClick;
    switch (e.what) {
    case evMouseDown:
        e.mouse.eventFlags = 0;
        // A press counts as a double click when it uses the same buttons at the same cell within
        // doubleDelayMs of the previous press.
        if (e.mouse.buttons == lastDownButtons && e.mouse.where == lastDownWhere &&
            t - lastDown <= TEventQueue::doubleDelayMs)
            e.mouse.eventFlags |= meDoubleClick;
        // Every press becomes the new reference, so a third quick press is compared with the
        // second.
        lastDown = t;
        lastDownWhere = e.mouse.where;
        lastDownButtons = e.mouse.buttons;
        // The first auto-repeat for a held button is scheduled repeatDelayMs after the press.
        autoAt = t + TEventQueue::repeatDelayMs;
        break;
    case evMouseMove:
        e.mouse.eventFlags = meMouseMoved;
        break;
    default:
        e.mouse.eventFlags = 0;
        break;
    }
    // The button, position and modifier state are kept so auto-repeat events can be built without
    // the driver.
    buttons = e.mouse.buttons;
    where = e.mouse.where;
    mouseCtrl = e.mouse.controlKeyState;
}
}  // namespace

bool TEventQueue::next(TEvent& event) {
    // Order of delivery: the held event, then a zero-timeout driver poll, then a due auto-repeat.
    if (held) {
        event = heldEvent;
        held = false;
        ++delivered;
        return true;
    }
    TDisplayDriver* d = TScreen::driver();
    if (d && d->getEvent(event, 0)) {
        cook(event);
        ++delivered;
        return true;
    }
    // With nothing new, a held button repeats.
    if (buttons) {
        unsigned long long t = now();
        if (t >= autoAt) {
            // Each repeat schedules the next one repeatIntervalMs later.
            autoAt = t + repeatIntervalMs;
            event = TEvent{};
            event.what = evMouseAuto;
            event.mouse.where = where;
            event.mouse.buttons = buttons;
            event.mouse.controlKeyState = mouseCtrl;
            ++delivered;
            return true;
        }
    }
    return false;
}

void TEventQueue::wait(int timeoutMs) {
    TDisplayDriver* d = TScreen::driver();
    // Does nothing when an event is already held, so a second read cannot overwrite it.
    if (!d || held)
        return;
    if (buttons) {
        unsigned long long t = now();
        long long untilAuto = autoAt > t ? (long long)(autoAt - t) : 0;
        // The wait ends in time for the next repeat: with one due in 30 ms, a timeout of 100
        // becomes 30.
        if (untilAuto < timeoutMs)
            timeoutMs = int(untilAuto);
    }
    // The timeout is at least 1 ms, so a due repeat still gives the driver a short wait rather
    // than a zero-time poll.
    if (timeoutMs < 1)
        timeoutMs = 1;
    TEvent e{};
    if (d->getEvent(e, timeoutMs)) {
        cook(e);
        heldEvent = e;
        held = true;
    }
}

void TEventQueue::reset() {
    held = false;
    buttons = 0;
    lastDown = 0;
    lastDownButtons = 0;
}
