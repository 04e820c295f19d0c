#pragma once
// The seam between the framework and a screen: a terminal, or a headless
// screen for tests. The framework composes whole frames of cells; a driver
// shows them and delivers input already turned into framework events.
#include <chrono>
#include "tui/event.h"
#include "tui/types.h"

struct TScreenCell {
    uchar ch;          // a code page 437 byte
    TColorAttr attr;   // BIOS attribute
    friend bool operator==(const TScreenCell& a, const TScreenCell& b) { return a.ch == b.ch && a.attr == b.attr; }
    friend bool operator!=(const TScreenCell& a, const TScreenCell& b) { return !(a == b); }
};

class TDisplayDriver {
public:
    virtual ~TDisplayDriver() = default;

    // Size of the screen in cells, as the driver knows it now.
    virtual TPoint size() = 0;
    // Shows a frame of width*height cells, row by row. A driver writes only
    // what differs from the frame it showed last.
    virtual void flush(const TScreenCell* cells, int width, int height) = 0;
    // Called just before the flush that shows it; after that flush the cursor
    // stands at (x, y), a block or an underline, or is hidden.
    virtual void setCursor(int x, int y, bool visible, bool block) = 0;
    // Waits at most timeoutMs (a blocking wait, no spinning) for one input
    // event: evKeyDown, evMouseDown/evMouseUp/evMouseMove (raw; the framework
    // adds double clicks and auto-repeat), or evCommand cmScreenChanged after
    // the size changed. Returns false when nothing arrived in time; a timeout
    // of 0 only looks. Mouse positions are screen cells; mouse.buttons holds
    // the buttons still down after the event (0 after the last release).
    virtual bool getEvent(TEvent& event, int timeoutMs) = 0;
    // Hands the terminal back (and takes it again), e.g. around a shell or on exit.
    // The first flush after resume() writes every cell.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Milliseconds of a monotonic clock, for double clicks and mouse
    // auto-repeat (a test driver may keep its own clock).
    virtual unsigned long long nowMs() {
        return (unsigned long long)std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// The driver of the real terminal (ncursesw). The framework calls it when an
// application is constructed and no other driver was installed.
TDisplayDriver* createTerminalDriver();
