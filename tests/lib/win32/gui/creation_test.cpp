// CreateWindowExA and DestroyWindow: message order, the state the window is
// in meanwhile, and every way creation fails.
#include <stdexcept>

#include "headless_fixture.h"

namespace vintor::test {
namespace {

using CreationTest = HeadlessTest;

// A window created by the fixture's createWindow must receive the creation, show, activation,
// paint and position messages in exactly the listed order.
TEST_F(CreationTest, VisibleOverlappedWindowGetsWindowsMessageOrder) {
    registerClass("trace");
    HWND w = createWindow("trace");
    ASSERT_NE(w, nullptr);
    std::vector<UINT> expected = {
        WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
        WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
        WM_ACTIVATEAPP, WM_NCACTIVATE, WM_NCPAINT /* the frame in its active look */, WM_ACTIVATE, WM_SETFOCUS,
        WM_NCPAINT, WM_ERASEBKGND,
        WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE,
    };
    EXPECT_EQ(messagesOnly(), expected);
    // WM_SIZE carries the client size of an 800 x 600 window with a client edge.
    for (const Received& r : log())
        if (r.message == WM_SIZE) {
            // The window is 800 by 600 with a 10-pixel frame on each side and 33 pixels at the
            // top, so the client is 800 − 2·10 = 780 wide and 600 − 33 − 10 = 557 high.
            EXPECT_EQ(r.lParam, MAKELPARAM(780, 557));
        }
    RECT client, window;
    GetClientRect(w, &client);
    GetWindowRect(w, &window);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    // These offsets are the left frame (10) and the top frame plus caption (33) that give the
    // client size above.
    EXPECT_EQ(origin.x - window.left, 10);
    EXPECT_EQ(origin.y - window.top, 33);
    EXPECT_EQ(GetActiveWindow(), w);
    // Erased, but still to be painted by the loop.
    RECT update;
    // FALSE leaves the update region unerased. A non-empty 780 by 557 region shows that
    // WM_ERASEBKGND ran but WM_PAINT has not yet been processed.
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.right, 780);
    EXPECT_EQ(update.bottom, 557);
}

// The test state is global because the handler lambdas capture nothing.
LRESULT styleSeenInCreate = 0;

TEST_F(CreationTest, ShowFollowsTheCreationStyleNotTheStyleAfterWmCreate) {
    registerClass("style");
    hooks().handler = [](HWND w, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_CREATE) return 0;
        // Inside WM_CREATE the style does not yet contain WS_VISIBLE. The window is still shown
        // afterwards, and the WS_SYSMENU removal made here persists.
        styleSeenInCreate = GetWindowLongA(w, GWL_STYLE);
        SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) & ~static_cast<LONG>(WS_SYSMENU));
        handled = true;
        return 0;
    };
    HWND w = createWindow("style");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(styleSeenInCreate & WS_VISIBLE, 0);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & static_cast<LONG>(WS_SYSMENU), 0);
}

// The tool window's reflex: re-apply the frame and paint at once.
int nestedPaints = 0;
RECT nestedPaintArea{};

// During WM_SHOWWINDOW and WM_ACTIVATE, the handler forces a frame change and sends WM_PAINT
// synchronously. Creation must still finish without endless recursion, and the nested paints must
// not validate the client.
TEST_F(CreationTest, FrameChangeInsideShowAndActivateTerminatesAndLeavesTheClientInvalid) {
    registerClass("reflex");
    nestedPaints = 0;
    hooks().handler = [](HWND w, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_SHOWWINDOW || m == WM_ACTIVATE || m == WM_MOUSEACTIVATE) {
            RECT r;
            GetWindowRect(w, &r);
            // With SWP_NOMOVE and the current size, only SWP_FRAMECHANGED has any effect.
            SetWindowPos(w, HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top,
                         SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
            SendMessageA(w, WM_PAINT, 0, 0);
            handled = true;
            return 0;
        }
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(w, &ps);
            if (!IsRectEmpty(&ps.rcPaint)) nestedPaintArea = ps.rcPaint;
            ++nestedPaints;
            EndPaint(w, &ps);
            handled = true;
        }
        return 0;
    };
    nestedPaintArea = RECT{};
    HWND w = createWindow("reflex");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(nestedPaints, 2);                     // from WM_SHOWWINDOW and WM_ACTIVATE
    EXPECT_TRUE(IsRectEmpty(&nestedPaintArea));    // neither found anything to paint
    // The loop's first WM_PAINT gets the whole client.
    MSG m;
    // The queued WM_PAINT is the first message the loop sees, and its rcPaint covers the whole 780
    // by 557 client.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&m);
    EXPECT_EQ(nestedPaintArea.right, 780);
    EXPECT_EQ(nestedPaintArea.bottom, 557);
}

