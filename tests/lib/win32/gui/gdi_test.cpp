// GDI: exact pixels of fills, clips, regions, blits of the bitmap resources
// and text cells; object rules; the code page of the ANSI texts; fonts.
#include <cstring>
#include <string>


#include "font.h"
#include "headless_fixture.h"

namespace vintor::test {
namespace {

// The fixture gives each test a visible 200 by 100 popup whose class background is white, plus a
// window device context that covers the whole window. at() reads pixels back from the headless
// surface.
class GdiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        registerClass("canvas", CS_HREDRAW | CS_VREDRAW, RGB(255, 255, 255));
        window = createWindow("canvas", WS_VISIBLE | WS_POPUP, 200, 100, 0);
        // Pumping now lets the pending white background paint happen before the test draws, so it
        // cannot later paint over the test's pixels.
        pump();
        dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_USESTYLE);
    }
    void TearDown() override {
        // The context is given back before the base fixture tears down.
        ReleaseDC(window, dc);
        HeadlessTest::TearDown();
    }
    COLORREF at(int x, int y) { return win32::headless::pixel(window, x, y); }
    // FillRect takes the brush directly, without selecting it, so the brush can be deleted right
    // after use.
    void fill(int l, int t, int r, int b, COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        RECT rect{l, t, r, b};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    HWND window = nullptr;
    HDC dc = nullptr;
};

constexpr COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 200), white = RGB(255, 255, 255);

TEST_F(GdiTest, FillRectIsExclusiveAtRightAndBottomAndHonoursExcludeClipRect) {
    // The excluded rectangle is x 50–149 and y 20–79: left and top edges are inside, right and
    // bottom edges are outside. So (49,50), (150,50) and (100,80) turn red, while (50,50) and
    // (149,79) stay white.
    ExcludeClipRect(dc, 50, 20, 150, 80);
    fill(0, 0, 200, 100, red);
    struct Case {
        int x, y;
        COLORREF color;
    } cases[] = {{0, 0, red}, {49, 50, red}, {50, 50, white}, {149, 79, white}, {150, 50, red}, {100, 80, red}};
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.color) << c.x << "," << c.y;
    // Selecting a null region removes all clipping. The blue fill from 10,10 to 20,15 then covers
    // pixel (19,14) but not (20,14) or (19,15).
    SelectClipRgn(dc, nullptr);
    fill(10, 10, 20, 15, blue);
    EXPECT_EQ(at(19, 14), blue);
    EXPECT_EQ(at(20, 14), red);
    EXPECT_EQ(at(19, 15), red);
}

TEST_F(GdiTest, RegionDifferenceIntoItsOwnSourceThenOffsetAndClip) {
    // A frame region in "screen" coordinates minus a client rectangle, moved to window coordinates.
    RECT w;
    GetWindowRect(window, &w);
    HRGN frame = CreateRectRgn(w.left, w.top, w.right, w.bottom);
    HRGN client = CreateRectRgn(w.left + 10, w.top + 30, w.right - 10, w.bottom - 10);
    // The destination is also the second source, so the result must be computed before it is
    // written. A frame with a hole in it is a complex region.
    EXPECT_EQ(CombineRgn(client, frame, client, RGN_DIFF), COMPLEXREGION);
    // After the offset, the ring in window coordinates is 10 pixels wide at the sides and bottom
    // and 30 at the top. Its hole spans x 10–189 and y 30–89, so (100,50) and (189,89) stay white
    // while (5,50), (100,20) and (195,95) turn blue.
    EXPECT_EQ(OffsetRgn(client, -w.left, -w.top), COMPLEXREGION);
    EXPECT_NE(ExtSelectClipRgn(dc, client, RGN_AND), ERROR);
    DeleteObject(client);   // the context keeps its own copy
    fill(0, 0, 200, 100, blue);
    EXPECT_EQ(at(5, 50), blue);
    EXPECT_EQ(at(100, 20), blue);
    EXPECT_EQ(at(100, 50), white);
    EXPECT_EQ(at(195, 95), blue);
    EXPECT_EQ(at(189, 89), white);
    DeleteObject(frame);
}

