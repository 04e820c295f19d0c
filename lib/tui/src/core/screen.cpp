// The screen's cell buffer and the driver that shows it.
#include <algorithm>
#include <stdexcept>
#include "tui/screen.h"

ushort TScreen::screenWidth = 0;
ushort TScreen::screenHeight = 0;
TScreenCell* TScreen::screenBuffer = nullptr;
bool TScreen::dirty = false;

namespace {
TDisplayDriver* installed = nullptr;   // set by a test or program, not owned
TDisplayDriver* terminal = nullptr;    // created on demand, kept for the process
TDisplayDriver* active = nullptr;
bool suspended = false;

struct CursorState {
    int x = 0, y = 0;
    bool visible = false, block = false;
    bool operator==(const CursorState&) const = default;
};
CursorState wanted, shown;
bool cursorKnown = false;
}

void TScreen::setDriver(TDisplayDriver* d) {
    // Only an active driver that was installed is dropped, so the next init() picks up the new
    // one; the terminal driver stays active.
    if (active && active == installed) {
        active = nullptr;
        suspended = false;
    }
    installed = d;
}

TDisplayDriver* TScreen::installedDriver() { return installed; }

TDisplayDriver* TScreen::driver() { return active; }

void TScreen::init() {
    // An installed driver takes priority; otherwise the terminal driver is created once and
    // reused.
    TDisplayDriver* d = installed;
    if (!d) {
        if (!terminal)
            terminal = createTerminalDriver();
        d = terminal;
    }
    if (!d)
        throw std::runtime_error("no display driver");
    // Resumes only when the same suspended driver is initialised again.
    if (d == active && suspended)
        d->resume();
    active = d;
    suspended = false;
    // Forces the next flush to send the cursor.
    cursorKnown = false;
    resize();
}

void TScreen::done() { suspend(); }

void TScreen::suspend() {
    if (active && !suspended) {
        active->suspend();
        suspended = true;
    }
}

void TScreen::resume() {
    if (active && suspended) {
        active->resume();
        suspended = false;
        cursorKnown = false;
        dirty = true;
    }
}

void TScreen::resize() {
    // With no active driver the size is 80x25. The clamp keeps each side between 1 and 65535, so
    // it fits the ushort fields and the buffer is never empty.
    TPoint s = active ? active->size() : TPoint{80, 25};
    int w = std::clamp(s.x, 1, 0xFFFF), h = std::clamp(s.y, 1, 0xFFFF);
    const size_t count = size_t(w) * size_t(h);
    // The new buffer is built before the old one is freed; dirty makes the next flush send the
    // whole frame.
    TScreenCell* cells = new TScreenCell[count];
    std::fill(cells, cells + count, TScreenCell{' ', 0x07});
    delete[] screenBuffer;
    screenBuffer = cells;
    screenWidth = ushort(w);
    screenHeight = ushort(h);
    dirty = true;
}

void TScreen::setCursor(int x, int y, bool visible, bool block) {
    // A hidden cursor is stored as 0,0 and not block, so moving it while hidden does not count as
    // a change in flush().
    if (!visible)
        x = y = 0, block = false;
    wanted = CursorState{x, y, visible, block};
}

void TScreen::flush() {
    if (!active || suspended || !screenBuffer)
        return;
    bool cursorChanged = !cursorKnown || !(wanted == shown);
    // When neither the cells nor the cursor have changed, nothing is sent to the driver.
    if (!dirty && !cursorChanged)
        return;
    // The cursor is set first; the driver shows it where it was put once the frame is drawn.
    active->setCursor(wanted.x, wanted.y, wanted.visible, wanted.block);
    shown = wanted;
    cursorKnown = true;
    dirty = false;
    active->flush(screenBuffer, screenWidth, screenHeight);
}
