// The system class "button": a push button drawn inside its parent's picture.
#include <map>

#include <win32/gdi32.h>
#include <win32/user32.h>

#include "system_classes.h"

namespace win32::detail {

namespace {

// Per-window button state, kept in states() between messages. While tracking, pushed follows the
// pointer, so a press dragged off the button draws raised and gives no click when released there.
struct ButtonState {
    bool tracking = false;   // the left button went down on it
    bool pushed = false;     // drawn pressed
    bool focused = false;
    // Set by a space key press. The release clicks only while this is still set, and losing focus
    // clears it, so a space press that loses focus before its release does nothing.
    bool spaceDown = false;
    HFONT font = nullptr;    // WM_SETFONT; the system font without one
};

// One map for all buttons, keyed by handle: WM_NCCREATE adds an entry and WM_NCDESTROY removes it.
// The map is allocated once and never freed. Lookups through operator[] add a default entry for a
// handle that is not yet in it.
std::map<HWND, ButtonState>& states() {
    static auto* s = new std::map<HWND, ButtonState>;
    return *s;
}

// Invalidates without asking for an erase and then paints at once, so a state change is on screen
// before the handler returns.
void redrawNow(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void paintButton(HWND window, const ButtonState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    bool enabled = IsWindowEnabled(window);
    COLORREF border = !enabled ? RGB(191, 191, 191)
                      : state.pushed ? RGB(0, 84, 153)
                      : state.focused ? RGB(0, 120, 215) : RGB(173, 173, 173);
    COLORREF face = state.pushed ? RGB(204, 228, 247) : (enabled ? RGB(225, 225, 225) : RGB(204, 204, 204));
    HBRUSH borderBrush = CreateSolidBrush(border);
    HBRUSH faceBrush = CreateSolidBrush(face);
    FillRect(dc, &r, borderBrush);
    // A focused button that is not pushed gets a two-pixel border; every other state gets a
    // one-pixel border.
    int inset = state.focused && !state.pushed ? 2 : 1;
    RECT inner{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    FillRect(dc, &inner, faceBrush);
    DeleteObject(borderBrush);
    DeleteObject(faceBrush);

    char text[256];
    // The text is cut to the 255 characters the buffer holds.
    int length = GetWindowTextA(window, text, sizeof text);
    if (state.font) SelectObject(dc, state.font);
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, text, length, &extent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? RGB(0, 0, 0) : RGB(131, 131, 131));
    // Centres the text in the client area. For a 100 by 30 client and a 40 by 16 text extent, x is
    // 30 and y is 7; while pushed they become 31 and 8.
    int x = (r.right - extent.cx) / 2, y = (r.bottom - extent.cy) / 2;
    if (state.pushed) {
        ++x;
        ++y;
    }
    TextOutA(dc, x, y, text, length);
    EndPaint(window, &ps);
}

bool pointInside(HWND window, LPARAM lParam) {
    RECT r;
    GetClientRect(window, &r);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&r, p) != FALSE;
}

// Tells the parent; the button may be gone afterwards, so nothing of it is touched.
void click(HWND window) {
    HWND parent = GetParent(window);
    // Only the low 16 bits of the id go into WM_COMMAND, paired with BN_CLICKED as the high word,
    // and the button's handle goes in lParam.
    WORD id = static_cast<WORD>(GetWindowLongPtrA(window, GWLP_ID));
    if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(window));
}

} // namespace

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        states()[window] = ButtonState{};
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
        states().erase(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the face covers everything
    case WM_PAINT:
        paintButton(window, states()[window]);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Capture keeps the moves and the release coming here after the pointer leaves the button.
        SetCapture(window);
        SetFocus(window);
        // The focus change sends messages whose handlers may destroy the button. The check keeps
        // operator[] from adding an entry for a dead handle.
        if (!IsWindow(window)) return 0;
        ButtonState& s = states()[window];
        s.tracking = true;
        s.pushed = true;
        redrawNow(window);
        return 0;
    }
    case WM_MOUSEMOVE: {
        ButtonState& s = states()[window];
        if (!s.tracking) return 0;
        bool inside = pointInside(window, lParam);
        // Redraws only when the pointer crosses the button's edge.
        if (inside != s.pushed) {
            s.pushed = inside;
            redrawNow(window);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        ButtonState& s = states()[window];
        if (!s.tracking) return 0;
        bool inside = pointInside(window, lParam);
        // State is reset and painted before click, because click may destroy the button.
        s.tracking = false;
        s.pushed = false;
        // Releasing capture sends WM_CAPTURECHANGED, which does nothing here because tracking is
        // already off.
        if (GetCapture() == window) ReleaseCapture();
        redrawNow(window);
        if (inside) click(window);
        return 0;
    }
    case WM_CAPTURECHANGED: {
        auto it = states().find(window);
        // lParam names the window that takes capture. If another window takes it mid-press, the
        // press ends raised and without a click. find is used so that no entry is created for a
        // missing handle.
        if (it != states().end() && it->second.tracking && reinterpret_cast<HWND>(lParam) != window) {
            it->second.tracking = false;
            it->second.pushed = false;
            redrawNow(window);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            ButtonState& s = states()[window];
            s.spaceDown = true;
            s.pushed = true;
            redrawNow(window);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            ButtonState& s = states()[window];
            if (!s.spaceDown) return 0;
            s.spaceDown = false;
            s.pushed = false;
            redrawNow(window);
            click(window);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        ButtonState& s = states()[window];
        s.focused = message == WM_SETFOCUS;
        if (message == WM_KILLFOCUS) {
            s.spaceDown = false;
            // A mouse press still under way keeps its pushed look.
            if (!s.tracking) s.pushed = false;
        }
        redrawNow(window);
        return 0;
    }
    case WM_SETFONT:
        states()[window].font = reinterpret_cast<HFONT>(wParam);
        // A nonzero low word of lParam asks for an immediate redraw.
        if (LOWORD(lParam)) redrawNow(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(states()[window].font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // Default handling stores the new text or enabled state first, so the repaint sees the new
        // value. WM_ENABLE answers 0 whatever the default returned.
        LRESULT r = DefWindowProcA(window, message, wParam, lParam);
        redrawNow(window);
        return message == WM_SETTEXT ? r : 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace win32::detail
