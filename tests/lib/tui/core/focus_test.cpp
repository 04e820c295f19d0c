// Which view is current and focused after inserts, Tab, selection and removal.
#include "fixture.h"

namespace vintor::test {
namespace {

struct FocusTest : DeskTest {
    std::vector<std::string> log;
    TDialog* dialog = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Recorder* c = nullptr;

    // A dialog with three controls inserted in the order a, b, c, and a view
    // that is not selectable inserted last.
    void SetUp() override {
        DeskTest::SetUp();
        dialog = new TDialog(TRect(5, 2, 45, 12), "Focus");
        dialog->insert(a = new Recorder(TRect(2, 2, 10, 3), "a", &log));
        dialog->insert(b = new Recorder(TRect(2, 4, 10, 5), "b", &log));
        dialog->insert(c = new Recorder(TRect(2, 6, 10, 7), "c", &log));
        dialog->insert(new TView(TRect(20, 2, 30, 3)));
        desk()->insert(dialog);
    }
    std::string focused() {
        std::string s;
        for (Recorder* r : {a, b, c})
            if (r->state & sfFocused)
                s += r->name;
        return s;
    }
};

TEST_F(FocusTest, LastInsertedSelectableViewIsCurrentAndAloneFocused) {
    EXPECT_EQ(dialog->current, c);
    EXPECT_EQ(focused(), "c");
    EXPECT_EQ(desk()->current, dialog);
    EXPECT_TRUE(dialog->state & sfFocused);
}

TEST_F(FocusTest, SelectNextForwardGoesToTheViewInsertedBefore) {
    dialog->selectNext(True);
    EXPECT_EQ(focused(), "b");
    dialog->selectNext(True);
    EXPECT_EQ(focused(), "a");
    dialog->selectNext(True);   // wraps past the frame and the plain view
    EXPECT_EQ(focused(), "c");
    dialog->selectNext(False);
    EXPECT_EQ(focused(), "a");
}

TEST_F(FocusTest, TabWalksInInsertionOrderSkippingHiddenAndDisabledViews) {
    std::string order;
    for (int i = 0; i < 4; ++i) {
        screen.key(kbTab);
        screen.pump();
        order += focused();
    }
    EXPECT_EQ(order, "abca");

    b->setState(sfDisabled, True);
    screen.key(kbTab);   // a -> c, b is disabled
    screen.key(kbShiftTab);
    screen.pump();
    EXPECT_EQ(focused(), "a");
    c->hide();
    screen.key(kbTab);   // nothing else can take the focus
    screen.pump();
    EXPECT_EQ(focused(), "a");
}

TEST_F(FocusTest, HidingTheCurrentViewMovesTheFocusByTheInsertRule) {
    c->hide();
    EXPECT_EQ(focused(), "b");   // firstMatch: the newest visible selectable view
    c->show();
    EXPECT_EQ(focused(), "c");
}

TEST_F(FocusTest, TopSelectWindowComesToTheFrontAndOthersAreSelectedInPlace) {
    auto* back = new TWindow(TRect(0, 0, 20, 8), "Back", 1);
    desk()->insertBefore(back, desk()->background);   // behind everything else
    back->select();
    EXPECT_EQ(desk()->first(), back);
    EXPECT_EQ(desk()->current, back);
    EXPECT_TRUE(back->frame->state & sfActive);
    EXPECT_FALSE(dialog->state & sfSelected);

    // Without ofTopSelect the view becomes current where it lies.
    dialog->options &= ~ofTopSelect;
    dialog->select();
    EXPECT_EQ(desk()->current, dialog);
    EXPECT_EQ(desk()->first(), back);
    EXPECT_EQ(focused(), "c");
}

TEST_F(FocusTest, ClickSelectsABackWindowAndAControl) {
    auto* front = new TWindow(TRect(50, 2, 70, 10), "Front", 1);
    desk()->insert(front);
    ASSERT_EQ(desk()->current, front);
    // A click on a control of the window behind brings the window to the
    // front and, the window taking the first click, does not reach the control.
    TPoint p = a->makeGlobal(TPoint{1, 0});
    screen.click(p.x, p.y);
    screen.pump();
    EXPECT_EQ(desk()->first(), dialog);
    EXPECT_EQ(focused(), "c");
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find("down"), std::string::npos) << entry;
    screen.click(p.x, p.y);
    screen.pump();
    EXPECT_EQ(focused(), "a");
    EXPECT_EQ(log.size(), 3u);   // the first release, then this press and release
}

TEST(FocusInsert, CenteredDialogWiderThanItsOwnerGetsANegativeOriginAndIsClipped) {
    THeadless screen(80, 25);
    App* app = new App;
    auto* d = new TDialog(TRect(0, 0, 108, 18), "Wide");
    d->options |= ofCentered;
    TProgram::deskTop->insert(d);
    screen.pump();
    EXPECT_EQ(d->origin.x, -14);
    EXPECT_EQ(d->origin.y, (23 - 18) / 2);
    // The top border covers the screen from column 0 to the right edge: the
    // frame draws its whole width, also past the 80-cell draw buffer.
    int top = 1 + d->origin.y;
    EXPECT_EQ(screen.text(0, top, 3), "\xCD\xCD\xCD");
    EXPECT_EQ(screen.text(64, top, 16), std::string(16, '\xCD'));
    EXPECT_EQ(screen.ch(0, top + 1), ' ');   // the left border lies off screen
    TObject::destroy(app);
}

TEST_F(FocusTest, AViewMayDisposeOfItsWindowWhileHandlingAnEvent) {
    b->onEvent = [this](Recorder& self, TEvent& e) {
        if (e.what == evKeyDown && e.keyDown.keyCode == kbF2) {
            self.clearEvent(e);
            TObject::destroy(dialog);
        }
    };
    b->select();
    screen.key(kbF2);
    screen.pump();
    EXPECT_EQ(desk()->current, nullptr);
    EXPECT_EQ(desk()->first(), desk()->background);
}

}  // namespace
}  // namespace vintor::test
