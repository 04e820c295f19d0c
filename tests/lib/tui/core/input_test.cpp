// Mouse cooking (double clicks, auto-repeat), dragging windows with the mouse
// and the keyboard, and the command set.
#include "fixture.h"

namespace vintor::test {
namespace {

struct MouseLog : TView {
    std::vector<std::string> seen;
    explicit MouseLog(const TRect& r) : TView(r) { eventMask = 0xFFFF; }
    void handleEvent(TEvent& e) override {
        if (e.what & evMouse)
            seen.push_back(std::to_string(e.what) + (e.mouse.eventFlags & meDoubleClick ? "d" : ""));
    }
};

TEST_F(DeskTest, PressesCloseInTimeAreDoubleClicksAndAHeldButtonRepeats) {
    auto* v = new MouseLog(TRect(0, 0, 80, 23));
    desk()->insert(v);
    screen.click(5, 5);
    screen.click(5, 5);        // at once: a double click
    screen.pump();
    screen.advance(500);
    screen.click(5, 5);        // too late
    screen.pump();
    screen.advance(100);
    screen.click(6, 5);        // elsewhere
    screen.pump();
    EXPECT_EQ(v->seen, (std::vector<std::string>{"1", "2", "1d", "2", "1", "2", "1", "2"}));

    v->seen.clear();
    screen.mouseDown(5, 5);
    screen.pump();
    screen.advance(399);
    screen.pump();             // not yet
    screen.advance(1);
    screen.pump();             // the first repeat
    screen.advance(50);
    screen.pump();             // and the next
    screen.mouseMove(7, 5);
    screen.mouseUp(7, 5);
    screen.advance(500);
    screen.pump();             // released: no more
    EXPECT_EQ(v->seen, (std::vector<std::string>{"1", "8", "8", "4", "2"}));
}

TEST_F(DeskTest, WindowsMoveAndCloseWithTheMouse) {
    auto* w = new TWindow(TRect(10, 5, 40, 15), "Drag", wnNoNumber);
    desk()->insert(w);
    screen.pump();
    // Drag by the title bar (screen row 6) three columns right, two down.
    screen.mouseDown(20, 6);
    screen.mouseMove(22, 7);
    screen.mouseMove(23, 8);
    screen.mouseUp(23, 8);
    screen.pump();
    EXPECT_EQ(w->origin, (TPoint{13, 7}));
    EXPECT_FALSE(w->state & sfDragging);
    // Grow by the lower right corner.
    screen.mouseDown(42, 17);
    screen.mouseMove(46, 18);
    screen.mouseUp(46, 18);
    screen.pump();
    EXPECT_EQ(w->size, (TPoint{34, 11}));
    // The close box acts on release over it only.
    screen.mouseDown(15, 8);
    screen.mouseMove(30, 8);
    screen.mouseUp(30, 8);
    screen.pump();
    EXPECT_EQ(desk()->current, w);
    screen.click(15, 8);
    screen.pump();
    EXPECT_EQ(desk()->current, nullptr);
}

TEST_F(DeskTest, TheResizeCommandMovesAndSizesWithTheKeyboard) {
    auto* w = new TWindow(TRect(10, 5, 40, 15), "Keys", wnNoNumber);
    desk()->insert(w);
    screen.command(cmResize);
    screen.key(kbRight);
    screen.key(kbRight);
    screen.key(kbDown);
    screen.key(kbLeft, kbShift);   // Shift changes the size
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(w->getBounds(), TRect(12, 6, 41, 16));
    screen.command(cmResize);
    screen.key(kbHome);
    screen.key(kbUp);
    screen.key(kbEsc);   // puts the window back
    screen.pump();
    EXPECT_EQ(w->getBounds(), TRect(12, 6, 41, 16));
    // A dialog cannot grow, and the limits keep a part of it on the desktop.
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    desk()->insert(d);
    screen.command(cmResize);
    screen.key(kbRight, kbShift);
    for (int i = 0; i < 40; ++i)
        screen.key(kbLeft);
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(d->size, (TPoint{30, 8}));
    EXPECT_EQ(d->origin.x, -29);
}

TEST_F(DeskTest, SelectingAWindowEnablesItsCommandsAndIdleAnnouncesTheChange) {
    struct Listener : TView {
        int changes = 0;
        Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmCommandSetChanged)
                ++changes;
        }
    };
    auto* listener = new Listener;
    desk()->insert(listener);
    for (ushort c : {cmZoom, cmClose, cmResize, cmNext, cmPrev})
        EXPECT_FALSE(TView::commandEnabled(c)) << c;
    EXPECT_TRUE(TView::commandEnabled(cmQuit));
    EXPECT_TRUE(TView::commandEnabled(300));   // beyond the set: always
    TView::disableCommand(300);
    EXPECT_TRUE(TView::commandEnabled(300));
    screen.pump();
    EXPECT_EQ(listener->changes, 0);

    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");   // move and close only
    desk()->insert(d);
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    EXPECT_TRUE(TView::commandEnabled(cmResize));
    EXPECT_TRUE(TView::commandEnabled(cmNext));
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    EXPECT_TRUE(TView::commandSetChanged);
    screen.pump();
    EXPECT_EQ(listener->changes, 1);
    TView::enableCommand(cmQuit);   // no change: no broadcast
    screen.pump();
    EXPECT_EQ(listener->changes, 1);

