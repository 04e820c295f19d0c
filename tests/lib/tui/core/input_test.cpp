// Mouse cooking (double clicks, auto-repeat), dragging windows with the mouse
// and the keyboard, and the command set.
#include "fixture.h"

using namespace coretest;

namespace {

struct MouseLog : TView {
    std::vector<std::string> seen;
    explicit MouseLog(const TRect& r) : TView(r) { eventMask = 0xFFFF; }
    void handleEvent(TEvent& e) override {
        if (e.what & evMouse)
            seen.push_back(std::to_string(e.what) + (e.mouse.eventFlags & meDoubleClick ? "d" : ""));
    }
};

TEST_F(Desk, PressesCloseInTimeAreDoubleClicksAndAHeldButtonRepeats) {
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

TEST_F(Desk, WindowsMoveAndCloseWithTheMouse) {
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

TEST_F(Desk, TheResizeCommandMovesAndSizesWithTheKeyboard) {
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

TEST_F(Desk, SelectingAWindowEnablesItsCommandsAndIdleAnnouncesTheChange) {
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

}  // namespace
