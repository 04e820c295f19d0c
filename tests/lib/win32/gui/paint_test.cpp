// The paint protocol: update regions, erasing with the class brush, the
// frame repaint of WM_SETTEXT, and what a hidden window draws.
#include "headless_fixture.h"

namespace vintor::test {
namespace {

using PaintTest = HeadlessTest;

// Written by paintRecorder and read by the paint tests.
int paintsSeen = 0;
RECT lastPaint{};

LRESULT paintRecorder(HWND w, UINT m, WPARAM, LPARAM, bool& handled) {
    if (m != WM_PAINT) return 0;
    PAINTSTRUCT ps;
    // BeginPaint validates the update region and yields its bounds in rcPaint. An empty rect means
    // nothing was invalid.
    BeginPaint(w, &ps);
    lastPaint = ps.rcPaint;
    ++paintsSeen;
    EndPaint(w, &ps);
    handled = true;
    return 0;
}

TEST_F(PaintTest, SameSizeFrameChangeLeavesClientValidAndResizeErasesAndRepaints) {
    registerClass("painted", CS_HREDRAW | CS_VREDRAW, RGB(0, 100, 255));
    hooks().handler = paintRecorder;
    paintsSeen = 0;
    HWND w = createWindow("painted");
    pump();
    ASSERT_EQ(paintsSeen, 1);
    // 780 is the client width this test expects for an 800-wide window with the default frame.
    EXPECT_EQ(lastPaint.right, 780);
    EXPECT_EQ(win32::headless::pixel(w, 100, 100), RGB(0, 100, 255));

    // Same size with a frame change: the frame repaints, the client does not.
    log().clear();
    RECT r;
    GetWindowRect(w, &r);
    SetWindowPos(w, HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_FRAMECHANGED);
    // Sent directly, so the handler runs even though nothing is invalid. The empty rcPaint shows
    // that the frame change left the client valid.
    SendMessageA(w, WM_PAINT, 0, 0);
    EXPECT_EQ(paintsSeen, 2);
    EXPECT_TRUE(IsRectEmpty(&lastPaint));
    for (const Received& m : log()) {
        EXPECT_NE(m.message, static_cast<UINT>(WM_SIZE));
        EXPECT_NE(m.message, static_cast<UINT>(WM_ERASEBKGND));
    }

    // A real resize erases with the class brush and asks for a whole repaint.
    HDC dc = GetDC(w);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, 780, 557};
    FillRect(dc, &all, black);
    ReleaseDC(w, dc);
    DeleteObject(black);
    SetWindowPos(w, nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    // Checked before any pump, so the erase must already have happened inside SetWindowPos.
    EXPECT_EQ(win32::headless::pixel(w, 100, 100), RGB(0, 100, 255));
    pump();
    // The outer size shrank by 200 by 100, so the client goes from 780 by 557 to 580 by 457.
    EXPECT_EQ(lastPaint.right, 580);
    EXPECT_EQ(lastPaint.bottom, 457);
}

TEST_F(PaintTest, SetWindowTextRepaintsTheWholeFrameThroughWmNcPaint) {
    registerClass("titled");
    HWND w = createWindow("titled");
    pump();
    log().clear();
    EXPECT_TRUE(SetWindowTextA(w, "Tabuldesk"));
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].message, static_cast<UINT>(WM_SETTEXT));
    EXPECT_EQ(log()[1].message, static_cast<UINT>(WM_NCPAINT));
    // A wParam of 1 asks for the whole frame to be repainted rather than a region.
    EXPECT_EQ(log()[1].wParam, 1u);
    char text[32];
    // The return value is the 9 characters that were set, without the terminator.
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 9);
    EXPECT_STREQ(text, "Tabuldesk");
}

TEST_F(PaintTest, HiddenWindowDrawsNothingAndIsNotPainted) {
    registerClass("hidden");
    hooks().handler = paintRecorder;
    paintsSeen = 0;
    HWND w = createWindow("hidden", WS_OVERLAPPEDWINDOW);
    ASSERT_NE(w, nullptr);
    HDC dc = GetDCEx(w, nullptr, DCX_WINDOW | DCX_USESTYLE);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 800, 600};
    FillRect(dc, &all, white);
    ReleaseDC(w, dc);
    DeleteObject(white);
    // The window was created without WS_VISIBLE, so the fill drew nothing and the pixel keeps its
    // initial value.
    EXPECT_EQ(win32::headless::pixel(w, 5, 5), RGB(0, 0, 0));
    InvalidateRect(w, nullptr, TRUE);
    pump();
    // Invalidating a hidden window queues no paint. Showing it brings exactly one.
    EXPECT_EQ(paintsSeen, 0);
    ShowWindow(w, SW_SHOWNORMAL);
    pump();
    EXPECT_EQ(paintsSeen, 1);
}

} // namespace
} // namespace vintor::test
