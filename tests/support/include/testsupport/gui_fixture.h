#pragma once
// The launcher and the tool window on the off-screen screen, with input
// scripted for the moments a message loop runs dry, and the program's
// values of the graphical road as a fresh start has them.
#include <deque>
#include <functional>

#include "testsupport/offscreen_fixture.h"

namespace vintor::test {

class GuiTest : public OffscreenTest {
protected:
    void SetUp() override;

    // A fresh off-screen screen with no steps waiting.
    static void resetScreen();

    // Each runs when a loop has nothing more to do.
    static std::deque<std::function<void()>>& steps();

    // Screen point of a point in a window's own coordinates.
    static POINT onScreen(HWND window, int x, int y);

    // Clicks the launcher's button of that index (0 to 3, top to bottom).
    static void clickLauncherButton(int index);
    // Closes the launcher as a user does with Alt+F4.
    static void closeLauncherWithAltF4();

private:
    // The steps run from the screen's idle handler, which its reset drops.
    static void runStepsWhenIdle();
};

} // namespace vintor::test
