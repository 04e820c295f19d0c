// From pointer and keys to messages: hit testing at the frame's edges, the
// queue's order and the quit flag, the button, Alt+F4.
#include "headless_fixture.h"

namespace vintor::test {
namespace {

using InputTest = HeadlessTest;

// On WM_CREATE this clears WS_SYSMENU and claims the message, and returning 0 lets creation go on.
// Every other message returns with handled still false, so it falls through to the default path,
// including the quit posted on WM_DESTROY.
LRESULT noSystemMenu(HWND w, UINT m, WPARAM, LPARAM, bool& handled) {
    if (m != WM_CREATE) return 0;
    SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) & ~static_cast<LONG>(WS_SYSMENU));
    RECT r;
    GetWindowRect(w, &r);
    handled = true;
    return 0;
}

// The first non-client or client mouse message of the log after a move.
Received firstMouseMessage() {
    // Scans the log in order. If nothing matches, an all-zero Received comes back, so the
    // expectations then fail on message 0.
    for (const Received& r : HeadlessTest::log())
        if (r.message == WM_NCMOUSEMOVE || r.message == WM_MOUSEMOVE || r.message == WM_NCLBUTTONDOWN ||
            r.message == WM_LBUTTONDOWN)
            return r;
    return Received{0, 0, 0};
}

// The cases come in pairs on either side of a boundary. For example, at dx W-40 the rows y 31 and
// 32 are frame while y 33 is client. Without a system menu, the top-right area that is HTCLOSE in
// the next test must read as caption here.
TEST_F(InputTest, HitTestAtTheCloseZoneEdgesOfAToolStyleWindow) {
    registerClass("toolstyle");
    hooks().handler = noSystemMenu;
    HWND w = createWindow("toolstyle");
    // The style was changed inside WM_CREATE. SWP_FRAMECHANGED makes the frame get recomputed for
    // that style.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOZORDER);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    const int W = r.right - r.left;
    struct Case {
        int dx, dy;
        LRESULT hit;
    } cases[] = {
        {W - 40, 10, HTCAPTION}, {W - 41, 10, HTCAPTION}, {W - 10, 30, HTCAPTION}, {W - 9, 30, HTCAPTION},
        {W - 40, 31, HTBORDER},  {W - 40, 32, HTBORDER},  {W - 40, 33, HTCLIENT},  {W - 5, 100, HTRIGHT},
        {W - 20, 5, HTTOPRIGHT}, {400, 2, HTTOP},         {400, 598, HTBOTTOM},    {9, 300, HTBORDER},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that firstMouseMessage sees only the messages caused by this
        // move.
        log().clear();
        win32::headless::mouseMove(r.left + c.dx, r.top + c.dy);
        pump();
        Received m = firstMouseMessage();
        if (c.hit == HTCLIENT) {
            EXPECT_EQ(m.message, static_cast<UINT>(WM_MOUSEMOVE)) << c.dx << "," << c.dy;
            // Client coordinates are expected at an offset of (10, 33) from the window's corner.
            // With W = 800, the point (760, 33) becomes client (750, 0).
            EXPECT_EQ(m.lParam, MAKELPARAM(static_cast<WORD>(c.dx - 10), static_cast<WORD>(c.dy - 33)));
        } else {
            EXPECT_EQ(m.message, static_cast<UINT>(WM_NCMOUSEMOVE)) << c.dx << "," << c.dy;
            EXPECT_EQ(static_cast<LRESULT>(m.wParam), c.hit) << c.dx << "," << c.dy;
            // Screen coordinates, as signed 16-bit halves.
            EXPECT_EQ(GET_X_LPARAM(m.lParam), r.left + c.dx);
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), r.top + c.dy);
        }
    }
}

TEST_F(InputTest, CaptionButtonsOnlyWithASystemMenu) {
    registerClass("standard");
    HWND w = createWindow("standard");
    RECT r;
    GetWindowRect(w, &r);
    // A fixed offset in from the top-right corner of the window rect.
    POINT closeBox{r.right - 8 - 18, r.top + 8 + 11};
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(closeBox.x), static_cast<WORD>(closeBox.y))),
              HTCLOSE);
    // No SWP_FRAMECHANGED and no pump follow this line, so the second hit test expects the new
    // style to take effect immediately.
    SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) & ~static_cast<LONG>(WS_SYSMENU));
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(closeBox.x), static_cast<WORD>(closeBox.y))),
              HTCAPTION);
}

TEST_F(InputTest, AltF4ClosesWithAndWithoutSystemMenu) {
    for (bool systemMenu : {true, false}) {
        // Each pass registers "closing" again, so the earlier state is reset first.
        win32::headless::reset();
        log().clear();
        registerClass("closing");
        hooks().handler = systemMenu ? nullptr : noSystemMenu;
        HWND w = createWindow("closing");
        pump();
        win32::headless::key(VK_MENU, true);
        win32::headless::key(VK_F4, true, true);
        win32::headless::key(VK_F4, false, true);
        win32::headless::key(VK_MENU, false);
        MSG m;
        int result;
        while ((result = GetMessageA(&m, nullptr, 0, 0)) > 0) DispatchMessageA(&m);
        // 0 means WM_QUIT was retrieved; -1 would mean GetMessageA failed.
        EXPECT_EQ(result, 0) << systemMenu;
        EXPECT_FALSE(IsWindow(w)) << systemMenu;
    }
}

