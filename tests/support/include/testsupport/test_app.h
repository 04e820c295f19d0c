#pragma once
// A small application on a headless screen: the menu tree and status line of
// the desktop in miniature, and a record of the commands and keys that reach
// the application unhandled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tui/tv.h"

namespace vintor::test {

// Commands of the test tree (the program's own numbers, from 256 on).
constexpr ushort cmAscii = 911, cmNewProject = 202, cmReserved101 = 101, cmReserved102 = 102,
                 cmQuitConfirm = 300, cmReserved205 = 205, cmReserved206 = 206, cmAbout = 201,
                 cmShowHelp = 204, cmCompile = 207;

// A desktop that notes every command offered to it (it is the current view
// of the application, so it sees them before the application's own handling).
class RecordingDeskTop : public TDeskTop {
public:
    using TDeskTop::TDeskTop;
    void handleEvent(TEvent& event) override {
        if (event.what == evCommand)
            commands.push_back(event.message.command);
        TDeskTop::handleEvent(event);
    }
    std::vector<ushort> commands;
};

class TestApp : public TApplication {
public:
    TestApp() : TProgInit(&TestApp::makeStatusLine, &TestApp::makeMenuBar, &TestApp::makeDeskTop) {}

    static TDeskTop* makeDeskTop(TRect r) {
        ++r.a.y;
        --r.b.y;
        return new RecordingDeskTop(r);
    }
    RecordingDeskTop* desk() { return static_cast<RecordingDeskTop*>(TProgram::deskTop); }

    static TMenuBar* makeMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        TSubMenu& tree =
            *new TSubMenu("=", kbNoKey) +
                *new TMenuItem("~A~SCII table", cmAscii, kbNoKey) +
            *new TSubMenu("~F~ile", kbNoKey) +
                *new TMenuItem("~N~ew project", cmNewProject, kbF3, 1, "F3") +
                *new TMenuItem("~R~eserved", cmReserved101, kbF2, hcNoContext, "F2") +
                newLine() +
                *new TMenuItem("~O~ther", cmReserved102, kbNoKey) +
                *new TMenuItem("E~x~it", cmQuitConfirm, kbAltX, hcNoContext, "Alt-X") +
            *new TSubMenu("~W~indow", kbNoKey) +
                *new TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, hcNoContext, "Cntl-F5") +
                *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
                *new TMenuItem("~P~revious", cmPrev, kbShiftF6, hcNoContext, "Shift-F6") +
                *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3") +
            *new TSubMenu("~H~elp", kbNoKey) +
                *new TMenuItem("~S~pare", cmReserved205, kbCtrlF5, hcNoContext, "Cntl-F5") +
                *new TMenuItem("S~p~are 2", cmReserved206, kbF6, hcNoContext, "F6") +
                newLine() +
                *new TMenuItem("~A~bout", cmAbout, kbAltF1, hcNoContext, "F1");
        return new TMenuBar(r, tree);
    }

    static TStatusLine* makeStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r,
            *new TStatusDef(0, 0xFFFF) +
                *new TStatusItem("~F1~ Help", kbF1, cmShowHelp) +
                *new TStatusItem("~F3~ New", kbF3, cmNewProject) +
                *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
                *new TStatusItem("~F2~ Compile", kbF2, cmCompile) +
                *new TStatusItem(nullptr, kbAltX, cmQuitConfirm) +
                *new TStatusItem(nullptr, kbShiftDel, cmCut) +
                *new TStatusItem(nullptr, kbCtrlIns, cmCopy) +
                *new TStatusItem(nullptr, kbShiftIns, cmPaste) +
                *new TStatusItem("", kbCtrlF5, cmResize));
    }

    void handleEvent(TEvent& event) override {
        TApplication::handleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            infos.push_back(event.message.infoPtr);
            clearEvent(event);
        } else if (event.what == evKeyDown) {
            keys.push_back(event.keyDown.keyCode);
            clearEvent(event);
        }
    }

    std::vector<ushort> commands;   // commands that reached the application
    std::vector<void*> infos;       // their infoPtr
    std::vector<ushort> keys;       // keys nobody took
};

// A headless 80x25 screen with the test application, and the framework's
// starting command set (all enabled but cmZoom, cmClose, cmResize, cmNext, cmPrev).
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        TCommandSet all;
        for (int c = 0; c < 256; ++c)
            all += c;
        all -= cmZoom;
        all -= cmClose;
        all -= cmResize;
        all -= cmNext;
        all -= cmPrev;
        TView::setCommands(all);
        app = new TestApp;
        screen.pump();
    }
    void TearDown() override { TObject::destroy(app); }

    // Enables or disables a command and lets the idle broadcast reach the views.
    void setEnabled(ushort cmd, bool on) {
        if (on)
            TView::enableCommand(cmd);
        else
            TView::disableCommand(cmd);
        screen.pump();
    }

    THeadless screen{80, 25};
    TestApp* app = nullptr;
};

} // namespace vintor::test
