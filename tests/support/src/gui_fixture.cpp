/*
 * Gives each GUI test the off-screen screen with the idle hook in place and the program's globals
 * reset, and drives the launcher with clicks and keys.
 */
#include "testsupport/gui_fixture.h"

#include "gui/gui_globals.h"
#include "gui/launcher_window.h"
#include "shared/globals.h"

namespace vintor::test {

void GuiTest::SetUp() {
    OffscreenTest::SetUp();
    // Runs after the base reset, which would otherwise drop the hook, and also empties any steps
    // left by an earlier test.
    runStepsWhenIdle();
    guiWindowTitle.clear();
    guiCaptionList = nullptr;
    guiWindow = nullptr;
    startupCallback = nullptr;
    uiLanguage = 1;
    argumentList = {"vintor64"};
}

void GuiTest::resetScreen() {
    win32::headless::reset();
    runStepsWhenIdle();
}

void GuiTest::runStepsWhenIdle() {
    steps().clear();
    win32::headless::onIdle([] {
        if (steps().empty())
            return;
        // The step leaves the queue before it runs, so it may queue further steps; each idle call
        // runs at most one.
        auto step = steps().front();
        steps().pop_front();
        step();
    });
}

std::deque<std::function<void()>>& GuiTest::steps() {
    static std::deque<std::function<void()>> s;
    return s;
}

POINT GuiTest::onScreen(HWND window, int x, int y) {
    RECT r;
    GetWindowRect(window, &r);
    return POINT{r.left + x, r.top + y};
}

void GuiTest::clickLauncherButton(int index) {
    HWND launcher = win32::headless::findTopLevel("towindow");
    ASSERT_NE(launcher, nullptr);
    // Client coordinates: index 2 gives y = 45 + 120 + 20 = 185, which is 25 below its row.
    POINT p{230, 45 + 60 * index + (index >= 2 ? 20 : 0)};   // rows at y 20, 80, 160, 220
    ClientToScreen(launcher, &p);
    win32::headless::click(p.x, p.y);
}

void GuiTest::closeLauncherWithAltF4() {
    win32::headless::key(VK_MENU, true);
    win32::headless::key(VK_F4, true, true);
    win32::headless::key(VK_F4, false, true);
    win32::headless::key(VK_MENU, false);
}

} // namespace vintor::test
