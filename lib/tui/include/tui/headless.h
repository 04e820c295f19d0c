#pragma once
// A screen without a terminal, for tests: input is injected, the frames the
// framework shows are kept and can be read back cell by cell.
//
//   THeadless screen(80, 25);          // installs itself as the screen's driver
//   MyApp* app = new MyApp;            // takes this screen over
//   screen.key(kbF3);
//   screen.pump();                     // handles everything injected, then idles once
//   EXPECT_EQ(screen.text(0, 0, 6), " File ");
//
// Modal loops (execView, message boxes) read the same input. Steps queued
// with then() run whenever the loop would wait for input and none is left,
// so a test can look at a box while it is open and then close it:
//
//   screen.then([&] { EXPECT_NE(screen.row(10).find("Quit?"), std::string::npos);
//                     screen.key(kbEnter); });
//   ushort r = messageBox("Quit?", mfYesButton | mfNoButton);   // returns cmYes
//
// A loop that waits for input when nothing is injected and no step is left
// would wait forever; instead THeadlessStall is thrown out of it.
#include <functional>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>
#include "tui/driver.h"
#include "tui/event.h"
#include "tui/types.h"

struct THeadlessStall : std::runtime_error {
    THeadlessStall() : std::runtime_error("a modal loop waits for input, but no input and no step is left") {}
};

class THeadlessDriver : public TDisplayDriver {
public:
    THeadlessDriver(int width, int height);

    TPoint size() override { return screenSize; }
    void flush(const TScreenCell* cells, int width, int height) override;
    void setCursor(int x, int y, bool visible, bool block) override;
    bool getEvent(TEvent& event, int timeoutMs) override;
    void suspend() override { ++suspendCount; }
    void resume() override { ++resumeCount; }
    unsigned long long nowMs() override { return clockMs; }

    // Input.
    void post(const TEvent& event) { input.push_back(event); }
    void then(std::function<void()> step) { steps.push_back(std::move(step)); }
    // Runs the loop until the input is drained: in run mode (see THeadless::run)
    // the first drain delivers cmQuit.
    bool quitWhenDrained = false;

    // What the framework showed.
    std::vector<TScreenCell> frame;   // the last flushed frame
    int frameWidth = 0, frameHeight = 0;
    std::vector<TPoint> lastDamage;   // cells the last flush changed
    std::vector<TPoint> damage;       // cells changed since clearDamage()
    int flushCount = 0;
    TPoint cursorPos;
    bool cursorVisible = false, cursorBlock = false;
    int suspendCount = 0, resumeCount = 0;
    unsigned long long clockMs = 1000000;
    // True when the last getEvent found no input and no step.
    bool drained = false;

private:
    friend class THeadless;
    TPoint screenSize;
    std::deque<TEvent> input;
    std::deque<std::function<void()>> steps;
    std::deque<TPoint> pendingSizes;   // applied when their cmScreenChanged is read
    std::deque<std::string> pastes;    // the texts of posted pastes, until the next one is read
    unsigned long stallMark = ~0UL;
};

class THeadless {
public:
    // Creates the driver and installs it as the screen's (TScreen::setDriver).
    THeadless(int width = 80, int height = 25);
    // Uninstalls the driver.
    ~THeadless();
    THeadless(const THeadless&) = delete;
    THeadless& operator=(const THeadless&) = delete;

    // Input, queued in order. Keys are TV key codes (kbF3, kbAltX, 'a', ...).
    void key(ushort keyCode, ushort controlKeyState = 0);
    // Each character as a key with that character code.
    void type(const char* text);
    // The text as one paste from the terminal (cmPasteText; '\n' line ends).
    void paste(const std::string& text);
    void mouseDown(int x, int y, uchar buttons = mbLeftButton, ushort controlKeyState = 0);
    void mouseMove(int x, int y);    // with the buttons held now
    void mouseUp(int x, int y);
    void click(int x, int y);        // down and up
    void doubleClick(int x, int y);  // two clicks in quick succession
    void command(ushort command, void* infoPtr = nullptr);   // an evCommand event
    // The screen becomes width x height when the loop reads this point of the input.
    void resize(int width, int height);
    // Moves the framework's clock on (double clicks, mouse auto-repeat).
    void advance(unsigned ms) { drv.clockMs += ms; }
    void then(std::function<void()> step) { drv.then(std::move(step)); }

    // Runs the application's event handling (TProgram::application) until all
    // input and steps are used and idle() ran, without entering run().
    void pump();
    // Calls application->run() and delivers cmQuit once the input is drained.
    void run();

    // The last frame the framework showed.
    int width() const { return drv.frameWidth; }
    int height() const { return drv.frameHeight; }
    TScreenCell cell(int x, int y) const;
    uchar ch(int x, int y) const { return cell(x, y).ch; }
    TColorAttr attr(int x, int y) const { return cell(x, y).attr; }
    std::string row(int y) const;                 // the row's bytes (CP437)
    std::string text(int x, int y, int len) const;
    TPoint cursor() const { return drv.cursorPos; }
    bool cursorVisible() const { return drv.cursorVisible; }
    bool cursorBlock() const { return drv.cursorBlock; }
    // Cells changed by the last flush, and since clearDamage().
    const std::vector<TPoint>& lastDamage() const { return drv.lastDamage; }
    const std::vector<TPoint>& damage() const { return drv.damage; }
    void clearDamage() { drv.damage.clear(); }
    int flushCount() const { return drv.flushCount; }

    THeadlessDriver& driver() { return drv; }

private:
    THeadlessDriver drv;
    uchar heldButtons = 0;
    TPoint mousePos;
};