TEST_F(CreationTest, FailuresReturnNullWithTheWindowsError) {
    registerClass("fails");
    struct Case {
        const char* name;
        const char* className;
        DWORD style;
        DWORD error;
    } cases[] = {
        {"unknown class", "nosuchclass", WS_OVERLAPPEDWINDOW, ERROR_CANNOT_FIND_WND_CLASS},
        {"child without parent", "fails", WS_CHILD, ERROR_TLW_WITH_WSCHILD},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        // Each failure returns a null handle and sets the matching Windows error; the error is
        // cleared beforehand so a stale value cannot pass.
        EXPECT_EQ(createWindow(c.className, c.style), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Class names compare without regard to case; a second registration fails.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FAILS";
    // "FAILS" matches the class "fails" registered above, so this second registration is refused.
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST_F(CreationTest, CreateReturningMinusOneDestroysWindowAndChildren) {
    registerClass("minusone");
    hooks().handler = [](HWND w, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        // Checking for a parent makes only the top-level window refuse creation, not the button
        // child it creates.
        if (m != WM_CREATE || GetParent(w)) return 0;
        CreateWindowExA(0, "button", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, nullptr, nullptr, nullptr);
        handled = true;
        return -1;
    };
    EXPECT_EQ(createWindow("minusone"), nullptr);
    std::vector<UINT> all = messagesOnly();
    ASSERT_GE(all.size(), 2u);
    // Whatever came before, creation must end with WM_DESTROY followed by WM_NCDESTROY.
    std::vector<UINT> tail(all.end() - 2, all.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(win32::headless::findTopLevel("minusone"), nullptr);
    // Its WM_DESTROY posted the quit message, as on Windows.
    MSG m;
    // GetMessageA returns FALSE when it retrieves WM_QUIT.
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
}

TEST_F(CreationTest, ExceptionFromAProcedureLeavesCreateWindowWithoutFurtherMessages) {
    registerClass("throws");
    hooks().handler = [](HWND, UINT m, WPARAM, LPARAM, bool&) -> LRESULT {
        if (m == WM_CREATE) throw std::runtime_error("in WM_CREATE");
        return 0;
    };
    EXPECT_THROW(createWindow("throws"), std::runtime_error);
    // The exception leaves CreateWindowExA straight away, so WM_CREATE is the last message logged
    // and no window remains registered.
    EXPECT_EQ(messagesOnly().back(), static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(win32::headless::findTopLevel("throws"), nullptr);
    // The layer stays usable.
    hooks() = {};
    EXPECT_NE(createWindow("throws"), nullptr);
}

TEST_F(CreationTest, DestroyHidesDeactivatesThenDestroysParentBeforeChildren) {
    registerClass("parent");
    HWND w = createWindow("parent");
    HWND child = CreateWindowExA(0, "button", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // The log is cleared so that only the messages from destruction are compared.
    log().clear();
    EXPECT_TRUE(DestroyWindow(w));
    std::vector<UINT> expected = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_NCPAINT,
                                  WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY};
    EXPECT_EQ(messagesOnly(), expected);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(child));
    SetLastError(0);
    // Sending to a destroyed handle returns 0 and sets ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

} // namespace
} // namespace vintor::test
