// The desktop's window commands, the application's screen hand-over, the
// groups' ownership of subviews, and the Alt-key helpers.
#include "fixture.h"

namespace vintor::test {
namespace {

TEST_F(DeskTest, NextPrevTileAndCascadeArrangeTheWindows) {
    TWindow* w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = new TWindow(TRect(i * 5, i * 2, i * 5 + 30, i * 2 + 10), "W", short(i + 1));
        w[i]->options |= ofTileable;
        desk()->insert(w[i]);
    }
    ASSERT_EQ(desk()->current, w[2]);
    screen.command(cmNext);   // the window at the back comes to the front
    screen.pump();
    EXPECT_EQ(desk()->first(), w[0]);
    screen.command(cmPrev);   // and goes back behind the others
    screen.pump();
    EXPECT_EQ(desk()->first(), w[2]);
    EXPECT_EQ(desk()->background->prev(), w[0]);

    screen.command(cmTile);
    screen.pump();
    // Three windows on 80x23: three rows, the front window in the last one.
    EXPECT_EQ(w[2]->getBounds(), TRect(0, 15, 80, 23));
    EXPECT_EQ(w[1]->getBounds(), TRect(0, 7, 80, 15));
    EXPECT_EQ(w[0]->getBounds(), TRect(0, 0, 80, 7));

    screen.command(cmCascade);
    screen.pump();
    EXPECT_EQ(w[2]->getBounds(), TRect(2, 2, 80, 23));
    EXPECT_EQ(w[1]->getBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(w[0]->getBounds(), TRect(0, 0, 80, 23));

    // Windows that are not tileable stay where they are.
    auto* fixed = new TWindow(TRect(5, 5, 25, 12), "Fixed", 0);
    desk()->insert(fixed);
    screen.command(cmTile);
    screen.pump();
    EXPECT_EQ(fixed->getBounds(), TRect(5, 5, 25, 12));
}

TEST(Application, TakesTheScreenOverWhenBuiltAndHandsItBack) {
    THeadless screen(80, 25);
    EXPECT_EQ(screen.flushCount(), 0);
    App* app = new App;
    EXPECT_EQ(TScreen::screenWidth, 80);
    EXPECT_EQ(TProgram::application, app);
    app->suspend();
    app->resume();
    EXPECT_EQ(screen.driver().suspendCount, 1);
    EXPECT_EQ(screen.driver().resumeCount, 1);
    TObject::destroy(app);
    EXPECT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(screen.driver().suspendCount, 2);
    app = new App;   // the same screen is taken again
    EXPECT_EQ(screen.driver().resumeCount, 2);
    screen.pump();
    EXPECT_EQ(screen.ch(0, 1), 0xB0);
    TObject::destroy(app);
}

TEST(Application, DeletingAGroupLeavesItsSubviewsAlone) {
    THeadless screen(80, 25);
    App* app = new App;
    static int deleted = 0;
    struct Counted : TView {
        using TView::TView;
        ~Counted() override { ++deleted; }
    };
    auto* clock = new Counted(TRect(71, 0, 80, 1));
    app->insert(clock);
    TDeskTop* desk = TProgram::deskTop;
    delete app;   // no shut-down pass: the subviews stay
    EXPECT_EQ(deleted, 0);
    delete clock;   // deleted once, by its creator
    EXPECT_EQ(deleted, 1);
    desk->owner = nullptr;   // its owner is gone; dispose of the rest so that nothing leaks
    TObject::destroy(desk);
}

TEST(Keys, AltCodesAndHotKeys) {
    struct Case {
        char c;
        ushort code;
    } cases[] = {{'a', kbAltA}, {'X', kbAltX}, {'q', kbAltQ}, {'m', kbAltM}, {'1', kbAlt1},
                 {'9', kbAlt9}, {'0', kbAlt0}, {'-', kbAltMinus}, {'=', kbAltEqual}};
    for (const Case& c : cases) {
        EXPECT_EQ(getAltCode(c.c), c.code) << c.c;
        EXPECT_EQ(getAltChar(c.code), char(std::toupper((unsigned char)c.c))) << c.c;
    }
    EXPECT_EQ(getAltCode('!'), 0);
    EXPECT_EQ(getAltChar(kbF1), 0);
    EXPECT_EQ(getAltChar('a'), 0);
    EXPECT_EQ(hotKey("~P~roject name:"), 'P');
    EXPECT_EQ(hotKey("O~k~"), 'K');
    EXPECT_EQ(hotKey("none"), 0);
    EXPECT_EQ(cstrlen("~Y~es"), 3);
}

}  // namespace
}  // namespace vintor::test
