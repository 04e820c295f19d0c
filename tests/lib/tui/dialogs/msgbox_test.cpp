// Message boxes: layout and colours, the focused first button, the answers
// by key, the titles, the standard place, the printf forms, nesting and
// exceptions passing through.
#include <cstring>
#include <stdexcept>

#include <testsupport/test_app.h>

namespace vintor::test {
namespace {

using MessageBoxTest = AppTest;

const TRect runLoopBox(10, 7, 60, 19);

TEST_F(MessageBoxTest, LayoutAndColoursOfAYesNoBox) {
    screen.then([&] {
        EXPECT_EQ(screen.text(31, 7, 7), " Error ");
        EXPECT_EQ(screen.ch(10, 7), 0xC9);   // the active dialog frame
        EXPECT_EQ(screen.ch(59, 18), 0xBC);
        EXPECT_EQ(screen.attr(10, 7), 0x7F);
        EXPECT_EQ(screen.text(13, 9, 9), "Line one ");
        EXPECT_EQ(screen.text(13, 10, 9), "Line two ");
        EXPECT_EQ(screen.attr(13, 9), 0x70);
        // Yes at box columns 14-24 and No at 26-36 on box row 9; Yes is focused.
        EXPECT_EQ(screen.text(24, 16, 10), "   Yes   \xDC");
        EXPECT_EQ(screen.text(24, 17, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
        EXPECT_EQ(screen.attr(27, 16), 0x2E);   // shortcut
        EXPECT_EQ(screen.attr(28, 16), 0x2F);   // focused button text
        EXPECT_EQ(screen.attr(24, 16), 0x70);   // shadow colour
        EXPECT_EQ(screen.attr(33, 16), 0x70);
        EXPECT_EQ(screen.text(36, 16, 10), "    No   \xDC");
        EXPECT_EQ(screen.attr(40, 16), 0x2E);
        EXPECT_EQ(screen.attr(41, 16), 0x20);   // normal button text
        screen.key(kbEnter);
    });
    EXPECT_EQ(messageBoxRect(runLoopBox, "Line one\nLine two", mfError | mfYesButton | mfNoButton), cmYes);
    screen.pump();
    EXPECT_EQ(screen.ch(31, 7), 0xB0);   // gone again
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(MessageBoxTest, AnswersByKey) {
    struct Case {
        ushort options;
        std::vector<ushort> keys;
        ushort expected;
    };
    const ushort yesNo = mfError | mfYesButton | mfNoButton;
    const ushort ok = mfError | mfOKButton;
    const Case cases[] = {
        {yesNo, {kbEnter}, cmYes},
        {yesNo, {kbEsc}, cmCancel},
        {yesNo, {'y'}, cmYes},
        {yesNo, {'N'}, cmNo},
        {yesNo, {kbAltN}, cmNo},
        {yesNo, {' '}, cmYes},
        {yesNo, {kbTab, kbEnter}, cmNo},     // Enter presses the focused button
        {yesNo, {kbTab, kbTab, ' '}, cmYes},
        {yesNo, {kbF1, 'k', kbEnter}, cmYes},   // keys the box has no use for are dropped
        {ok, {'k'}, cmOK},
        {ok, {kbEnter}, cmOK},
        {ok, {kbEsc}, cmCancel},
        {mfConfirmation | mfYesNoCancel, {'c'}, cmCancel},
        {mfConfirmation | mfYesNoCancel, {kbShiftTab, kbEnter}, cmCancel},
        {mfWarning | mfOKCancel, {kbTab, ' '}, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "options " << std::hex << c.options << ", first key "
                                        << c.keys.front());
        for (ushort k : c.keys)
            screen.key(k);
        EXPECT_EQ(messageBoxRect(runLoopBox, "Question?", c.options), c.expected);
    }
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(MessageBoxTest, TitleFollowsTheKindAndButtonsAreCentred) {
    struct Case {
        ushort options;
        const char* title;   // as drawn in the frame
        int titleX;
        const char* buttons;   // the button row from box column 1
    };
    // 50 columns: one button at 20-30, two at 14-36, three at 8-42, four at 2-48.
    const Case cases[] = {
        {.options = mfWarning | mfOKButton,
         .title = " Warning ",
         .titleX = 30,
         .buttons = "                       OK   \xDC                   "},
        {.options = mfError | mfYesButton | mfNoButton,
         .title = " Error ",
         .titleX = 31,
         .buttons = "                Yes   \xDC      No   \xDC             "},
        {.options = mfInformation | mfYesButton | mfNoButton | mfCancelButton,
         .title = " Information ",
         .titleX = 28,
         .buttons = "          Yes   \xDC      No   \xDC    Cancel \xDC       "},
        {.options = mfConfirmation | mfYesButton | mfNoButton | mfOKButton | mfCancelButton,
         .title = " Confirm ",
         .titleX = 30,
         .buttons = "    Yes   \xDC      No   \xDC      OK   \xDC    Cancel \xDC "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        screen.then([&] {
            EXPECT_EQ(screen.text(c.titleX, 7, (int)std::strlen(c.title)), c.title);
            EXPECT_EQ(screen.text(11, 16, 48), c.buttons);
            screen.key(kbEsc);
        });
        EXPECT_EQ(messageBoxRect(runLoopBox, "x", c.options), cmCancel);
    }
}

TEST_F(MessageBoxTest, StandardBoxSitsInTheMiddleOfTheDesktop) {
    // 40x9, centred by the desktop's size (80x23) and placed on the screen.
    screen.then([&] {
        EXPECT_EQ(screen.ch(20, 7), 0xC9);
        EXPECT_EQ(screen.ch(59, 15), 0xBC);
        EXPECT_EQ(screen.text(33, 7, 13), " Information ");
        EXPECT_EQ(screen.text(23, 9, 5), "Hello");
        EXPECT_EQ(screen.text(35, 13, 10), "    OK   \xDC");
        screen.key('k');
    });
    EXPECT_EQ(messageBox("Hello", mfInformation | mfOKButton), cmOK);

    // A long text makes the box taller: 40 x (length / 33 + 7).
    std::string longText(200, 'w');
    screen.then([&] {
        EXPECT_EQ(screen.ch(20, 5), 0xC9);
        EXPECT_EQ(screen.ch(20, 17), 0xC8);
        screen.key(kbEsc);
    });
    EXPECT_EQ(messageBox(longText.c_str(), mfError | mfOKButton), cmCancel);
}

TEST_F(MessageBoxTest, PrintfFormsFormatTextsOfAnyLength) {
    screen.then([&] {
        EXPECT_EQ(screen.text(35, 7, 9), " Warning ");
        EXPECT_EQ(screen.text(23, 9, 12), "Compile: OK ");
        EXPECT_EQ(screen.text(23, 10, 12), "Lines  : 42 ");
        screen.key(kbEnter);
    });
    EXPECT_EQ(messageBox(mfWarning | mfOKButton, "Compile: OK\nLines  : %d", 42), cmOK);

    // Longer than any fixed buffer: the end of the text is still laid out.
    std::string path(601, 'p');
    path += "END";
    screen.then([&] {
        bool found = false;
        for (int y = 0; y < 25; ++y)
            found = found || screen.row(y).find("pEND") != std::string::npos;
        EXPECT_TRUE(found);
        screen.key(kbEsc);
    });
    EXPECT_EQ(messageBoxRect(TRect(0, 0, 80, 25), mfWarning | mfOKButton, "==> %s", path.c_str()), cmCancel);
}

TEST_F(MessageBoxTest, BoxesNestAndTheInnerAnswerDoesNotEndTheOuter) {
    ushort inner = 0;
    screen.then([&] {
        screen.key('n');
        inner = messageBoxRect(TRect(15, 3, 65, 15), "Inner", mfConfirmation | mfYesButton | mfNoButton);
        EXPECT_EQ(screen.text(13, 9, 5), "Outer");   // the outer box is back
        screen.key(kbEnter);
    });
    EXPECT_EQ(messageBoxRect(runLoopBox, "Outer", mfError | mfOKButton), cmOK);
    EXPECT_EQ(inner, cmNo);
}

TEST_F(MessageBoxTest, AnExceptionPassesThroughAndBoxesWorkAfterwards) {
    screen.then([] { throw std::logic_error("thrown inside the box"); });
    EXPECT_THROW(messageBoxRect(runLoopBox, "Doomed", mfError | mfOKButton), std::logic_error);
    screen.pump();
    EXPECT_EQ(screen.ch(10, 7), 0xB0);   // nothing of the box is left on the screen

    screen.key('y');
    EXPECT_EQ(messageBoxRect(runLoopBox, "Again", mfError | mfYesButton | mfNoButton), cmYes);
    screen.key(kbF3);
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmNewProject});
}

}  // namespace
}  // namespace vintor::test
