#pragma once
// A small application on the headless screen for the core's tests.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include <testsupport/desktop_application.h>

#include "tui/tv.h"

namespace vintor::test {

// An application with only a desktop, unless a test asks for the stock status line.
using App = vintor::test::DesktopApplication;

// A screen and an application on it, disposed of properly at the end.
struct DeskTest : ::testing::Test {
    THeadless screen{80, 25};
    App* app = nullptr;

    void SetUp() override { app = new App; }
    void TearDown() override {
        TObject::destroy(app);
        app = nullptr;
    }
    TDeskTop* desk() { return TProgram::deskTop; }
};

// A selectable view that notes every event it receives ("name:key:001B",
// "name:cmd:11", "name:bc:52", "name:down:3,4") and may act on it.
struct Recorder : TView {
    Recorder(const TRect& r, std::string n, std::vector<std::string>* l) : TView(r), name(std::move(n)), log(l) {
        options |= ofSelectable;
        eventMask = 0xFFFF;
    }
    void handleEvent(TEvent& e) override;

    std::string name;
    std::vector<std::string>* log;
    std::function<void(Recorder&, TEvent&)> onEvent;
};

// The screen rows as UTF-8 lines, for failure messages.
std::string dump(const THeadless& s);

}  // namespace vintor::test
