// Buttons: what presses them, the default-button protocol behind Enter, the
// history broadcast before the command, broadcasting buttons and disabling.
#include <testsupport/test_app.h>

namespace vintor::test {
namespace {

// A selectable view that records the broadcasts it sees.
class Recorder : public TView {
public:
    explicit Recorder(const TRect& r) : TView(r) {
        options |= ofSelectable;
        eventMask |= evBroadcast;
    }
    void handleEvent(TEvent& e) override {
        TView::handleEvent(e);
        if (e.what == evBroadcast && (e.message.command == cmRecordHistory || e.message.command >= 256))
            seen.push_back(e.message.command);
    }
    std::vector<ushort> seen;
};

class ButtonTest : public AppTest {
protected:
    // A modeless dialog on the desktop; the buttons' commands reach the application.
    void SetUp() override {
        AppTest::SetUp();
        dialog = new TDialog(TRect(10, 3, 60, 15), "Buttons");
        deflt = new TButton(TRect(2, 2, 14, 4), "~D~efault", 401, bfDefault);
        other = new TButton(TRect(16, 2, 28, 4), "~O~ther", 402, bfNormal);
        dialog->insert(deflt);
        dialog->insert(other);
        recorder = new Recorder(TRect(2, 6, 10, 7));
        dialog->insert(recorder);   // current: the last selectable view inserted
        TProgram::deskTop->insert(dialog);
        screen.pump();
    }

    // Screen position of a button's face cell.
    static int sx(TButton* b, int x) { return 10 + b->origin.x + x; }
    static int sy(TButton* b) { return 1 + 3 + b->origin.y; }

    TDialog* dialog = nullptr;
    TButton* deflt = nullptr;
    TButton* other = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(ButtonTest, EnterPressesTheDefaultOrTheFocusedButton) {
    // The focus is on the recorder: the bfDefault button is the default.
    EXPECT_TRUE(recorder->getState(sfFocused));
    EXPECT_EQ(screen.attr(sx(deflt, 3), sy(deflt)), 0x2B);
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{401});

    // A focused normal button takes the role over, and gives it back.
    screen.key(kbShiftTab);
    screen.pump();
    EXPECT_TRUE(other->getState(sfFocused));
    EXPECT_TRUE(other->amDefault);
    EXPECT_FALSE(deflt->amDefault);
    EXPECT_EQ(screen.attr(sx(deflt, 3), sy(deflt)), 0x20);
    EXPECT_EQ(screen.attr(sx(other, 4), sy(other)), 0x2F);
    screen.key(kbEnter);
    screen.key(kbShiftTab);
    screen.key(kbEnter);
    screen.pump();
    EXPECT_TRUE(deflt->getState(sfFocused));
    EXPECT_FALSE(other->amDefault);
    EXPECT_EQ(app->commands, (std::vector<ushort>{401, 402, 401}));
    EXPECT_EQ(app->infos.back(), deflt);
}

TEST_F(ButtonTest, WhatPressesAButton) {
    struct Case {
        const char* what;
        std::function<void()> input;
        std::vector<ushort> expected;
    };
    int oy = sy(other), ox = sx(other, 0);
    const Case cases[] = {
        {"Alt and the letter, unfocused", [&] { screen.key(kbAltO); }, {402}},
        {"the plain letter (post-process)", [&] { screen.key('o'); }, {402}},
        {"Space on the unfocused button", [&] { screen.key(' '); }, {}},
        {"a click on the face", [&] { screen.click(ox + 5, oy); }, {402}},
        {"a click on the left shadow column", [&] { screen.click(ox, oy); }, {}},
        {"a click on the shadow row", [&] { screen.click(ox + 5, oy + 1); }, {}},
        {"pressed inside, released outside",
         [&] { screen.mouseDown(ox + 5, oy); screen.mouseMove(ox + 30, oy + 4); screen.mouseUp(ox + 30, oy + 4); }, {}},
        {"pressed outside the face, released on it",
         [&] { screen.mouseDown(ox, oy); screen.mouseMove(ox + 5, oy); screen.mouseUp(ox + 5, oy); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->commands.clear();
        c.input();
        screen.pump();
        EXPECT_EQ(app->commands, c.expected);
    }

    // Space presses the focused button; Enter alone is not a press trigger but
    // goes through the default broadcast.
    other->focus();
    app->commands.clear();
    screen.key(' ');
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{402});
}

TEST_F(ButtonTest, PressRecordsHistoryFirstAndBroadcastsWithBfBroadcast) {
    screen.key(kbAltO);
    screen.pump();
    EXPECT_EQ(recorder->seen, std::vector<ushort>{cmRecordHistory});
    EXPECT_EQ(app->commands, std::vector<ushort>{402});
    EXPECT_EQ(app->infos, std::vector<void*>{other});

    other->flags |= bfBroadcast;
    recorder->seen.clear();
    app->commands.clear();
    screen.key(kbAltO);
    screen.pump();
    EXPECT_EQ(recorder->seen, (std::vector<ushort>{cmRecordHistory, 402}));
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(ButtonTest, AButtonFollowsItsCommandsEnabling) {
    TButton* cut = new TButton(TRect(30, 2, 42, 4), "C~u~t", cmCut, bfNormal);
    dialog->insert(cut);
    setEnabled(cmCut, false);
    EXPECT_TRUE(cut->getState(sfDisabled));
    EXPECT_EQ(screen.attr(sx(cut, 4), sy(cut)), 0x78);
    TButton* late = new TButton(TRect(30, 6, 42, 8), "~L~ate", cmCut, bfNormal);
    EXPECT_TRUE(late->getState(sfDisabled));
    TObject::destroy(late);
    screen.key(kbAltU);
    screen.pump();
    EXPECT_TRUE(app->commands.empty());

    setEnabled(cmCut, true);
    EXPECT_FALSE(cut->getState(sfDisabled));
    screen.key(kbAltU);
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmCut});
}

}  // namespace
}  // namespace vintor::test