    auto* w = new TWindow(TRect(30, 0, 60, 8), "W", wnNoNumber);
    desk()->insert(w);
    EXPECT_TRUE(TView::commandEnabled(cmZoom));
    TObject::destroy(w);
    TObject::destroy(d);
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    EXPECT_FALSE(TView::commandEnabled(cmClose));
}

// Notes when each wait that the loop asks of the driver would end, on the
// wall clock in milliseconds.
struct WaitLog : THeadlessDriver {
    using THeadlessDriver::THeadlessDriver;
    std::vector<long long> endsAt;
    bool getEvent(TEvent& e, int timeoutMs) override {
        if (timeoutMs > 0) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            endsAt.push_back(now.tv_sec * 1000LL + now.tv_nsec / 1000000 + timeoutMs);
        }
        return THeadlessDriver::getEvent(e, timeoutMs);
    }
};

// Idle, the loop sleeps until the wall-clock second turns (so that a clock
// changes with it), not in short slices; idle work that changed the command
// set gets its broadcast from the next idle at once.
TEST(IdleLoop, SleepsUntilTheSecondTurnsAndBroadcastsIdleChangesFirst) {
    struct Listener : TView {
        int changes = 0;
        Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmCommandSetChanged)
                ++changes;
        }
    };
    struct IdleApp : App {
        IdleApp() : TProgInit(nullptr, nullptr, &TProgram::initDeskTop) {}
        int idles = 0;
        void idle() override {
            TProgram::idle();
            if (++idles == 1)
                disableCommand(cmQuit);
        }
    };
    WaitLog driver(80, 25);
    TScreen::setDriver(&driver);
    auto* app = new IdleApp;
    auto* listener = new Listener;
    TProgram::deskTop->insert(listener);
    auto nowMs = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
    };

    TEvent e;
    app->getEvent(e);  // idle changes the command set: a wait of a moment
    ASSERT_EQ(driver.endsAt.size(), 1u);
    EXPECT_LE(driver.endsAt[0] - nowMs(), 1);
    EXPECT_EQ(listener->changes, 0);

    TEvent k{};
    k.what = evKeyDown;
    k.keyDown.keyCode = 'a';
    driver.post(k);
    app->getEvent(e);  // the key, without idle
    EXPECT_EQ(e.what, evKeyDown);
    const long long before = nowMs();
    app->getEvent(e);  // idle broadcasts, then the wait lasts until the turn
    EXPECT_EQ(listener->changes, 1);
    ASSERT_EQ(driver.endsAt.size(), 2u);
    const long long end = driver.endsAt[1];
    EXPECT_GT(end, before);
    EXPECT_LE(end - before, 1025);
    EXPECT_LE(end % 1000, 20) << "the wait ends " << end % 1000 << " ms after a turn of the second";

    TObject::destroy(app);
    TScreen::setDriver(nullptr);
}

}  // namespace
}  // namespace vintor::test
