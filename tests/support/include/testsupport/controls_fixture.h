#pragma once
// An application on a headless 80x25 screen for the control tests: a status
// line that turns Shift-Del, Ctrl-Ins and Shift-Ins into cmCut, cmCopy and
// cmPaste, and a modeless gray dialog on the desktop to hold the controls.
#include <gtest/gtest.h>

#include <string>

#include "tui/tv.h"

namespace vintor::test {

class ControlsApp : public TApplication {
public:
    ControlsApp() : TProgInit(&ControlsApp::makeStatusLine, nullptr, &TProgram::initDeskTop) {}

    static TStatusLine* makeStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem(nullptr, kbShiftDel, cmCut) +
                                      *new TStatusItem(nullptr, kbCtrlIns, cmCopy) +
                                      *new TStatusItem(nullptr, kbShiftIns, cmPaste));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearHistory();
        app = new ControlsApp;
        // A dialog at desktop (0,0): its cell (x, y) is screen (x, y + 1).
        dialog = new TDialog(TRect(0, 0, 60, 20), "Test");
    }
    // Puts the dialog on the desktop, as a program does once its controls
    // are in (views inserted into an active window stay passive).
    void open() {
        TProgram::deskTop->insert(dialog);
        screen.pump();
    }
    void TearDown() override {
        if (dialog != nullptr && dialog->owner == nullptr)
            TObject::destroy(dialog);
        TObject::destroy(app);
        clearHistory();
    }

    // Screen text of dialog row y from dialog column x.
    std::string text(int x, int y, int len) { return screen.text(x, y + 1, len); }
    TColorAttr attr(int x, int y) { return screen.attr(x, y + 1); }
    void clickAt(int x, int y) { screen.click(x, y + 1); }

    THeadless screen{80, 25};
    ControlsApp* app = nullptr;
    TDialog* dialog = nullptr;
};

} // namespace vintor::test
