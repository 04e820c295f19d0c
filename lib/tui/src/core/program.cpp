// TProgram: the application's views and its event loop.
#include <ctime>
#include "eventqueue.h"
#include "internal.h"
#include "tui/desktop.h"
#include "tui/keys.h"
#include "tui/program.h"
#include "tui/screen.h"
#include "tui/menu.h"
#include "tui/menuview.h"
#include "tui/statusline.h"

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
int TProgram::appPalette = apColor;
TEvent TProgram::pending = {};

namespace {

// The loop sleeps until input arrives, or at the latest until the
// wall-clock second changes: idle() runs after every event and then, so that
// what it shows of the time (a clock) changes with the second. The waits of
// the input itself (the lone Esc, mouse auto-repeat) cut the sleep shorter.
// time() follows the system's tick, a few milliseconds behind the precise
// clock, so the wait ends one tick after the turn.
int msToNextSecond() {
    static const int tickMs = [] {
        timespec res{};
        if (clock_getres(CLOCK_REALTIME_COARSE, &res) != 0)
            return 10;
        return int(res.tv_nsec / 1000000) + 1;
    }();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return 1000 - int(now.tv_nsec / 1000000) + tickMs;
}

// The status line and the menu bar as views; their classes live with the menus.
TView* statusView = nullptr;

TView* asView(TStatusLine* s) { return s; }
TView* asView(TMenuBar* m) { return m; }

Boolean hasMouse(TView* p, void* event) {
    return (p->state & sfVisible) && p->mouseInView(static_cast<TEvent*>(event)->mouse.where);
}

}  // namespace

TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
                     TDeskTop* (*cDeskTop)(TRect))
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}

TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight)) {
    application = this;
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    statusView = nullptr;
    pending.what = evNothing;
    TheTopView = nullptr;
    curCommandSet = initialCommands();
    commandSetChanged = False;
    TEventQueue::reset();
    initScreen();
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    if (createDeskTop && (deskTop = createDeskTop(getExtent())) != nullptr)
        insert(deskTop);
    if (createStatusLine && (statusLine = createStatusLine(getExtent())) != nullptr) {
        statusView = asView(statusLine);
        insert(statusView);
    }
    if (createMenuBar && (menuBar = createMenuBar(getExtent())) != nullptr)
        insert(asView(menuBar));
}

TProgram::~TProgram() {
    if (application == this) {
        application = nullptr;
        statusLine = nullptr;
        menuBar = nullptr;
        deskTop = nullptr;
        statusView = nullptr;
    }
}

void TProgram::shutDown() {
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    statusView = nullptr;
    TGroup::shutDown();
}

Boolean TProgram::canMoveFocus() { return deskTop ? deskTop->valid(cmReleasedFocus) : True; }

void TProgram::getEvent(TEvent& event) {
    if (pending.what != evNothing) {
        event = pending;
        pending.what = evNothing;
        ++TEventQueue::delivered;
    } else if (!TEventQueue::next(event)) {
        // Nothing waits: idle, show the frame, then sleep until something
        // happens. Idle work that changed the command set is followed by the
        // next idle at once, which broadcasts the change.
        idle();
        updateHardwareCursor(this);
        TScreen::flush();
        TEventQueue::wait(commandSetChanged ? 0 : msToNextSecond());
        if (!TEventQueue::next(event))
            event.what = evNothing;
    }
    if (event.what == evCommand && event.message.command == cmScreenChanged) {
        setScreenMode(0);
        clearEvent(event);
    }
    if (statusView && ((event.what & evKeyDown) ||
                       ((event.what & evMouseDown) && firstThat(hasMouse, &event) == statusView)))
        statusView->handleEvent(event);
}

TPalette& TProgram::getPalette() const {
    static TPalette color(cpAppColor, sizeof(cpAppColor) - 1);
    return color;
}

void TProgram::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9') {
            if (canMoveFocus()) {
                if (message(deskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(size_t(c - '0'))))
                    clearEvent(event);
            } else
                clearEvent(event);
        }
    }
    TGroup::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle() {
    if (statusLine)
        statusLine->update();
    if (commandSetChanged) {
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
        commandSetChanged = False;
    }
}

void TProgram::initScreen() {}

void TProgram::outOfMemory() {}

void TProgram::putEvent(TEvent& event) { pending = event; }

void TProgram::run() { execute(); }

void TProgram::setScreenMode(ushort) {
    TScreen::resize();
    TRect r(0, 0, TScreen::screenWidth, TScreen::screenHeight);
    changeBounds(r);
    drawView();
}

TView* TProgram::validView(TView* p) {
    if (!p)
        return nullptr;
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

void TProgram::eventError(TEvent&) {}

TDeskTop* TProgram::initDeskTop(TRect r) {
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}

TStatusLine* TProgram::initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                  *new TStatusItem(nullptr, kbF5, cmZoom) +
                                  *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}
