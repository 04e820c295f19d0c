// The tool window: its picture after the entry set title and captions, the
// hovered close button at the close zone's edges, the close click, resizing
// and the window states.
#include <vector>

#include <testsupport/gui_fixture.h>

#include "gui/gui_globals.h"
#include "tool_window.h"
#include "shared/exceptions.h"

namespace vintor::test {
namespace {

using vintor::guiWindow;

constexpr COLORREF red = RGB(255, 0, 0), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
constexpr COLORREF clientBlue = RGB(0, 100, 255), strip = RGB(0, 10, 200), captionBox = RGB(0, 10, 255),
                   captionText = RGB(0, 255, 255), yellow = RGB(255, 255, 0);

class ToolWindowTest : public GuiTest {
protected:
    // The window as the entry has it when its loop runs.
    void open(bool withTitleAndCaptions = true) {
        testing::internal::CaptureStdout();
        vintor::registerGuiWindow("tool").reset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "win globals\n");
        ASSERT_NE(guiWindow, nullptr);
        if (withTitleAndCaptions) {
            vintor::guiWindowTitle = "Tabuldesk";
            SetWindowTextA(guiWindow, "Tabuldesk");
            vintor::guiCaptionList = &captions;
        }
        pump();
    }
    void TearDown() override {
        vintor::guiCaptionList = nullptr;
        GuiTest::TearDown();
    }
    COLORREF at(int x, int y) { return win32::headless::pixel(guiWindow, x, y); }
    bool anyPixel(int l, int t, int r, int b, COLORREF c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (at(x, y) == c) return true;
        return false;
    }
    std::vector<std::string> captions{"File", "Edit", "Tools"};
};

TEST_F(ToolWindowTest, PictureAfterTheEntrySetTitleAndCaptions) {
    open();
    // Window 800 x 600, client inset 10/33/10/10: w = 790.
    struct Case {
        int x, y;
        COLORREF color;
        const char* what;
    } cases[] = {
        {100, 0, black, "row 0 of the strip is never filled"},
        {789, 0, black, "row 0 up to w - 1"},
        {790, 0, red, "frame right of w"},
        {0, 2, red, "first gradient column"},
        {400, 20, RGB(255, 400 * 255 / 790, 0), "gradient column 400"},
        {757, 31, RGB(255, 757 * 255 / 790, 0), "last column left of the button, row 31"},
        {758, 1, red, "close button's top-left corner: its red square"},
        {758 + 16, 1 + 16, white, "close button's cross"},
        {400, 32, red, "row 32 below the strip"},
        {795, 300, red, "right frame"},
        {5, 300, red, "left frame"},
        {400, 595, red, "bottom frame"},
        {400, 300, clientBlue, "client background"},
        {400, 33 + 20, strip, "caption strip"},
        {400, 33 + 34, clientBlue, "below the caption strip"},
        {10 + 13, 33 + 20, strip, "left of the first caption"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.color) << c.what;
    // The title: black text with its white shadow one pixel right and down.
    EXPECT_TRUE(anyPixel(14, 8, 120, 26, black));
    EXPECT_TRUE(anyPixel(15, 9, 121, 27, white));
    // Each caption on its own box, 14 pixels apart, from client x = 14.
    HDC dc = GetDC(guiWindow);
    HFONT font = CreateFontA(-15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    SelectObject(dc, font);
    int x = 14;
    for (const std::string& caption : captions) {
        SIZE extent;
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        int left = 10 + x, top = 33 + 5;
        EXPECT_NE(at(left, top), strip) << caption;
        EXPECT_TRUE(at(left, top) == captionBox || at(left, top) == captionText) << caption;
        EXPECT_TRUE(anyPixel(left, top, left + extent.cx, top + extent.cy, captionText)) << caption;
        EXPECT_EQ(at(left + extent.cx, top), strip) << caption;
        EXPECT_EQ(at(left - 1, top), strip) << caption;
        x += extent.cx + 14;
    }
    ReleaseDC(guiWindow, dc);
    DeleteObject(font);
}

TEST_F(ToolWindowTest, WithoutTitleAndCaptionsOnlyGradientAndBackground) {
    open(false);
    // The overlapped style without its system menu, so no caption buttons.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(guiWindow, GWL_STYLE)) & (WS_OVERLAPPEDWINDOW | WS_VISIBLE),
              (WS_OVERLAPPEDWINDOW | WS_VISIBLE) & ~WS_SYSMENU);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(guiWindow, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    EXPECT_FALSE(anyPixel(14, 8, 120, 26, black));
    EXPECT_EQ(at(10 + 14, 33 + 5), clientBlue);
    EXPECT_EQ(at(400, 33 + 20), clientBlue);
}

TEST_F(ToolWindowTest, CloseButtonHoverAtTheZoneEdges) {
    open();
    const int W = 800;
    struct Case {
        int dx, dy;
        bool hot;
    } cases[] = {{W - 40, 10, true}, {W - 10, 30, true}, {W - 41, 10, false}, {W - 9, 10, false},
                 {W - 40, 31, false}, {W - 40, 9, false}};
    for (const Case& c : cases) {
        POINT hot = onScreen(guiWindow, W - 25, 20);
        win32::headless::mouseMove(hot.x, hot.y);
        pump();
        ASSERT_EQ(at(774, 17), yellow);
        POINT p = onScreen(guiWindow, c.dx, c.dy);
        win32::headless::mouseMove(p.x, p.y);
        pump();
        EXPECT_EQ(at(774, 17), c.hot ? yellow : white) << c.dx << "," << c.dy;
    }
}

TEST_F(ToolWindowTest, ClickInTheCloseZoneEndsTheLoopAndBesideItDoesNot) {
    // Separate windows: two quick presses a pixel apart would be a double click.
    for (int dx : {800 - 10, 800 - 9}) {
        win32::headless::reset();
        open();
        POINT p = onScreen(guiWindow, dx, 30);
        win32::headless::click(p.x, p.y);
        MSG m;
        int result;
        while ((result = GetMessageA(&m, nullptr, 0, 0)) > 0) DispatchMessageA(&m);
        if (dx == 800 - 10) {
            EXPECT_EQ(result, 0);   // the quit message of WM_DESTROY
            EXPECT_FALSE(IsWindow(guiWindow));
        } else {
            // A caption press: a move that ended with the release, nothing closed.
            EXPECT_EQ(result, -1);   // the headless queue ran dry
            EXPECT_TRUE(IsWindow(guiWindow));
        }
    }
}

// A frame repaint for a region: only the part of the region outside the
// client area turns red again, and the system's region stays usable.
TEST_F(ToolWindowTest, FramePaintForARegionKeepsToItOutsideTheClient) {
    open();
    const COLORREF green = RGB(0, 200, 0);
    HDC dc = GetDCEx(guiWindow, nullptr, DCX_WINDOW | DCX_USESTYLE);
    HBRUSH brush = CreateSolidBrush(green);
    RECT everything{0, 0, 800, 600};
    FillRect(dc, &everything, brush);
    DeleteObject(brush);
    ReleaseDC(guiWindow, dc);

    // Window rows 280 to 320, from the left frame well into the client.
    POINT topLeft = onScreen(guiWindow, 0, 280);
    HRGN region = CreateRectRgn(topLeft.x, topLeft.y, topLeft.x + 100, topLeft.y + 40);
    SendMessageA(guiWindow, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    struct Case {
        int x, y;
        COLORREF color;
        const char* what;
    } cases[] = {
        {5, 300, red, "left frame inside the region"},
        {0, 280, red, "region's top-left corner"},
        {9, 319, red, "last frame pixel of the region"},
        {5, 320, green, "left frame below the region"},
        {5, 279, green, "left frame above the region"},
        {50, 300, green, "client inside the region"},
        {795, 300, green, "right frame outside the region"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.color) << c.what;
    RECT box;
    EXPECT_NE(GetRgnBox(region, &box), 0);   // still the caller's
    DeleteObject(region);
}

// Every paint handler gives back what it takes: the contexts it obtains and
// the brushes, fonts, bitmaps and regions it makes. Handles are handed out in
// rising order, so anything still alive between two fresh brushes leaked.
TEST_F(ToolWindowTest, PaintHandlersReleaseEveryContextAndObject) {
    open();
    const int W = 800;
    POINT hot = onScreen(guiWindow, W - 25, 20), cold = onScreen(guiWindow, 100, 20);
    // Both shared images are loaded once and kept; load them before the count.
    win32::headless::mouseMove(hot.x, hot.y);
    win32::headless::mouseMove(cold.x, cold.y);
    pump();

    HBRUSH before = CreateSolidBrush(red);
    DeleteObject(before);
    SendMessageA(guiWindow, WM_NCPAINT, 1, 0);
    POINT corner = onScreen(guiWindow, 0, 0);
    HRGN region = CreateRectRgn(corner.x, corner.y, corner.x + 400, corner.y + 400);
    SendMessageA(guiWindow, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
    SendMessageA(guiWindow, WM_MOVE, 0, 0);
    SendMessageA(guiWindow, WM_SIZE, SIZE_RESTORED, 0);
    SendMessageA(guiWindow, WM_LBUTTONDOWN, 0, 0);   // frame change, then the caption strip
    win32::headless::mouseMove(hot.x, hot.y);
    win32::headless::mouseMove(cold.x, cold.y);
    pump();
    HBRUSH after = CreateSolidBrush(red);
    DeleteObject(after);

    int live = 0;
    for (auto h = reinterpret_cast<std::uintptr_t>(before) + 1; h < reinterpret_cast<std::uintptr_t>(after); ++h) {
        auto handle = reinterpret_cast<HGDIOBJ>(h);
        if (GetDeviceCaps(static_cast<HDC>(handle), LOGPIXELSY) != 0 || DeleteObject(handle)) ++live;
    }
    EXPECT_EQ(live, 0);
}

TEST_F(ToolWindowTest, GradientOfANarrowerWindow) {
    open();
    SetWindowPos(guiWindow, nullptr, 0, 0, 520, 600, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowTextA(guiWindow, "Tabuldesk");   // a frame repaint after the resize
    pump();
    // w = 510
    EXPECT_EQ(at(0, 2), red);
    EXPECT_EQ(at(255, 28), RGB(255, 127, 0));
    EXPECT_EQ(at(477, 28), RGB(255, 477 * 255 / 510, 0));
    EXPECT_EQ(at(510 - 32 + 16, 17), white);
    EXPECT_EQ(at(515, 300), red);
}

TEST_F(ToolWindowTest, MaximiseRestoreAndMinimiseRepaintTheFrame) {
    open();
    RECT normal;
    GetWindowRect(guiWindow, &normal);
    SendMessageA(guiWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    RECT r;
    GetWindowRect(guiWindow, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(at(r.right - r.left - 5, 300), red);
    EXPECT_EQ(at(400, 0), black);
    SendMessageA(guiWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
    GetWindowRect(guiWindow, &r);
    EXPECT_EQ(r.left, normal.left);
    EXPECT_EQ(r.right, normal.right);
    EXPECT_EQ(at(795, 300), red);

    SendMessageA(guiWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(guiWindow));
    SendMessageA(guiWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(guiWindow));
    EXPECT_EQ(at(795, 300), red);
    EXPECT_EQ(at(400, 20), RGB(255, 400 * 255 / 790, 0));
}

TEST_F(ToolWindowTest, RegistrationAndCreationFailures) {
    win32::headless::failNextRegistration("tool");
    testing::internal::CaptureStdout();
    try {
        vintor::registerGuiWindow("tool");
        ADD_FAILURE() << "no exception";
    } catch (const vintor::VN_Exception_Application& e) {
        EXPECT_STREQ(e.what(), "Window Registration Failed!");
        EXPECT_EQ(e.line, 1);
        EXPECT_EQ(e.column, 1);
    }
    EXPECT_TRUE(win32::headless::messageBoxes().empty());

    win32::headless::failNextCreation("tool");
    try {
        vintor::registerGuiWindow("tool");
        ADD_FAILURE() << "no exception";
    } catch (const vintor::VN_Exception_Application& e) {
        EXPECT_STREQ(e.what(), "Window Creation Failed!");
    }
    testing::internal::GetCapturedStdout();
    auto boxes = win32::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Window Creation Failed!");
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_EQ(boxes[0].owner, nullptr);
}

} // namespace
} // namespace vintor::test
