/*
 * Brings up an application with a desktop but no status line or menu bar on an 80x25 headless
 * screen, checks one background cell, and prints a row crossing a window.
 */
#include <gtest/gtest.h>
#include "tui/tv.h"

namespace {
struct App : TApplication {
    App() : TProgInit(nullptr, nullptr, &TProgram::initDeskTop) {}
};
}

TEST(Smoke, DesktopAndWindow) {
    THeadless screen(80, 25);
    App* app = new App;
    screen.pump();
    EXPECT_EQ(screen.ch(0, 1), 0xB0);
    EXPECT_EQ(screen.attr(0, 1), 0x71);
    TWindow* w = new TWindow(TRect(2, 2, 30, 12), "Test", 1);
    TProgram::deskTop->insert(w);
    screen.pump();
    std::printf("%s\n", screen.row(3).c_str());
    TObject::destroy(app);
}