TEST_F(GdiTest, CloseButtonResourcesBlitUprightWithAlphaIgnored) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    HANDLE normal = LoadImageA(module, MAKEINTRESOURCEA(10000), IMAGE_BITMAP, 32, 32, LR_SHARED);
    HANDLE hot = LoadImageA(module, MAKEINTRESOURCEA(10001), IMAGE_BITMAP, 32, 32, LR_SHARED);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(hot, nullptr);
    // Loading with LR_SHARED returns the same handle every time.
    EXPECT_EQ(LoadImageA(module, MAKEINTRESOURCEA(10000), IMAGE_BITMAP, 32, 32, LR_SHARED), normal);
    EXPECT_EQ(DeleteObject(normal), TRUE);   // shared images stay
    EXPECT_EQ(LoadImageA(module, MAKEINTRESOURCEA(10002), IMAGE_BITMAP, 32, 32, LR_SHARED), nullptr);
    // Resource 10002 does not exist, so the load fails with ERROR_RESOURCE_NAME_NOT_FOUND.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

    // The resource is exactly the DIB of a 4,136-byte resource, bottom-up.
    std::size_t size = 0;
    auto* dib = static_cast<const unsigned char*>(win32::findResource(RT_BITMAP, 10000, &size));
    // 4136 bytes is the 40-byte header plus 32 × 32 pixels × 4 bytes.
    ASSERT_EQ(size, 4136u);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 32);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biSizeImage, 0u);
    EXPECT_EQ(header.biXPelsPerMeter, 4685);
    EXPECT_EQ(header.biYPelsPerMeter, 4685);

    for (HANDLE image : {normal, hot}) {
        HDC memory = CreateCompatibleDC(dc);
        SelectObject(memory, image);
        EXPECT_TRUE(BitBlt(dc, 100, 20, 32, 32, memory, 0, 0, SRCCOPY));
        DeleteDC(memory);   // frees the shared bitmap for the next context
        for (int y = 0; y < 32; y += 7)
            for (int x = 0; x < 32; x += 5) {
                // The DIB stores rows bottom-up, so screen row y is stored row 31 − y. Each pixel
                // is stored as B, G, R and a fourth byte, so RGB takes bytes 2, 1, 0 and ignores
                // alpha.
                const unsigned char* p = dib + 40 + ((31 - y) * 32 + x) * 4;
                if (image == normal) {
                    EXPECT_EQ(at(100 + x, 20 + y), RGB(p[2], p[1], p[0])) << x << "," << y;
                }
            }
        EXPECT_EQ(at(100, 20), red);
        EXPECT_EQ(at(99, 20), white);
        EXPECT_EQ(at(100 + 16, 20 + 16), image == normal ? white : RGB(255, 255, 0));
    }
}

TEST_F(GdiTest, ObjectsSelectedSomewhereCannotBeDeleted) {
    HBRUSH brush = CreateSolidBrush(red);
    HGDIOBJ previous = SelectObject(dc, brush);
    EXPECT_NE(previous, nullptr);
    // A brush that is still selected into a context cannot be deleted. After the previous brush is
    // reselected it can, and deleting it a third time fails.
    EXPECT_EQ(DeleteObject(brush), FALSE);
    SelectObject(dc, previous);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(brush), FALSE);   // stale handle

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HDC a = CreateCompatibleDC(dc), b = CreateCompatibleDC(dc);
    EXPECT_NE(SelectObject(a, bitmap), nullptr);
    // A bitmap can be selected into only one memory context at a time. b can take it only after a
    // is deleted.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);   // one memory context at a time
    EXPECT_EQ(GetPixel(a, 0, 0), RGB(0, 0, 0));    // new bitmaps start black
    DeleteDC(a);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    DeleteDC(b);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST_F(GdiTest, OpaqueTextFillsExactlyTheMeasuredCell) {
    // A negative height asks for a character height. At 96 dots per inch, 11 points is 11 · 96 /
    // 72 ≈ 14.67, which rounds to 15 pixels.
    HFONT font = CreateFontA(-MulDiv(11, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                             ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    SelectObject(dc, font);
    SetBkColor(dc, RGB(0, 10, 255));
    SetTextColor(dc, RGB(0, 255, 255));
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Edit", 4, &extent));
    EXPECT_GT(extent.cx, 20);
    EXPECT_EQ(extent.cy, 17);   // Liberation Sans Bold at 15 pixels: ascent 14, descent 3
    TextOutA(dc, 20, 10, "Edit", 4);
    // An opaque background fills exactly the measured cell: its first and last pixels get the
    // background colour, and the pixel one past each edge stays white.
    EXPECT_EQ(at(20, 10), RGB(0, 10, 255));
    EXPECT_EQ(at(20 + extent.cx - 1, 10 + extent.cy - 1), RGB(0, 10, 255));
    EXPECT_EQ(at(20 + extent.cx, 10), white);
    EXPECT_EQ(at(20, 10 + extent.cy), white);
    EXPECT_EQ(at(19, 10), white);
    bool glyph = false;
    for (int x = 20; x < 20 + extent.cx; ++x)
        for (int y = 10; y < 10 + extent.cy; ++y) glyph = glyph || at(x, y) == RGB(0, 255, 255);
    EXPECT_TRUE(glyph);
    // The stock font is selected again first, because a font that is still selected cannot be
    // deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiValues, MulDivRoundsToNearestAndRefusesZero) {
    struct Case {
        int a, b, c, result;
    } cases[] = {{11, 96, 72, 15}, {10, 3, 4, 8}, {-10, 3, 4, -8}, {5, 1, 2, 3}, {1, 1, 0, -1}, {0x7FFFFFFF, 2, 1, -1}};
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GdiValues, ArialIsServedByLiberationSans) {
    win32::detail::FontSpec spec;
    spec.height = -15;
    spec.weight = FW_BOLD;
    spec.face = "Arial";
    spec.pitchAndFamily = FF_SWISS;
    // A request for the face "Arial" must resolve to a loaded font whose family is Liberation
    // Sans.
    EXPECT_EQ(win32::detail::loadFont(spec)->family, "Liberation Sans");
}

} // namespace
} // namespace vintor::test
