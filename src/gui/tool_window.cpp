/*
 * Registers and creates the graphical tool window and draws its frame itself. The procedure
 * removes the system menu and paints the non-client area: red all over, a blue band, and over the
 * top 32 rows a gradient title strip with the title and a bitmap close button. When a caption list
 * is set, it also paints a blue caption strip in the client area. Mouse moves over the frame
 * switch the close bitmap to its hot variant, and a click in that zone closes the window. Painting
 * reads the title and captions from the GUI globals. Procedure failures are parked and raised by
 * registerGuiWindow once CreateWindowExA returns.
 */
#include "tool_window.h"

#include <iostream>

#include "gui/gui_globals.h"
#include "gui/procedure_failure.h"
#include "shared/exceptions.h"

namespace vintor {

namespace {

// WM_NCPAINT passes 1 for the whole window. 0 is treated the same, so both skip building a clip
// region.
bool wholeFrame(HRGN region) {
    auto value = reinterpret_cast<std::uintptr_t>(region);
    return value == 0 || value == 1;
}

// 11 points at the resolution of the context at hand, bold Arial.
HFONT createCaptionFont(HDC dc) {
    // A negative height asks for character height: at 96 dpi, MulDiv(11, 96, 72) rounds 14.67 to
    // 15, giving -15.
    return CreateFontA(-MulDiv(11, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                       ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH,
                       "Arial");
}

// The window's right edge measured from the left edge of its client area.
int rightEdgeFromClient(HWND window) {
    // Maps the window's top-right corner into client coordinates. A window spanning x 100..900
    // with its client starting at screen x 104 gives 796.
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    POINT corner{windowRect.right, windowRect.top};
    MapWindowPoints(HWND_DESKTOP, window, &corner, 1);
    return corner.x;
}

// Non-client mouse positions are in screen coordinates. The zone is 10..30 pixels below the
// window's top and 40..10 pixels left of its right edge. For an 800-wide window at (100, 50), the
// point (870, 70) gives x offset 770 (within 760..790) and y offset 20, so it is inside.
bool inCloseZone(HWND window, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    RECT r;
    GetWindowRect(window, &r);
    int width = r.right - r.left;
    return y - r.top >= 10 && y - r.top <= 30 && x - r.left >= width - 40 && x - r.left <= width - 10;
}

// The 32 by 32 bitmap is loaded with LR_SHARED, so it is not deleted here. It is copied to x = w -
// 32, y = 1 of the window DC.
void drawCloseButton(HDC windowDc, int w, int bitmapId) {
    auto image = static_cast<HBITMAP>(
        LoadImageA(guiInstance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 32, 32, LR_SHARED));
    HDC memory = CreateCompatibleDC(windowDc);
    SelectObject(memory, image);
    BitBlt(windowDc, w - 32, 1, 32, 32, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
}

// The strip is built in a memory bitmap and copied with one BitBlt, so it does not appear piece by
// piece.
void paintTitleStrip(HWND window) {
    HDC windowDc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_USESTYLE);
    if (!windowDc) return;
    int w = rightEdgeFromClient(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP strip = CreateCompatibleBitmap(windowDc, w, 32);
    HGDIOBJ oldBitmap = SelectObject(memory, strip);
    // Rows 1 to 31, red at the left running to nearly yellow at the right; row 0 stays as it is.
    for (int i = 0; i < w; ++i) {
        // The green part rises with the column. With w = 796, column 398 gets 127. When w is 0 the
        // loop never runs, so the division never sees zero.
        HBRUSH brush = CreateSolidBrush(RGB(255, i * 255 / w, 0));
        RECT column{i, 1, i + 1, 32};
        FillRect(memory, &column, brush);
        DeleteObject(brush);
    }
    if (!guiWindowTitle.empty()) {
        HFONT font = createCaptionFont(windowDc);
        HGDIOBJ oldFont = SelectObject(memory, font);
        SetBkMode(memory, TRANSPARENT);
        int length = static_cast<int>(guiWindowTitle.size());
        // The title is drawn twice: white one pixel right and down, then black on top, which gives
        // a shadow.
        SetTextColor(memory, RGB(255, 255, 255));
        TextOutA(memory, 15, 9, guiWindowTitle.c_str(), length);
        SetTextColor(memory, RGB(0, 0, 0));
        TextOutA(memory, 14, 8, guiWindowTitle.c_str(), length);
        SelectObject(memory, oldFont);
        DeleteObject(font);
    }
    // The close button is drawn after the copy, so it lies over the strip's right end.
    BitBlt(windowDc, 0, 0, w, 32, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(strip);
    DeleteDC(memory);
    drawCloseButton(windowDc, w, bmpCloseButton);
    ReleaseDC(window, windowDc);
}

// The font comes from a client DC that is released before BeginPaint. BeginPaint and EndPaint run
// even without captions, so the update region is validated either way.
void paintCaptionStrip(HWND window) {
    HDC clientDc = GetDC(window);
    HFONT font = createCaptionFont(clientDc);
    ReleaseDC(window, clientDc);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH stripBrush = nullptr;
    if (guiCaptionList) {
        RECT client;
        GetClientRect(window, &client);
        RECT strip{0, 0, client.right, 34};
        stripBrush = CreateSolidBrush(RGB(0, 10, 200));
        FillRect(dc, &strip, stripBrush);
        HGDIOBJ oldFont = SelectObject(dc, font);
        // Opaque text: each caption sits on its own box of the background colour.
        SetBkColor(dc, RGB(0, 10, 255));
        SetTextColor(dc, RGB(0, 255, 255));
        // Captions run left to right from x 14 with 14-pixel gaps. A first caption 60 pixels wide
        // puts the second at 88.
        int x = 14;
        for (const std::string& caption : *guiCaptionList) {
            int length = static_cast<int>(caption.size());
            TextOutA(dc, x, 5, caption.c_str(), length);
            SIZE extent{0, 0};
            GetTextExtentPoint32A(dc, caption.c_str(), length, &extent);
            x += extent.cx + 14;
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &paint);
    // The brush is deleted only when it was made. The font was selected out before EndPaint, so it
    // can be deleted.
    if (stripBrush) DeleteObject(stripBrush);
    DeleteObject(font);
}

void paintHoveredCloseButton(HWND window, LPARAM lParam) {
    HDC windowDc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_USESTYLE);
    if (!windowDc) return;
    int w = rightEdgeFromClient(window);
    drawCloseButton(windowDc, w, inCloseZone(window, lParam) ? bmpCloseButtonHot : bmpCloseButton);
    ReleaseDC(window, windowDc);
}

// The window keeps its place and size, comes to the top, and its frame is
// recomputed and repainted; then the caption strip is painted at once.
void reapplyFrame(HWND window) {
    // The size is taken from the current window rectangle, so SetWindowPos keeps both place and
    // size.
    RECT r;
    GetWindowRect(window, &r);
    SetWindowPos(window, HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    SendMessageA(window, WM_PAINT, 0, 0);
}

} // namespace

WinGlobals::WinGlobals() { std::cout << "win globals" << std::endl; }

std::unique_ptr<WinGlobals> registerGuiWindow(const std::string& className) {
    InitCommonControls();
    // Made first. When a throw follows, the unique_ptr frees it.
    auto globals = std::make_unique<WinGlobals>();
    // The class record keeps a pointer to its name.
    static std::string registeredName;
    // The name is static, so the lpszClassName pointer outlives this call. A later call overwrites
    // it.
    registeredName = className;
    guiInstance = GetModuleHandleA(nullptr);
    guiWindowClass = WNDCLASSEXA{};
    guiWindowClass.cbSize = sizeof(WNDCLASSEXA);
    guiWindowClass.style = CS_HREDRAW | CS_VREDRAW;
    guiWindowClass.lpfnWndProc = guiWindowProc;
    guiWindowClass.cbClsExtra = 0;
    guiWindowClass.cbWndExtra = 0;
    guiWindowClass.hInstance = guiInstance;
    guiWindowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    guiWindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    guiWindowClass.hbrBackground = CreateSolidBrush(RGB(0, 100, 255));
    guiWindowClass.lpszMenuName = nullptr;
    guiWindowClass.lpszClassName = registeredName.c_str();
    guiWindowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    if (!RegisterClassExA(&guiWindowClass)) throw VN_Exception_Application("Window Registration Failed!", 1, 1);

    guiWindow = CreateWindowExA(WS_EX_CLIENTEDGE, registeredName.c_str(), "Tabulor", WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr, guiInstance, nullptr);
    // Messages sent during creation run inside CreateWindowExA, and a failure parked there is
    // raised before the null check.
    rethrowProcedureFailure();
    if (!guiWindow) {
        MessageBoxA(nullptr, "Window Creation Failed!", "Error!", MB_ICONWARNING);
        throw VN_Exception_Application("Window Creation Failed!", 1, 1);
    }
    return globals;
}

LRESULT guiWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
        case WM_CREATE:
            // No system menu: the standard caption shows neither menu nor buttons.
            SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(WS_SYSMENU));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        // A move repaints the frame by sending WM_NCPAINT with wParam 0, which paintWindowFrame
        // treats as the whole frame.
        case WM_MOVE:
            SendMessageA(window, WM_NCPAINT, 0, 0);
            return 0;
        // A resize repaints the frame with region 1, the whole frame; the title strip is not
        // repainted here.
        case WM_SIZE:
            paintWindowFrame(window, reinterpret_cast<HRGN>(static_cast<std::uintptr_t>(1)));
            return 0;
        // These four messages are handled entirely here, with no default processing, and each
        // re-applies the frame.
        case WM_ACTIVATE:
        case WM_SHOWWINDOW:
        case WM_MOUSEACTIVATE:
        case WM_LBUTTONDOWN:
            reapplyFrame(window);
            return 0;
        case WM_PAINT:
            paintCaptionStrip(window);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        // The frame comes first, then the title strip over the top 32 rows, which covers the
        // frame's red there.
        case WM_NCPAINT:
            paintWindowFrame(window, reinterpret_cast<HRGN>(wParam));
            paintTitleStrip(window);
            return 0;
        case WM_NCMOUSEMOVE:
            paintHoveredCloseButton(window, lParam);
            return 0;
        // A click in the close zone closes the window. Elsewhere the default handling applies, so
        // the frame still moves and sizes.
        case WM_NCLBUTTONDOWN:
            if (inCloseZone(window, lParam)) {
                SendMessageA(guiWindow, WM_CLOSE, 0, 0);
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
        }
    } catch (...) {
        // Every failure answers 0, WM_CREATE included, so creation goes on; registerGuiWindow
        // raises the failure afterwards.
        storeProcedureFailure(std::current_exception());
        return 0;
    }
}

// Paints in the window DC, whose origin is the window's top-left. The client rectangle is moved
// into those coordinates so that it can be clipped out.
void paintWindowFrame(HWND window, HRGN region) {
    HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_USESTYLE);
    if (!dc) return;
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    RECT screenClient;
    GetClientRect(window, &screenClient);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&screenClient), 2);
    RECT whole{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    RECT client = screenClient;
    OffsetRect(&client, -windowRect.left, -windowRect.top);

    HRGN clip = nullptr;
    // For the whole frame, the client rectangle is simply excluded. A real region is in screen
    // coordinates, so the client is subtracted from it there, and the result is shifted to window
    // coordinates before it narrows the clip.
    if (wholeFrame(region)) {
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    } else {
        clip = CreateRectRgn(screenClient.left, screenClient.top, screenClient.right, screenClient.bottom);
        CombineRgn(clip, region, clip, RGN_DIFF);
        OffsetRgn(clip, -windowRect.left, -windowRect.top);
        ExtSelectClipRgn(dc, clip, RGN_AND);
    }
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &whole, red);
    // Rows 37 to 61 across the client's width; the clip shows it only outside the client.
    HBRUSH band = CreateSolidBrush(RGB(0, 0, 200));
    // A client 780 wide starting at window x 10 gives a band from 10 to 790.
    RECT bandRect{client.left, 37, client.right, 62};
    FillRect(dc, &bandRect, band);
    DeleteObject(red);
    DeleteObject(band);
    ReleaseDC(window, dc);
    // The region is deleted only when it was created, which happens only on the real-region path.
    if (clip) DeleteObject(clip);
}

} // namespace vintor
