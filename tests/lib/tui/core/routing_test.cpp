// Where events go: the status line first, the phases of a group, the view
// under the mouse, broadcasts to all, window numbers and the quit command.
#include "fixture.h"

namespace vintor::test {
namespace {

struct RoutingTest : ::testing::Test {
    THeadless screen{80, 25};
    App* app = new App(&TProgram::initStatusLine);   // Alt-X -> cmQuit, Alt-F3 -> cmClose, ...
    std::vector<std::string> log;
    TWindow* window = new TWindow(TRect(0, 0, 40, 12), "W", wnNoNumber);
    Recorder* pre = new Recorder(TRect(1, 1, 5, 2), "pre", &log);
    Recorder* focused = new Recorder(TRect(1, 3, 5, 4), "focused", &log);
    Recorder* post = new Recorder(TRect(1, 5, 5, 6), "post", &log);

    RoutingTest() {
        pre->options = ofPreProcess;
        post->options = ofPostProcess;
        window->insert(pre);
        window->insert(post);
        window->insert(focused);
        TProgram::deskTop->insert(window);
    }
    ~RoutingTest() override { TObject::destroy(app); }
};

TEST_F(RoutingTest, FocusedEventsGoThroughPreProcessFocusedAndPostProcessViews) {
    screen.key('x');
    screen.command(500);
    screen.pump();
    EXPECT_EQ(log, (std::vector<std::string>{"pre:key:0078", "focused:key:0078", "post:key:0078", "pre:cmd:500",
                                             "focused:cmd:500", "post:cmd:500"}));

    // A cleared event goes no further; a disabled view gets no focused events.
    log.clear();
    focused->onEvent = [](Recorder& r, TEvent& e) { r.clearEvent(e); };
    pre->setState(sfDisabled, True);
    screen.key('y');
    screen.pump();
    EXPECT_EQ(log, (std::vector<std::string>{"focused:key:0079"}));
}

TEST_F(RoutingTest, TheStatusLineTurnsKeysIntoCommandsBeforeAnyView) {
    screen.key(kbAltX);    // cmQuit, enabled
    screen.key(kbAltF3);   // cmClose: the window is selected, so it is enabled
    screen.pump();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1], "focused:cmd:1");
    EXPECT_EQ(log[4], "focused:cmd:4");
    // The close command closed the window.
    EXPECT_EQ(TProgram::deskTop->first(), TProgram::deskTop->background);
}

TEST_F(RoutingTest, AKeyWhoseStatusCommandIsDisabledStaysAKey) {
    TView::disableCommand(cmClose);
    screen.key(kbAltF3);
    screen.pump();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[1], "focused:key:6A00");
}

TEST_F(RoutingTest, TheStatusLineSeesKeysInsideAModalLoopToo) {
    auto* box = new TDialog(TRect(10, 5, 40, 12), "Box");
    auto* inBox = new Recorder(TRect(2, 2, 8, 3), "box", &log);
    box->insert(inBox);
    inBox->onEvent = [](Recorder& r, TEvent& e) {
        if (e.what == evCommand && e.message.command == cmQuit) {
            r.endModal(cmYes);
            r.clearEvent(e);
        }
    };
    screen.key(kbAltX);
    EXPECT_EQ(TProgram::deskTop->execView(box), cmYes);
    EXPECT_EQ(log.back(), "box:cmd:1");
    TObject::destroy(box);
}

TEST_F(RoutingTest, AClickGoesToTheTopmostViewUnderTheMouse) {
    auto* over = new Recorder(TRect(0, 0, 6, 5), "over", &log);
    window->insert(over);   // covers pre and focused, in front of them
    TPoint p = pre->makeGlobal(TPoint{0, 0});
    over->options |= ofFirstClick;
    screen.mouseDown(p.x, p.y);
    screen.pump();
    EXPECT_EQ(log, (std::vector<std::string>{"over:down:1,2"}));
    screen.mouseUp(p.x, p.y);
    screen.pump();
}

TEST_F(RoutingTest, BroadcastsReachEveryViewFrontToBack) {
    message(window, evBroadcast, 600, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"focused:bc:600", "post:bc:600", "pre:bc:600"}));
    // The first view that clears it answers the message and stops it.
    post->onEvent = [](Recorder& r, TEvent& e) { r.clearEvent(e); };
    log.clear();
    EXPECT_EQ(message(window, evBroadcast, 600, nullptr), post);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutingTest, AltDigitSelectsTheWindowOfThatNumberAndQuitEndsRun) {
    auto* one = new TWindow(TRect(40, 0, 60, 10), "One", 1);
    auto* two = new TWindow(TRect(50, 5, 70, 15), "Two", 2);
    TProgram::deskTop->insert(one);
    TProgram::deskTop->insert(two);
    screen.key(kbAlt1);
    screen.pump();
    EXPECT_EQ(TProgram::deskTop->current, one);
    EXPECT_EQ(TProgram::deskTop->first(), one);
    screen.key(kbAlt3);   // no window 3: the key goes on as a key
    screen.key(kbAltX);   // the status line makes it cmQuit, which ends the loop
    screen.key('z');      // left for after the loop
    app->run();
    for (const std::string& entry : log)   // window one has the focus now
        EXPECT_EQ(entry.find("key"), std::string::npos) << entry;
    EXPECT_EQ(app->endState, cmQuit);
}

}  // namespace
}  // namespace vintor::test
