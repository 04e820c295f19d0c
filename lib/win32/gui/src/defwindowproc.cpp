// DefWindowProcA: the default handling the program's windows rely on.
#include <algorithm>
#include <cstring>

#include <win32/gdi32.h>
#include <win32/user32.h>

#include "backend.h"
#include "gdi.h"
#include "nonclient.h"
#include "paint.h"
#include "queue.h"
#include "system_classes.h"
#include "window.h"
#include "window_pos.h"

namespace win32::detail {

namespace {

// Gives the colour for a COLOR_ index; indices not listed give white.
COLORREF systemColor(int index) {
    switch (index) {
    case 1: return RGB(0, 0, 0);          // COLOR_BACKGROUND
    case 4: return RGB(240, 240, 240);    // COLOR_MENU
    case 5: return RGB(255, 255, 255);    // COLOR_WINDOW
    case 8: return RGB(0, 0, 0);          // COLOR_WINDOWTEXT
    case 12: return RGB(171, 171, 171);   // COLOR_APPWORKSPACE
    case 15: return RGB(240, 240, 240);   // COLOR_BTNFACE
    default: return RGB(255, 255, 255);
    }
}

LRESULT eraseBackground(const WindowPtr& window, HDC dc) {
    HBRUSH background = window->windowClass->background;
    if (!background) return 0;
    RECT client = clientRectLocal(*window);
    auto value = reinterpret_cast<std::uintptr_t>(background);
    // A class brush of COLOR_BTNFACE + 1 is the value 16, which gives systemColor(15), a light
    // grey fill. The temporary brush is deleted after the fill.
    if (value > 0 && value <= 31) {
        // (HBRUSH)(COLOR_xxx + 1): a system colour.
        HBRUSH brush = CreateSolidBrush(systemColor(static_cast<int>(value) - 1));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        return 1;
    }
    // Any other brush is the class's own; it is used as given and not deleted.
    return FillRect(dc, &client, background) ? 1 : 0;
}

bool sizingCode(LRESULT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

// The modal loop of a move or a size by the pointer; it ends on the button's release.
void trackMoveSize(const WindowPtr& window, LRESULT hit, POINT start) {
    // Every new rectangle comes from the start rectangle plus the pointer's distance from the
    // start point, so small errors do not add up over many moves.
    RECT startRect;
    GetWindowRect(window->handle, &startRect);
    HWND handle = window->handle;
    SetCapture(handle);
    send(window, 0x0231 /* WM_ENTERSIZEMOVE */, 0, 0);
    MSG m;
    for (;;) {
        BOOL got = GetMessageA(&m, nullptr, 0, 0);
        if (got == 0) {
            // A WM_QUIT taken here is posted again, so the program's own message loop still sees
            // it.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (got < 0 || !IsWindow(handle)) break;
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            // Escape puts the window back at its starting rectangle.
            SetWindowPos(handle, nullptr, startRect.left, startRect.top, startRect.right - startRect.left,
                         startRect.bottom - startRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        if (m.message == WM_MOUSEMOVE && m.hwnd == handle) {
            int dx = m.pt.x - start.x, dy = m.pt.y - start.y;
            RECT r = startRect;
            if (hit == HTCAPTION) {
                OffsetRect(&r, dx, dy);
            } else {
                // Sizing keeps at least 136 pixels of width and 39 of height. Dragging the left
                // edge of a 300-wide window 500 pixels to the right stops it 136 pixels short of
                // the right edge.
                if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) r.left = std::min(r.left + dx, r.right - 136);
                if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) r.right = std::max(r.right + dx, r.left + 136);
                if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) r.top = std::min(r.top + dy, r.bottom - 39);
                if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) r.bottom = std::max(r.bottom + dy, r.top + 39);
            }
            SetWindowPos(handle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        // The window's other mouse messages are dropped. Messages for other windows are
        // dispatched, so those windows keep working during the drag.
        if (m.hwnd == handle && (m.message >= WM_MOUSEMOVE && m.message <= WM_LBUTTONDBLCLK)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    // WM_EXITSIZEMOVE goes out only if the window survived the loop.
    if (IsWindow(handle)) {
        if (GetCapture() == handle) ReleaseCapture();
        SendMessageA(handle, 0x0232 /* WM_EXITSIZEMOVE */, 0, 0);
    }
}

// A caption button acts when the button is released over it.
void trackCaptionButton(const WindowPtr& window, LRESULT hit) {
    HWND handle = window->handle;
    bool active = manager().active == handle;
    // The button is drawn pressed at once, with the frame's active look as it stands.
    paintStandardFrame(*window, active, hit);
    backend().present();
    SetCapture(handle);
    bool over = true;
    MSG m;
    for (;;) {
        BOOL got = GetMessageA(&m, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam));
            // A quit message ends tracking without a command.
            over = false;
            break;
        }
        // If the window was destroyed during tracking, nothing more happens.
        if (got < 0 || !IsWindow(handle)) return;
        if (m.hwnd == handle && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
            POINT p = m.pt;
            RECT r;
            GetWindowRect(handle, &r);
            // The pointer is turned into window coordinates and hit-tested again. The button is
            // drawn pressed while the pointer is over it and plain while it is not.
            bool now = standardHitTest(*window, POINT{p.x - r.left, p.y - r.top}) == hit;
            if (m.message == WM_LBUTTONUP) {
                over = now;
                break;
            }
            if (now != over) {
                over = now;
                paintStandardFrame(*window, active, over ? hit : HTNOWHERE);
                backend().present();
            }
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    if (!IsWindow(handle)) return;
    if (GetCapture() == handle) ReleaseCapture();
    // The frame is repainted through WM_NCPAINT, which drops the pressed look before any command
    // runs.
    send(window, WM_NCPAINT, 1, 0);
    if (!over || !IsWindow(handle)) return;
    // HTMAXBUTTON restores a maximized window and maximizes any other window.
    WPARAM command = hit == HTCLOSE ? SC_CLOSE
                     : hit == HTMINBUTTON ? SC_MINIMIZE
                     : (window->maximized ? SC_RESTORE : SC_MAXIMIZE);
    SendMessageA(handle, WM_SYSCOMMAND, command, 0);
}

void maximize(const WindowPtr& window) {
    if (window->maximized) return;
    // A minimized window already keeps its earlier rectangle in restoreRect, and that rectangle is
    // not overwritten.
    if (!window->minimized) window->restoreRect = window->rect;
    window->minimized = false;
    window->maximized = true;
    SIZE screen = backend().screenSize();
    // The window fills the screen from its corner.
    applyWindowPos(window, WINDOWPOS{window->handle, HWND_TOP, 0, 0, screen.cx, screen.cy, SWP_FRAMECHANGED});
}

void minimize(const WindowPtr& window) {
    if (window->minimized) return;
    if (!window->maximized) window->restoreRect = window->rect;
    window->minimized = true;
    if (window->native) backend().iconifyNative(*window);
    // Pending painting is dropped. WM_SIZE and WM_MOVE then report the iconic state, and if the
    // window was active, activation passes to another window.
    window->update.clear();
    window->erasePending = false;
    sendSizeAndMove(window);
    if (manager().active == window->handle) passActivationOn(window);
}

void restore(const WindowPtr& window) {
    if (window->minimized) {
        window->minimized = false;
        if (window->native) backend().showNative(*window, true);
        // Nothing of the picture counts as kept while iconic.
        invalidateWindow(window, true, true);
        send(window, WM_NCPAINT, 1, 0);
        eraseNow(window);
        if (window->maximized) {
            sendSizeAndMove(window);
        } else {
            RECT r = window->restoreRect;
            // An empty restoreRect leaves the rectangle where it is.
            if (r.right > r.left)
                applyWindowPos(window, WINDOWPOS{window->handle, HWND_TOP, r.left, r.top, r.right - r.left,
                                                 r.bottom - r.top, SWP_FRAMECHANGED});
            sendSizeAndMove(window);
        }
        activate(window, WA_ACTIVE);
        return;
    }
    // Reached only when the window is not minimized; a window that is neither minimized nor
    // maximized is left unchanged.
    if (window->maximized) {
        window->maximized = false;
        RECT r = window->restoreRect;
        applyWindowPos(window, WINDOWPOS{window->handle, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                         SWP_FRAMECHANGED});
    }
}

// The menu hangs below the caption icon.
void openSystemMenu(const WindowPtr& window) {
    RECT icon = captionPartRect(*window, CaptionPart::icon);
    POINT origin = windowOriginOnScreen(*window);
    // The menu is placed at captionHeight when the icon rectangle has no height.
    trackSystemMenu(window, POINT{origin.x + icon.left, origin.y + (icon.bottom > 0 ? icon.bottom : captionHeight)});
}

LRESULT systemCommand(const WindowPtr& window, WPARAM command, LPARAM lParam) {
    // The low four bits are masked off; SC_SIZE carries the dragged edge in them.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        return send(window, WM_CLOSE, 0, 0);
    case SC_MOVE:
        trackMoveSize(window, HTCAPTION, queue().cursor);
        return 0;
    case SC_SIZE:
        // Reverses the encoding in onNcLButtonDown: low bits 1 give HTLEFT and 8 give
        // HTBOTTOMRIGHT.
        trackMoveSize(window, HTLEFT + static_cast<LRESULT>(command & 0x0F) - 1, queue().cursor);
        return 0;
    case SC_MINIMIZE:
        minimize(window);
        return 0;
    case SC_MAXIMIZE:
        maximize(window);
        return 0;
    case SC_RESTORE:
        restore(window);
        return 0;
    case SC_KEYMENU:
        // Only a space in lParam, as sent by onSysChar, opens the menu.
        if (lParam == ' ' && (window->style & WS_SYSMENU)) openSystemMenu(window);
        return 0;
    default:
        return 0;
    }
}

// The cases of DefWindowProcA that take more than a line, one message each.

LRESULT onNcCreate(const WindowPtr& window, LPARAM lParam) {
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Stores the creation title, so WM_GETTEXT works before any WM_SETTEXT.
    if (cs && cs->lpszName) window->text = cs->lpszName;
    return TRUE;
}

// The frame's insets come off the rectangle; with wParam the class's redraw
// styles are the answer.
LRESULT onNcCalcSize(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    Insets insets = frameInsets(window->style, window->exStyle);
    // A minimized window has no frame insets. The right and bottom edges never move past the left
    // and top edges.
    if (window->minimized) insets = Insets{};
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (!r) return 0;
    r->left += insets.left;
    r->top += insets.top;
    r->right = std::max(r->left, r->right - insets.right);
    r->bottom = std::max(r->top, r->bottom - insets.bottom);
    if (!wParam) return 0;
    UINT style = window->windowClass->style;
    return (style & CS_HREDRAW ? WVR_HREDRAW : 0) | (style & CS_VREDRAW ? WVR_VREDRAW : 0);
}

LRESULT onNcHitTest(const WindowPtr& window, LPARAM lParam) {
    POINT origin = windowOriginOnScreen(*window);
    // The screen point in lParam is moved into window coordinates before the hit test.
    return standardHitTest(*window, POINT{GET_X_LPARAM(lParam) - origin.x, GET_Y_LPARAM(lParam) - origin.y});
}

LRESULT onNcPaint(const WindowPtr& window) {
    // Only windows with an outer frame or a client edge get a frame. Its active look follows the
    // top-level window.
    if (outerFrame(window->style) || (window->exStyle & WS_EX_CLIENTEDGE))
        paintStandardFrame(*window, manager().active == topLevelOf(window)->handle);
    return 0;
}

LRESULT onSetText(const WindowPtr& window, LPARAM lParam) {
    window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    if (window->native) backend().titleNative(*window);
    // The frame is repainted so that the caption shows the new title.
    send(window, WM_NCPAINT, 1, 0);
    return TRUE;
}

LRESULT onGetText(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    if (!wParam || !lParam) return 0;
    auto* buffer = reinterpret_cast<char*>(lParam);
    // wParam counts the terminator, so a size of 1 copies an empty string and returns 0.
    std::size_t n = std::min<std::size_t>(window->text.size(), static_cast<std::size_t>(wParam) - 1);
    std::memcpy(buffer, window->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Nothing drawn; the update region is validated.
LRESULT onPaint(HWND handle) {
    PAINTSTRUCT ps;
    BeginPaint(handle, &ps);
    EndPaint(handle, &ps);
    return 0;
}

// WM_SIZE and WM_MOVE for what the move changed.
LRESULT onWindowPosChanged(const WindowPtr& window, LPARAM lParam) {
    auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!pos) return 0;
    if (!(pos->flags & SWP_NOCLIENTSIZE)) {
        RECT c = clientRectLocal(*window);
        bool iconic = window->minimized;
        // A minimized window reports a size of zero; sizeType supplies wParam.
        send(window, WM_SIZE, sizeType(*window),
             MAKELPARAM(static_cast<WORD>(iconic ? 0 : c.right), static_cast<WORD>(iconic ? 0 : c.bottom)));
    }
    // WM_MOVE is not sent once destruction has begun.
    if (!(pos->flags & SWP_NOCLIENTMOVE) && !window->destroyed) {
        POINT o{window->rect.left + window->client.left, window->rect.top + window->client.top};
        send(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    }
    // The flag is set after every WM_WINDOWPOSCHANGED that reaches here, whether or not a message
    // went out.
    window->sizeSent = true;
    return 0;
}

// A child asks its parent first.
LRESULT onMouseActivate(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    if (WindowPtr parent = parentOf(*window)) {
        // A nonzero answer from the parent is final; 0 falls through to MA_ACTIVATE.
        LRESULT r = send(parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
    }
    return MA_ACTIVATE;
}

// A child asks its parent first; over the client area the class's cursor is set.
LRESULT onSetCursor(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    if (WindowPtr parent = parentOf(*window))
        if (send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // Answers TRUE over the client area when the class has a cursor, and FALSE otherwise, so the
    // caller goes on.
    return LOWORD(lParam) == HTCLIENT && window->windowClass->cursor ? TRUE : FALSE;
}

// A press on the caption moves, on an edge sizes, on a caption button tracks
// it, on the icon opens the system menu.
LRESULT onNcLButtonDown(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    LRESULT hit = static_cast<LRESULT>(wParam);
    if (hit == HTCAPTION) {
        // A maximized window is neither moved nor sized from its frame.
        if (!window->maximized) send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    } else if (sizingCode(hit)) {
        // The edge is encoded in the low bits: HTLEFT gives SC_SIZE + 1 and HTBOTTOMRIGHT gives
        // SC_SIZE + 8.
        if (!window->maximized) send(window, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
    } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
        trackCaptionButton(window, hit);
    } else if (hit == HTSYSMENU) {
        openSystemMenu(window);
    }
    return 0;
}

// A double click on the caption maximizes or restores, on the icon closes.
LRESULT onNcLButtonDblClk(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    // Only a window with a sizing frame maximizes or restores from its caption.
    if (wParam == static_cast<WPARAM>(HTCAPTION) && (window->style & WS_THICKFRAME))
        send(window, WM_SYSCOMMAND, window->maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
    else if (wParam == static_cast<WPARAM>(HTSYSMENU))
        send(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
    return 0;
}

// Alt+Space opens the top-level window's system menu.
LRESULT onSysChar(const WindowPtr& window, WPARAM wParam) {
    if (wParam == ' ' && (topLevelOf(window)->style & WS_SYSMENU))
        send(topLevelOf(window), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

// Alt+F4 closes the top-level window, with or without a system menu.
LRESULT onSysKeyDown(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
    // Bit 29 of lParam is set while Alt is held. The close is posted, so it runs from the queue
    // after this message returns.
    if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
        PostMessageA(topLevelOf(window)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

} // namespace

} // namespace win32::detail

using namespace win32::detail;

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr window = findWindow(handle, false);
    // An unknown handle answers 0.
    if (!window) return 0;
    switch (message) {
    case WM_NCCREATE: return onNcCreate(window, lParam);
    case WM_NCCALCSIZE: return onNcCalcSize(window, wParam, lParam);
    case WM_NCHITTEST: return onNcHitTest(window, lParam);
    case WM_NCPAINT: return onNcPaint(window);
    case WM_NCACTIVATE:
        // The frame repaints through the window's own WM_NCPAINT: a custom frame stays custom.
        send(window, WM_NCPAINT, 1, 0);
        return TRUE;
    case WM_SETTEXT: return onSetText(window, lParam);
    case WM_GETTEXT: return onGetText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_ERASEBKGND: return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: return onPaint(handle);
    case WM_WINDOWPOSCHANGED: return onWindowPosChanged(window, lParam);
    case WM_ACTIVATE:
        // The high word of wParam flags a minimized window, which does not take focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(handle);
        return 0;
    case WM_MOUSEACTIVATE: return onMouseActivate(window, wParam, lParam);
    case WM_SETCURSOR: return onSetCursor(window, wParam, lParam);
    case WM_NCLBUTTONDOWN: return onNcLButtonDown(window, wParam, lParam);
    case WM_SYSCHAR: return onSysChar(window, wParam);
    case WM_NCLBUTTONDBLCLK: return onNcLButtonDblClk(window, wParam, lParam);
    case WM_SYSKEYDOWN: return onSysKeyDown(window, wParam, lParam);
    case WM_SYSCOMMAND: return systemCommand(window, wParam, lParam);
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    // Messages not listed get no handling and answer 0.
    default:
        return 0;
    }
}
