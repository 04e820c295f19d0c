// Scrollers: the limit sets the bars' ranges, scrolling moves delta, the bars
// move the scroller, and the bars show only while the scroller is active.
#include <testsupport/controls_fixture.h>

namespace vintor::test {
namespace {
class Area : public TScroller {
public:
    using TScroller::TScroller;
    void draw() override {
        // Each cell shows the letter of its area column, so scrolling is visible.
        TDrawBuffer b;
        for (int x = 0; x < size.x; ++x)
            b.putChar(ushort(x), uchar('a' + (delta.x + x) % 26));
        b.moveChar(0, 0, getColor(1).lo, ushort(size.x));
        writeLine(0, 0, size.x, size.y, b);
    }
};

TEST_F(ControlsTest, ScrollerFollowsItsBarsAndShowsThemWhileActive) {
    auto* win = new TWindow(TRect(0, 0, 30, 10), "Area", wnNoNumber);
    TScrollBar* h = win->standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = win->standardScrollBar(sbVertical | sbHandleKeyboard);
    EXPECT_EQ(h->getBounds(), TRect(2, 9, 28, 10));
    EXPECT_EQ(v->getBounds(), TRect(29, 1, 30, 9));
    EXPECT_TRUE(h->options & ofPostProcess);
    auto* area = new Area(TRect(1, 1, 29, 9), h, v);
    win->insert(area);
    area->setLimit(100, 50);
    EXPECT_EQ(h->maxVal, 100 - 28);
    EXPECT_EQ(v->maxVal, 50 - 8);
    EXPECT_EQ(v->pgStep, 7);
    TProgram::deskTop->insert(win);
    screen.pump();
    EXPECT_EQ(screen.text(1, 2, 3), "abc");

    area->scrollTo(3, 4);
    EXPECT_EQ(area->delta, (TPoint{3, 4}));
    h->setValue(10);   // the bar's broadcast moves the area
    screen.pump();
    EXPECT_EQ(area->delta.x, 10);
    EXPECT_EQ(screen.text(1, 2, 3), "klm");
    screen.key(kbCtrlPgDn);   // the vertical bar takes its keys in post-process
    screen.pump();
    EXPECT_EQ(area->delta.y, 42);

    EXPECT_TRUE(v->state & sfVisible);
    dialog->options |= ofSelectable;
    open();   // another window in front: the area is passive, its bars hide
    EXPECT_FALSE(v->state & sfVisible);
    EXPECT_FALSE(h->state & sfVisible);
}

}  // namespace
}  // namespace vintor::test
