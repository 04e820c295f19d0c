// The headless screen: injected input, kept frames, damage between frames.
#include <algorithm>
#include "core/eventqueue.h"
#include "tui/commands.h"
#include "tui/headless.h"
#include "tui/program.h"
#include "tui/screen.h"

namespace {
// Where cell (x, y) of a frame width cells wide lies; callers keep x and y inside it.
size_t cellIndex(int x, int y, int width) {
    return size_t(y) * size_t(width) + size_t(x);
}
}  // namespace

THeadlessDriver::THeadlessDriver(int width, int height) : screenSize{width, height} {}

// flushCount and lastDamage describe only this frame, while damage accumulates over all frames. A
// change of size resets the kept frame and marks every cell as damaged; for example, a first 80×25
// flush adds 2000 points.
void THeadlessDriver::flush(const TScreenCell* cells, int width, int height) {
    ++flushCount;
    lastDamage.clear();
    bool sameSize = width == frameWidth && height == frameHeight;
    if (!sameSize) {
        frame.assign(size_t(width) * size_t(height), TScreenCell{' ', 0x07});
        frameWidth = width;
        frameHeight = height;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            TScreenCell& c = frame[cellIndex(x, y, width)];
            const TScreenCell& n = cells[cellIndex(x, y, width)];
            if (!sameSize || c != n) {
                c = n;
                lastDamage.push_back(TPoint{x, y});
            }
        }
    damage.insert(damage.end(), lastDamage.begin(), lastDamage.end());
}

void THeadlessDriver::setCursor(int x, int y, bool visible, bool block) {
    cursorPos = TPoint{x, y};
    cursorVisible = visible;
    cursorBlock = block;
}

bool THeadlessDriver::getEvent(TEvent& event, int timeoutMs) {
    // A look (timeout 0) only takes injected input; a wait, which comes after
    // idle and the flush, also runs the test's next steps.
    if (input.empty() && timeoutMs > 0) {
        // Steps run only until one of them injects input, so each injected batch is processed
        // before the next step runs.
        while (input.empty() && !steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
        }
    }
    if (input.empty()) {
        if (timeoutMs == 0)
            return false;
        // Set by run(): the first time input runs dry, a single cmQuit is produced instead of
        // idling.
        if (quitWhenDrained) {
            quitWhenDrained = false;
            event = TEvent{};
            event.what = evCommand;
            event.message.command = cmQuit;
            return true;
        }
        // Two empty waits with no event delivered between them mean nothing can progress, so the
        // test is stopped with THeadlessStall. run() and pump() reset stallMark so that the first
        // empty wait never throws.
        if (TEventQueue::delivered == stallMark)
            throw THeadlessStall();
        stallMark = TEventQueue::delivered;
        drained = true;
        return false;
    }
    drained = false;
    event = input.front();
    input.pop_front();
    if (event.what == evCommand && event.message.command == cmPasteText) {
        // A paste's text lives until the next paste is read.
        const auto it = std::find_if(pastes.begin(), pastes.end(),
                                     [&](const std::string& p) { return &p == event.message.infoPtr; });
        // Entries before the one this event points to are erased; the current paste's text is
        // kept.
        if (it != pastes.end()) pastes.erase(pastes.begin(), it);
    }
    // The new size takes effect only when cmScreenChanged is read, so the application sees the new
    // size together with the command. A cmScreenChanged with no pending size leaves screenSize
    // unchanged.
    if (event.what == evCommand && event.message.command == cmScreenChanged && !pendingSizes.empty()) {
        screenSize = pendingSizes.front();
        pendingSizes.pop_front();
    }
    return true;
}

// THeadless

THeadless::THeadless(int width, int height) : drv(width, height) { TScreen::setDriver(&drv); }

THeadless::~THeadless() { TScreen::setDriver(nullptr); }

void THeadless::key(ushort keyCode, ushort controlKeyState) {
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = controlKeyState;
    drv.post(e);
}

void THeadless::type(const char* text) {
    // Each byte becomes a key event whose keyCode is that byte.
    for (; text && *text; ++text)
        key(uchar(*text));
}

namespace {
TEvent mouseEvent(ushort what, int x, int y, uchar buttons, ushort ctrl) {
    TEvent e{};
    e.what = what;
    e.mouse.where = TPoint{x, y};
    e.mouse.buttons = buttons;
    e.mouse.controlKeyState = ctrl;
    return e;
}
}

void THeadless::mouseDown(int x, int y, uchar buttons, ushort controlKeyState) {
    // Buttons accumulate across presses, so move events report every held button. mouseUp releases
    // all of them.
    heldButtons |= buttons;
    mousePos = TPoint{x, y};
    drv.post(mouseEvent(evMouseDown, x, y, heldButtons, controlKeyState));
}

void THeadless::mouseMove(int x, int y) {
    mousePos = TPoint{x, y};
    drv.post(mouseEvent(evMouseMove, x, y, heldButtons, 0));
}

void THeadless::mouseUp(int x, int y) {
    heldButtons = 0;
    mousePos = TPoint{x, y};
    drv.post(mouseEvent(evMouseUp, x, y, 0, 0));
}

void THeadless::click(int x, int y) {
    mouseDown(x, y);
    mouseUp(x, y);
}

void THeadless::doubleClick(int x, int y) {
    click(x, y);
    click(x, y);
}

void THeadless::command(ushort cmd, void* infoPtr) {
    TEvent e{};
    e.what = evCommand;
    e.message.command = cmd;
    e.message.infoPtr = infoPtr;
    drv.post(e);
}

void THeadless::paste(const std::string& text) {
    drv.pastes.push_back(text);
    // The event carries a pointer to the stored copy, which getEvent keeps until a later paste is
    // read.
    command(cmPasteText, &drv.pastes.back());
}

void THeadless::resize(int width, int height) {
    drv.pendingSizes.push_back(TPoint{width, height});
    command(cmScreenChanged);
}

// Runs the application's loop one event at a time until the driver reports a wait that found no
// input and no steps left. An evNothing from a zero-timeout look just loops again. Events left
// unhandled go to eventError.
void THeadless::pump() {
    TProgram* app = TProgram::application;
    if (!app)
        return;
    drv.stallMark = ~0UL;
    drv.drained = false;
    while (true) {
        TEvent e;
        app->getEvent(e);
        if (e.what == evNothing) {
            if (drv.drained)
                break;
            continue;
        }
        app->handleEvent(e);
        if (e.what != evNothing)
            app->eventError(e);
    }
    drv.stallMark = ~0UL;
}

void THeadless::run() {
    TProgram* app = TProgram::application;
    if (!app)
        return;
    drv.stallMark = ~0UL;
    drv.quitWhenDrained = true;
    // Clears the flags on every exit from run(), including when THeadlessStall propagates out of
    // it.
    struct Reset {
        THeadlessDriver& d;
        ~Reset() {
            d.quitWhenDrained = false;
            d.stallMark = ~0UL;
        }
    } reset{drv};
    app->run();
}

TScreenCell THeadless::cell(int x, int y) const {
    // Cells outside the kept frame read as a zero cell, so text() yields '\0' characters past the
    // edge.
    if (x < 0 || y < 0 || x >= drv.frameWidth || y >= drv.frameHeight)
        return TScreenCell{0, 0};
    return drv.frame[cellIndex(x, y, drv.frameWidth)];
}

std::string THeadless::row(int y) const { return text(0, y, drv.frameWidth); }

std::string THeadless::text(int x, int y, int len) const {
    std::string s;
    // Each cell contributes the low byte of its character.
    for (int i = 0; i < len; ++i)
        s += char(cell(x + i, y).ch);
    return s;
}
