#pragma once
// The launcher and the tool window on the off-screen screen, with input
// scripted for the moments a message loop runs dry.
#include <deque>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>
#include <win32/headless.h>

#include "gui/gui_globals.h"
#include "gui/launcher_window.h"
#include "startup/globals.h"

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::headless::use();
        resetScreen();
        vintor::guiWindowTitle.clear();
        vintor::guiCaptionList = nullptr;
        vintor::guiWindow = nullptr;
        vintor::startupCallback = nullptr;
        vintor::uiLanguage = 1;
        vintor::argumentList = {"vintor64"};
    }
    void TearDown() override { win32::headless::reset(); }

    // A fresh off-screen screen with no steps waiting. The screen's reset
    // also drops the idle handler, so it is put back here.
    static void resetScreen() {
        win32::headless::reset();
        steps().clear();
        win32::headless::onIdle([] {
            if (steps().empty()) return;
            auto step = steps().front();
            steps().pop_front();
            step();
        });
    }

    // Each runs when a loop has nothing more to do.
    static std::deque<std::function<void()>>& steps() {
        static std::deque<std::function<void()>> s;
        return s;
    }

    static void pump() {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(m.wParam));
                return;
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }

    // Screen point of a point in a window's own coordinates.
    static POINT onScreen(HWND window, int x, int y) {
        RECT r;
        GetWindowRect(window, &r);
        return POINT{r.left + x, r.top + y};
    }

    static void clickLauncherButton(int index) {
        HWND launcher = win32::headless::findTopLevel("towindow");
        ASSERT_NE(launcher, nullptr);
        POINT p{230, 45 + 60 * index + (index >= 2 ? 20 : 0)};   // rows at y 20, 80, 160, 220
        ClientToScreen(launcher, &p);
        win32::headless::click(p.x, p.y);
    }
};
