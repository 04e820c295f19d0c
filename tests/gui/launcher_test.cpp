// The launcher: its window and buttons, the choice, closing without one,
// and the failures with their boxes.
#include <functional>
#include <stdexcept>

#include <testsupport/gui_fixture.h>

#include "gui/gui_globals.h"
#include "gui/launcher_window.h"
#include "shared/exceptions.h"
#include "shared/globals.h"

namespace vintor::test {
namespace {

using LauncherTest = GuiTest;

// The launcher's window and four buttons are checked from inside its own message loop, since the
// window exists only while that loop runs.
TEST_F(LauncherTest, FourButtonsWithTheirTextsIdsAndRows) {
    struct Expected {
        const char* text;
        int id, y;
    } expected[] = {
        {"English Text-User-Interface", 2001, 20},
        {"English Graphical-User-Interface", 2002, 80},
        {"Deutsch textual-Oberfl\xE4" "che", 2003, 160},
        {"Deutsch graphische-Oberfl\xE4" "che", 2004, 220},
    };
    // This step runs on the first idle moment of the launcher's loop, after creation and the first
    // messages.
    steps().push_back([&] {
        HWND launcher = win32::headless::findTopLevel("towindow");
        ASSERT_NE(launcher, nullptr);
        char title[32];
        GetWindowTextA(launcher, title, sizeof title);
        EXPECT_STREQ(title, "Tabulor");
        RECT r;
        GetWindowRect(launcher, &r);
        // These are outer sizes taken from GetWindowRect, frame included, not the client area.
        EXPECT_EQ(r.right - r.left, 480);
        EXPECT_EQ(r.bottom - r.top, 350);
        // The style words are DWORDs that GetWindowLongA hands back as a LONG.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(launcher, GWL_STYLE)) & (WS_OVERLAPPEDWINDOW | WS_VISIBLE),
                  WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(launcher, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
        auto buttons = win32::headless::children(launcher);
        ASSERT_EQ(buttons.size(), 4u);
        // The expected rows are matched by index, so the test relies on children coming back in
        // creation order.
        for (std::size_t i = 0; i < 4; ++i) {
            char text[64];
            GetWindowTextA(buttons[i], text, sizeof text);
            EXPECT_STREQ(text, expected[i].text);
            EXPECT_EQ(GetWindowLongPtrA(buttons[i], GWLP_ID), expected[i].id);
            RECT b;
            GetWindowRect(buttons[i], &b);
            POINT topLeft{b.left, b.top};
            // Button positions are compared in the launcher's client coordinates, the same ones
            // clickLauncherButton uses.
            ScreenToClient(launcher, &topLeft);
            EXPECT_EQ(topLeft.x, 20);
            EXPECT_EQ(topLeft.y, expected[i].y);
            EXPECT_EQ(b.right - b.left, 420);
            EXPECT_EQ(b.bottom - b.top, 50);
            // The high word of a button's style holds the window styles and the low bits hold the
            // button type, so each part is masked and compared on its own.
            EXPECT_EQ(GetWindowLongA(buttons[i], GWL_STYLE) & 0xFFFF0000L,
                      static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
            EXPECT_EQ(GetWindowLongA(buttons[i], GWL_STYLE) & 0xF, BS_PUSHBUTTON);
        }
        // An id of no button changes nothing.
        SendMessageA(launcher, WM_COMMAND, MAKEWPARAM(2005, 0), 0);
        // The launcher must still be open after the unknown id, or the Alt+F4 close below would
        // fail.
        EXPECT_TRUE(IsWindow(launcher));
        closeLauncherWithAltF4();
    });
    testing::internal::CaptureStdout();
    // Closing without a choice leaves the startup callback that SetUp emptied; calling an empty
    // std::function throws std::bad_function_call.
    EXPECT_THROW(vintor::Normal(), std::bad_function_call);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Normal\n");
    EXPECT_TRUE(win32::headless::messageBoxes().empty());
}

TEST_F(LauncherTest, GermanGraphicalChoiceOpensTheToolWindowAndOnlyTheFirstClickCounts) {
    steps().push_back([] {
        // Index 3 gives client y = 45 + 180 + 20 = 245, inside the fourth row at 220 to 270.
        clickLauncherButton(3);   // Deutsch graphische-Oberfläche
        clickLauncherButton(1);   // arrives after the launcher is gone
    });
    testing::internal::CaptureStdout();
    auto* normal = new vintor::Normal;   // released by the callback
    (void)normal;
    // The 2 printed after "starting gui..." is the language the chosen button set.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Normal\nstarting gui...2\nwin globals\n");
    EXPECT_EQ(vintor::uiLanguage, 2);
    // The second click falls on no launcher, so the choice stays German.
    EXPECT_EQ(win32::headless::findTopLevel("towindow"), nullptr);
    HWND tool = win32::headless::findTopLevel("tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool, vintor::guiWindow);
    EXPECT_TRUE(IsWindowVisible(tool));
}

TEST_F(LauncherTest, FailuresRaiseTheirTextsAfterTheirBoxes) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* exception;
        const char* box;   // null: no box
    } cases[] = {
        {"class", [] { win32::headless::failNextRegistration("towindow"); }, "jjjWindow Registration Failed!", nullptr},
        {"window", [] { win32::headless::failNextCreation("towindow"); }, "aaaaWindow Creation Failed!",
         "hhhhhWindow Creation Failed!"},
        // Raised inside WM_CREATE; it comes out of the constructor without the second box.
        {"button", [] { win32::headless::failNextCreation("button"); }, "Window Creation Failed!",
         "Window Creation Failed!"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh screen, so the failure plan and message boxes of the case
        // before are gone.
        win32::headless::reset();
        c.arrange();
        testing::internal::CaptureStdout();
        try {
            // The constructor must throw; reaching the next line means the failure was missed.
            new vintor::Normal;
            ADD_FAILURE() << c.what;
        } catch (const vintor::VN_Exception_Application& e) {
            EXPECT_STREQ(e.what(), c.exception) << c.what;
            EXPECT_EQ(e.line, 1);
            EXPECT_EQ(e.column, 1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Normal\n") << c.what;
        auto boxes = win32::headless::messageBoxes();
        // Only window and button failures show a box; a failed class registration throws without
        // one.
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << c.what;
        if (c.box) {
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, "Error!");
            EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
        }
    }
}

} // namespace
} // namespace vintor::test