TEST_F(InputTest, QuitEndsOneLoopAndTheNextLoopRunsAgain) {
    registerClass("quit");
    HWND w = createWindow("quit");
    // Posted before the WM_USER, yet the posted message must still be retrieved first.
    PostQuitMessage(7);
    PostMessageA(w, WM_USER, 1, 0);
    MSG m;
    // Posted messages come before the quit message.
    ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    // The code given to PostQuitMessage arrives in wParam.
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.hwnd, nullptr);
    // The flag went with the message: a second loop waits for its own quit.
    PostMessageA(w, WM_USER, 2, 0);
    // Retrieving the quit cleared it, so this call returns the new message instead of quitting
    // again.
    ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.wParam, 2u);
    // Messages for a window that is gone are dropped; an empty queue does not hang the test.
    PostMessageA(w, WM_USER, 3, 0);
    DestroyWindow(w);
    while (GetMessageA(&m, nullptr, 0, 0) > 0) EXPECT_NE(m.message, static_cast<UINT>(WM_USER));
}

TEST_F(InputTest, SystemMenuFromTheCaptionIconOrAltSpaceCloses) {
    for (bool keyboard : {false, true}) {
        win32::headless::reset();
        log().clear();
        registerClass("sysmenu");
        HWND w = createWindow("sysmenu", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 480, 350);
        pump();
        RECT r;
        GetWindowRect(w, &r);
        if (keyboard) {
            win32::headless::key(VK_MENU, true);
            win32::headless::key(VK_SPACE, true, true, ' ');
            win32::headless::key(VK_SPACE, false, true);
            win32::headless::key(VK_MENU, false);
        } else {
            // A point just inside the window's top-left corner, in the caption icon area.
            win32::headless::click(r.left + 8 + 10, r.top + 8 + 10);
        }
        // Statics, because the onIdle lambda captures nothing and yet has to share these with the
        // loop.
        static bool chosen;
        static bool byKeyboard;
        chosen = false;
        byKeyboard = keyboard;
        win32::headless::onIdle([] {
            HWND menu = win32::headless::findTopLevel("#32768");
            // chosen makes sure the menu is acted on only once, even if the callback runs again
            // while the menu is still open.
            if (!menu || chosen) return;
            chosen = true;
            EXPECT_TRUE(IsWindowVisible(menu));
            EXPECT_NE(GetActiveWindow(), menu);   // a menu never takes the activation
            RECT m;
            GetWindowRect(menu, &m);
            if (byKeyboard) {
                win32::headless::key(VK_UP, true);   // from nothing upwards: the last item, Close
                win32::headless::key(VK_RETURN, true);
            } else {
                // A click near the menu's bottom edge, where this test expects Close to be.
                win32::headless::click(m.left + 40, m.bottom - 14);
            }
        });
        MSG m;
        while (GetMessageA(&m, nullptr, 0, 0) > 0) {
            // The keyboard pass needs this call: TranslateMessage turns the Alt+Space key-down
            // into the WM_SYSCHAR that opens the system menu.
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        EXPECT_TRUE(chosen) << keyboard;
        EXPECT_FALSE(IsWindow(w)) << keyboard;
        EXPECT_EQ(win32::headless::findTopLevel("#32768"), nullptr);
    }
}

// A global counter, because the captureless handler cannot capture a local.
int commands = 0;

TEST_F(InputTest, ButtonClickThatDestroysItsParentCountsOnce) {
    registerClass("launcherlike");
    commands = 0;
    hooks().handler = [](HWND w, UINT m, WPARAM wParam, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(wParam) == 2001) {
            ++commands;
            // WM_CLOSE is not claimed, so DefWindowProcA destroys the parent and its button. The
            // WM_DESTROY that follows posts the quit that ends the loop below.
            SendMessageA(w, WM_CLOSE, 0, 0);   // destroys the button under its own WM_LBUTTONUP
            handled = true;
        }
        return 0;
    };
    HWND w = createWindow("launcherlike", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 480, 350);
    HWND button = CreateWindowExA(0, "button", "English", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, 420, 50, w,
                                  reinterpret_cast<HMENU>(2001), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    pump();
    // Client point (40, 40) lies inside the button, which spans 20 to 440 by 20 to 70.
    POINT p{40, 40};
    ClientToScreen(w, &p);
    win32::headless::click(p.x, p.y);
    // This second click lands where the destroyed button used to be, so commands must stay at 1.
    win32::headless::click(p.x, p.y);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    EXPECT_EQ(commands, 1);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(button));

    // A press that is released outside the button is no click.
    win32::headless::reset();
    registerClass("launcherlike");
    w = createWindow("launcherlike", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 480, 350);
    CreateWindowExA(0, "button", "English", WS_CHILD | WS_VISIBLE, 20, 20, 420, 50, w, reinterpret_cast<HMENU>(2001),
                    nullptr, nullptr);
    pump();
    // p is reused from the first window. The release at client y 140 falls below the button's
    // bottom edge at 70.
    win32::headless::mouseDown(p.x, p.y);
    win32::headless::mouseUp(p.x, p.y + 100);
    // pump rather than a GetMessageA loop: the window survives, so no quit would ever arrive.
    pump();
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(IsWindow(w));
}

} // namespace
} // namespace vintor::test
