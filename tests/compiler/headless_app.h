#pragma once
// The parser's boxes open in an application: the framework's own, with its
// status line, menu bar and desktop, on a headless screen. Shared by the
// compiler's tests, its benchmark and its fuzzer.
#include <tui/headless.h>
#include <tui/tv.h>

namespace vintor::test {

class BoxApp : public TApplication {
public:
    BoxApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
};

// Closes every box with Enter as soon as it waits for input, as long as the screen lives.
inline void answerBoxes(THeadless& screen) {
    screen.then([&screen] {
        screen.key(kbEnter);
        answerBoxes(screen);
    });
}

} // namespace vintor::test
