// The launcher road: the traces and statuses of the road that the process
// entry takes without arguments, on the off-screen screen.
#include <functional>
#include <stdexcept>
#include <string>

#include <testsupport/gui_fixture.h>

#include "gui/gui_globals.h"
#include "shared/exceptions.h"
#include "shared/globals.h"
#include "launcher_road.h"

namespace vintor::test {
namespace {

using LauncherRoadTest = GuiTest;

// Both steps are queued before runLauncherRoad is called. The second step reads vintor::guiWindow,
// so it relies on the first click having left a window there.
TEST_F(LauncherRoadTest, RoadWithTheGraphicalChoiceEndsWithTheDestructionLinesAndStatus1) {
    steps().push_back([] { clickLauncherButton(1); });   // English Graphical-User-Interface
    steps().push_back([] {
        HWND tool = vintor::guiWindow;
        // ASSERT_NE inside the lambda ends only this step, not the whole test.
        ASSERT_NE(tool, nullptr);
        // The entry's title and captions are on the screen by now.
        char title[32];
        // GetWindowTextA keeps at most 31 characters plus the terminator in this buffer.
        GetWindowTextA(tool, title, sizeof title);
        EXPECT_STREQ(title, "Tabuldesk");
        // Either of the two colors passes, so both checks are joined into one boolean that is
        // compared with true.
        EXPECT_EQ(win32::headless::pixel(tool, 24, 38) == RGB(0, 10, 255) ||
                      win32::headless::pixel(tool, 24, 38) == RGB(0, 255, 255),
                  true);
        RECT r;
        GetWindowRect(tool, &r);
        // GetWindowRect gives screen coordinates, so the click lands 10 pixels inside the window's
        // right edge and 30 below its top.
        win32::headless::click(r.right - 10, r.top + 30);
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(vintor::runLauncherRoad(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Application Template: \nargc: 1\nargv: \nDesktop\nNormal\nstarting gui...1\nwin globals\n"
              "dtor Application\ndtor Windows\n");
    EXPECT_EQ(vintor::guiCaptionList, nullptr);
    EXPECT_EQ(vintor::uiLanguage, 1);
}

TEST_F(LauncherRoadTest, RoadFailingWhileTheHoldersAreBuiltPrintsNoDestructionLines) {
    // The kind decides the entry's status: 0 without a choice, 1 after "eeeeee".
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // True expects VN_Exception_Application and false expects std::bad_function_call, as the
        // check at the loop's end chooses.
        bool applicationError;
    } cases[] = {
        {"closed without a choice", [] { steps().push_back(closeLauncherWithAltF4); }, false},
        {"tool window not created", [] {
             win32::headless::failNextCreation("tool");
             steps().push_back([] { clickLauncherButton(3); });
         }, true},
    };
    for (const Case& c : cases) {
        resetScreen();
        c.arrange();
        testing::internal::CaptureStdout();
        // A road that returns without throwing leaves "nothing", which matches neither expected
        // text.
        const char* thrown = "nothing";
        try {
            vintor::runLauncherRoad();
        } catch (const vintor::VN_Exception_Application&) {
            thrown = "application error";
        } catch (const std::bad_function_call&) {
            thrown = "bad function call";
        } catch (...) {
            // Any other type is recorded here instead of escaping the loop, so the remaining cases
            // still run.
            thrown = "other";
        }
        std::string out = testing::internal::GetCapturedStdout();
        // rfind from position 0 can only match at 0, so this checks that the output starts with
        // these lines.
        EXPECT_EQ(out.rfind("Application Template: \nargc: 1\nargv: \nDesktop\nNormal\n", 0), 0u) << c.what;
        EXPECT_EQ(out.find("dtor"), std::string::npos) << c.what;
        EXPECT_STREQ(thrown, c.applicationError ? "application error" : "bad function call") << c.what;
    }
}

} // namespace
} // namespace vintor::test
