#pragma once
// The input queue between the display driver and TProgram::getEvent: it
// adds double clicks, marks mouse moves and repeats evMouseAuto while a
// button is held.
#include "tui/event.h"

class TEventQueue {
public:
    // An event that is waiting, without blocking: one read by wait(),
    // whatever the driver has at hand, or an auto-repeat that is due.
    static bool next(TEvent& event);
    // Waits in the driver (blocking, at most timeoutMs and no longer than the
    // next auto-repeat) for one event, which next() then returns.
    static void wait(int timeoutMs);
    // Forgets the mouse and any waiting event (a new application).
    static void reset();

    // Events handed to the program so far (also the pending ones), so that a
    // test driver can tell a loop that waits in vain from one that works.
    static unsigned long delivered;

    static constexpr unsigned doubleDelayMs = 400;   // two presses this close are a double click
    static constexpr unsigned repeatDelayMs = 400;   // first evMouseAuto after a press
    static constexpr unsigned repeatIntervalMs = 50; // further evMouseAuto while held
};
