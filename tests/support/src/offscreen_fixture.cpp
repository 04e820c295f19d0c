/*
 * Resets the off-screen screen before and after each test; pump drains the message queue.
 */
#include "testsupport/offscreen_fixture.h"

namespace vintor::test {

void OffscreenTest::SetUp() {
    win32::headless::use();
    win32::headless::reset();
}

void OffscreenTest::TearDown() { win32::headless::reset(); }

void OffscreenTest::pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // Posting the quit again leaves it for the next message loop instead of swallowing it
            // here.
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

} // namespace vintor::test
