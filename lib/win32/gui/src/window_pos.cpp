// SetWindowPos, ShowWindow, activation, focus, capture and the window longs.
#include "window_pos.h"

#include <algorithm>
#include <cstring>

#include <win32/user32.h>

#include "backend.h"
#include "nonclient.h"
#include "paint.h"

namespace win32::detail {

namespace {

// Example: rect starting at (10,20) with client starting at (4,30) gives (14,50). WM_MOVE and
// SWP_NOCLIENTMOVE use this point.
POINT clientOriginInParent(const Window& window) {
    return POINT{window.rect.left + window.client.left, window.rect.top + window.client.top};
}

// Takes the window out of the z-order, and with it the windows that are gone.
std::vector<std::weak_ptr<Window>>& zOrderWithout(const WindowPtr& window) {
    auto& z = manager().zOrder;
    z.erase(std::remove_if(z.begin(), z.end(),
                           [&](const std::weak_ptr<Window>& w) {
                               WindowPtr p = w.lock();
                               return !p || p == window;
                           }),
            z.end());
    return z;
}

void bringToFront(const WindowPtr& window) {
    auto& z = zOrderWithout(window);
    z.insert(z.begin(), window);
}

void sendBottom(const WindowPtr& window) { zOrderWithout(window).push_back(window); }

// A child that moves, grows, shrinks or hides uncovers part of its parent.
void uncoverInParent(const Window& window, const RECT& oldRect) {
    WindowPtr parent = parentOf(window);
    if (!parent || !reallyVisible(*parent)) return;
    invalidateRegion(parent, Region(oldRect), true, false);
}

} // namespace

WPARAM sizeType(const Window& window) {
    // Minimized wins if both flags are set.
    if (window.minimized) return SIZE_MINIMIZED;
    if (window.maximized) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

void sendSizeAndMove(const WindowPtr& window) {
    RECT c = clientRectLocal(*window);
    // A minimized window reports size 0x0. Sizes and positions are truncated to 16 bits, so a
    // position of -10 travels as 0xFFF6.
    send(window, WM_SIZE, sizeType(*window),
         MAKELPARAM(static_cast<WORD>(window->minimized ? 0 : c.right), static_cast<WORD>(window->minimized ? 0 : c.bottom)));
    POINT o = clientOriginInParent(*window);
    send(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    window->sizeSent = true;
}

namespace {

// One SetWindowPos step: where the window was, where it goes, and what that
// changes, read by the steps after the move.
struct PosChange {
    RECT oldRect;
    RECT oldClient;
    // Compared after the move to decide SWP_NOCLIENTMOVE.
    POINT oldClientOrigin;
    RECT newRect;
    RECT newClient;
    bool moved;
    bool resized;
    bool frameChanged;
    bool showing = false;
    bool hiding = false;
    // WM_NCCALCSIZE's answer (WVR_*).
    LRESULT redrawFlags = 0;
};

// The position and size SWP_NOMOVE and SWP_NOSIZE keep, then the window's
// chance to change them (WM_WINDOWPOSCHANGING).
void askWindowPosChanging(const WindowPtr& window, WINDOWPOS& pos) {
    // The kept values are filled in before the message, so the handler sees the real numbers. The
    // handler may rewrite any field, flags included.
    if (pos.flags & SWP_NOMOVE) {
        pos.x = window->rect.left;
        pos.y = window->rect.top;
    }
    if (pos.flags & SWP_NOSIZE) {
        pos.cx = window->width();
        pos.cy = window->height();
    }
    if (!(pos.flags & SWP_NOSENDCHANGING)) send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
}

PosChange measureChange(const Window& window, const WINDOWPOS& pos) {
    PosChange c{};
    c.oldRect = window.rect;
    c.oldClient = window.client;
    c.oldClientOrigin = clientOriginInParent(window);
    // A negative size clamps to zero.
    c.newRect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    c.moved = c.newRect.left != c.oldRect.left || c.newRect.top != c.oldRect.top;
    c.resized = (c.newRect.right - c.newRect.left) != window.width() ||
                (c.newRect.bottom - c.newRect.top) != window.height();
    c.frameChanged = (pos.flags & SWP_FRAMECHANGED) != 0;   // the flags as WM_WINDOWPOSCHANGING left them
    // Without a recalculation the frame keeps its widths.
    c.newClient = RECT{c.oldClient.left, c.oldClient.top,
                       c.oldClient.right + (c.newRect.right - c.newRect.left) - window.width(),
                       c.oldClient.bottom + (c.newRect.bottom - c.newRect.top) - window.height()};
    return c;
}

// A new size or frame asks the window for its client area (WM_NCCALCSIZE).
// False if the window was destroyed meanwhile.
bool calcClient(const WindowPtr& window, WINDOWPOS& pos, PosChange& c) {
    // A pure move keeps the client rectangle from `measureChange`.
    if (!c.resized && !c.frameChanged) return true;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = c.newRect;
    params.rgrc[1] = c.oldRect;
    // rgrc[0] holds the new window rectangle, rgrc[1] the old one, and rgrc[2] the old client
    // area, all in parent coordinates. The answer in rgrc[0] is turned into window coordinates.
    params.rgrc[2] = RECT{c.oldRect.left + c.oldClient.left, c.oldRect.top + c.oldClient.top,
                          c.oldRect.left + c.oldClient.right, c.oldRect.top + c.oldClient.bottom};
    params.lppos = &pos;
    c.redrawFlags = send(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (window->destroyed) return false;
    const RECT& r = params.rgrc[0];
    c.newClient = RECT{r.left - c.newRect.left, r.top - c.newRect.top, r.right - c.newRect.left,
                       r.bottom - c.newRect.top};
    return true;
}

// A top-level window moves its native window and takes its place in the z-order.
void placeTopLevel(const WindowPtr& window, const WINDOWPOS& pos, UINT flags, const PosChange& c) {
    // Called after the rect is committed, so the surface is resized to the new size before the
    // native window moves.
    ensureSurface(*window);
    if ((c.moved || c.resized) && window->native) backend().moveNative(*window);
    if (flags & SWP_NOZORDER) return;
    // HWND_BOTTOM goes to the back. Any other insert-after value, including a window handle,
    // brings the window to the front.
    if (pos.hwndInsertAfter == HWND_BOTTOM) {
        sendBottom(window);
    } else {
        bringToFront(window);
        if (window->native && window->visibleFlag()) backend().raiseNative(*window);
    }
}

void showOrHide(const WindowPtr& window, UINT flags, bool top, PosChange& c) {
    // Showing a visible window or hiding a hidden one changes nothing.
    c.showing = (flags & SWP_SHOWWINDOW) && !window->visibleFlag();
    c.hiding = (flags & SWP_HIDEWINDOW) && window->visibleFlag();
    if (c.showing) {
        window->style |= WS_VISIBLE;
        if (top && window->native) backend().showNative(*window, true);
    }
    if (c.hiding) {
        window->style &= ~WS_VISIBLE;
        if (top && window->native) backend().showNative(*window, false);
        // A child's uncovered area is its current rect, which already holds any new position.
        if (!top) uncoverInParent(*window, window->rect);
        // A hidden window drops its pending invalid area and erase.
        window->update.clear();
        window->erasePending = false;
    }
}

bool clientResized(const PosChange& c) {
    // Only sizes are compared; a client that moves within the frame without resizing counts as
    // unchanged.
    return c.oldClient.right - c.oldClient.left != c.newClient.right - c.newClient.left ||
           c.oldClient.bottom - c.oldClient.top != c.newClient.bottom - c.newClient.top;
}

// What the change uncovered or showed is invalidated, the frame painted and
// the background erased.
void redrawAfterChange(const WindowPtr& window, UINT flags, const PosChange& c) {
    if (!reallyVisible(*window) || (flags & SWP_NOREDRAW)) return;
    if (c.showing) {
        invalidateWindow(window, true, true);
    } else if (clientResized(c)) {
        UINT classStyle = window->windowClass->style;
        // Either the WM_NCCALCSIZE answer or the class style asks for a full repaint on resize.
        bool whole = (c.redrawFlags & (WVR_HREDRAW | WVR_VREDRAW)) || (classStyle & (CS_HREDRAW | CS_VREDRAW));
        if (whole) {
            invalidateWindow(window, true, true);
        } else {
            Region exposed(clientRectLocal(*window));
            // Example: growing from 200x100 to 300x150 invalidates (0,0,300,150) minus
            // (0,0,200,100), an L-shaped strip on the right and bottom.
            exposed.subtract(Region(0, 0, c.oldClient.right - c.oldClient.left, c.oldClient.bottom - c.oldClient.top));
            invalidateRegion(window, exposed, true, true);
        }
    }
    // wParam 1 asks for the whole frame to be painted.
    if (c.showing || c.resized || c.frameChanged) send(window, WM_NCPAINT, 1, 0);
    // The erase runs now, before WM_WINDOWPOSCHANGED.
    if (!window->destroyed) eraseNow(window);
}

bool clientMoved(const Window& window, const PosChange& c) {
    POINT o = clientOriginInParent(window);
    return o.x != c.oldClientOrigin.x || o.y != c.oldClientOrigin.y;
}

// WM_WINDOWPOSCHANGED with the window's place and what changed.
void tellWindowPosChanged(const WindowPtr& window, WINDOWPOS& pos, UINT flags, bool firstShow, bool clientMoved,
                          const PosChange& c) {
    // A first show reports client size and move as changed, so the window learns its initial
    // geometry.
    if (!firstShow) {
        if (!clientResized(c)) flags |= SWP_NOCLIENTSIZE;
        if (!clientMoved) flags |= SWP_NOCLIENTMOVE;
    }
    // The rectangle sent is the one actually applied, not the one requested, and the flags are
    // those left by WM_WINDOWPOSCHANGING.
    pos.flags = flags;
    pos.x = window->rect.left;
    pos.y = window->rect.top;
    pos.cx = window->width();
    pos.cy = window->height();
    send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

} // namespace

// `pos` is a copy, so changes made by handlers stay local. Each step that sends messages is
// followed by a destroyed check, since any procedure may destroy the window.
BOOL applyWindowPos(const WindowPtr& window, WINDOWPOS pos, bool firstShow) {
    if (!window || window->destroyed) return FALSE;
    askWindowPosChanging(window, pos);
    if (window->destroyed) return FALSE;
    // Read after WM_WINDOWPOSCHANGING, so a handler's changes to the flags count.
    const UINT flags = pos.flags;

    PosChange change = measureChange(*window, pos);
    if (!calcClient(window, pos, change)) return FALSE;
    // Committed before placement and showing, so the back end and later messages see the new
    // geometry.
    window->rect = change.newRect;
    window->client = change.newClient;
    bool top = window->topLevel();
    if (top) placeTopLevel(window, pos, flags, change);
    // A moved or resized visible child invalidates its old rect in the parent. Hiding adds the
    // current rect in `showOrHide`.
    if (!top && (change.moved || change.resized) && window->visibleFlag()) uncoverInParent(*window, change.oldRect);

    showOrHide(window, flags, top, change);
    // Showing or moving a top-level window activates it unless SWP_NOACTIVATE is set or it is
    // being hidden.
    if (top && !change.hiding && !(flags & SWP_NOACTIVATE)) activate(window, WA_ACTIVE);
    if (window->destroyed) return FALSE;

    // Read before the redraw, whose messages may move the window again.
    const bool moved = clientMoved(*window, change);
    redrawAfterChange(window, flags, change);
    if (window->destroyed) return FALSE;

    tellWindowPosChanged(window, pos, flags, firstShow, moved, change);
    return TRUE;
}

void showWindowNow(const WindowPtr& window, bool activateIt, bool firstShow) {
    // WM_SHOWWINDOW goes first. If its handler showed or destroyed the window, no second show
    // follows.
    send(window, WM_SHOWWINDOW, TRUE, 0);
    if (window->destroyed || window->visibleFlag()) return;
    WINDOWPOS pos{window->handle, HWND_TOP, 0, 0, 0, 0,
                  SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | (activateIt ? 0u : SWP_NOACTIVATE)};
    // A child never takes activation or z-order.
    if (!window->topLevel()) pos.flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    applyWindowPos(window, pos, firstShow && !window->sizeSent);
    // Set even when a handler destroyed the window, so a later show is never treated as first.
    window->sizeSent = true;
}

void hideWindowNow(const WindowPtr& window) {
    WINDOWPOS pos{window->handle, nullptr, 0, 0, 0, 0,
                  SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE};
    applyWindowPos(window, pos);
}

void passActivationOn(const WindowPtr& window) {
    WindowManager& m = manager();
    // The first eligible window in top-to-bottom order gets activation. With none left, the
    // application loses activation entirely.
    for (auto& weak : m.zOrder) {
        WindowPtr other = weak.lock();
        if (other && other != window && !other->destroying && !other->destroyed && other->visibleFlag() &&
            !other->minimized) {
            activate(other, WA_ACTIVE);
            return;
        }
    }
    deactivateApplication();
}

void activate(const WindowPtr& window, WORD how) {
    if (!window) return;
    WindowPtr top = topLevelOf(window);
    WindowManager& m = manager();
    // Only a shown, enabled window that is not going away and not yet active.
    if (!top || top->destroyed || top->destroying || !top->visibleFlag() || (top->style & WS_DISABLED) ||
        (top->exStyle & WS_EX_NOACTIVATE))
        return;
    // Activating the active window sends nothing.
    if (m.active == top->handle) return;
    HWND previous = m.active;
    m.active = top->handle;   // recorded first: a SetWindowPos in WM_ACTIVATE finds it active
    // Reorders the z-order list only; the native window is not raised here.
    bringToFront(top);
    if (WindowPtr old = findWindow(previous, false)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized ? 1 : 0), reinterpret_cast<LPARAM>(top->handle));
    }
    // The old window's WM_ACTIVATE may activate another window or destroy this one, so each later
    // step rechecks before sending.
    if (m.active != top->handle || top->destroyed) return;
    if (!m.applicationActive) {
        m.applicationActive = true;
        // Sent only on the transition from inactive to active, once per activation of the
        // application.
        send(top, WM_ACTIVATEAPP, TRUE, 0);
    }
    if (m.active != top->handle || top->destroyed) return;
    send(top, WM_NCACTIVATE, TRUE, 0);
    if (m.active != top->handle || top->destroyed) return;
    // The high word is 1 when the window is minimized. lParam names the window that lost
    // activation, or null.
    send(top, WM_ACTIVATE, MAKEWPARAM(how, top->minimized ? 1 : 0), reinterpret_cast<LPARAM>(previous));
}

void deactivateApplication() {
    WindowManager& m = manager();
    WindowPtr old = findWindow(m.active, false);
    // Cleared before the messages, so handlers see no active window. WM_ACTIVATE carries lParam 0,
    // because no window gains activation.
    m.active = nullptr;
    if (old) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized ? 1 : 0), 0);
    }
    if (m.applicationActive) {
        m.applicationActive = false;
        if (old && !old->destroyed) send(old, WM_ACTIVATEAPP, FALSE, 0);
    }
    // Focus is killed only if no handler reactivated a window in the meantime.
    if (m.active == nullptr && m.focus) {
        WindowPtr focused = findWindow(m.focus, false);
        m.focus = nullptr;
        if (focused) send(focused, WM_KILLFOCUS, 0, 0);
    }
}

} // namespace win32::detail

using namespace win32::detail;

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    // The system's own bits cannot be passed in.
    flags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    return applyWindowPos(window, WINDOWPOS{handle, insertAfter, x, y, cx, cy, flags});
}

// A false repaint maps to SWP_NOREDRAW; the z-order and activation are never touched.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND handle, int command) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    // The return value is the previous visibility, not success.
    BOOL wasVisible = window->visibleFlag() ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        if (wasVisible) {
            send(window, WM_SHOWWINDOW, FALSE, 0);
            if (!window->destroyed) hideWindowNow(window);
            // Activation passes on after the hide, even when the window was destroyed during it.
            if (window->topLevel() && manager().active == handle) passActivationOn(window);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (!wasVisible) showWindowNow(window, false, false);
        // Minimizing goes through WM_SYSCOMMAND, so the window's procedure handles the state
        // change.
        if (!window->minimized) SendMessageA(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case SW_SHOWMAXIMIZED:
        if (!wasVisible) showWindowNow(window, true, false);
        if (!window->maximized) SendMessageA(handle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        if (!wasVisible) showWindowNow(window, false, false);
        break;
    default:   // SW_SHOWNORMAL, SW_SHOW, SW_RESTORE, SW_SHOWDEFAULT
        if (!wasVisible) showWindowNow(window, true, false);
        // SW_SHOW shows without restoring; the other three also restore a minimized or maximized
        // window.
        if ((command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWDEFAULT) &&
            (window->minimized || window->maximized))
            SendMessageA(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        // An already visible top-level window is activated as well.
        if (window->topLevel()) activate(window, WA_ACTIVE);
        break;
    }
    return wasVisible;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    // A null text is sent as empty. The result is the procedure's WM_SETTEXT answer; `text` is not
    // written here.
    return send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int size) {
    WindowPtr window = findWindow(handle);
    if (!window || !buffer || size <= 0) return 0;
    // The buffer size travels in wParam; the count returned is whatever the procedure answers.
    return static_cast<int>(send(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND handle) {
    WindowPtr window = findWindow(handle);
    return window ? static_cast<int>(send(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    WindowPtr window = findWindow(handle);
    if (!window) return 0;
    switch (index) {
    // The style goes through LONG, so a style with its top bit set comes back negative.
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_ID: return window->id;
    case GWLP_USERDATA: return window->userData;
    case GWLP_HWNDPARENT: {
        WindowPtr parent = parentOf(*window);
        // Only a child has a parent here; a top-level window reports 0.
        return parent ? reinterpret_cast<LONG_PTR>(parent->handle) : 0;
    }
    default:
        SetLastError(1413);   // ERROR_INVALID_INDEX
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    WindowPtr window = findWindow(handle);
    if (!window) return 0;
    // For an unknown index this already sets error 1413; the switch below sets it again and
    // returns 0.
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // The frame follows only at the next SetWindowPos with SWP_FRAMECHANGED.
        STYLESTRUCT change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
        // The handler may rewrite styleNew, and what it leaves is what gets stored.
        send(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        if (window->destroyed) return 0;
        if (index == GWL_STYLE) {
            // Visibility is changed by ShowWindow, not by the style bits.
            window->style = (change.styleNew & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
        } else {
            window->exStyle = change.styleNew;
        }
        send(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        break;
    }
    case GWLP_WNDPROC: window->procedure = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_ID: window->id = value; break;
    case GWLP_USERDATA: window->userData = value; break;
    default: SetLastError(1413); return 0;
    }
    return previous;
}

LONG GetWindowLongA(HWND handle, int index) { return static_cast<LONG>(GetWindowLongPtrA(handle, index)); }

LONG SetWindowLongA(HWND handle, int index, LONG value) {
    LONG_PTR wide = value;
    // Style values are zero-extended, so 0x80000000 stays positive in the wider type; other
    // indices are sign-extended.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) wide = static_cast<LONG_PTR>(static_cast<DWORD>(value));
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, wide));
}

HWND GetActiveWindow() { return manager().active; }

HWND SetActiveWindow(HWND handle) {
    WindowPtr window = findWindow(handle);
    if (!window) return nullptr;
    HWND previous = manager().active;
    // A child's handle activates its top-level window. The previous active window is returned even
    // when `activate` refuses.
    activate(window, WA_ACTIVE);
    return previous;
}

HWND GetFocus() { return manager().focus; }

HWND SetFocus(HWND handle) {
    WindowManager& m = manager();
    HWND previous = m.focus;
    // A null handle only removes focus, and returns what had it.
    if (!handle) {
        m.focus = nullptr;
        if (WindowPtr old = findWindow(previous, false)) send(old, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    WindowPtr window = findWindow(handle);
    // A window being destroyed cannot take focus; null is returned.
    if (!window || window->destroying) return nullptr;
    if (handle == previous) return previous;
    WindowPtr top = topLevelOf(window);
    // Activation comes first. If its messages destroy the window or move focus elsewhere, the call
    // gives up and returns the previous focus.
    if (m.active != top->handle) activate(top, WA_ACTIVE);
    if (window->destroyed || m.focus != previous) return previous;
    m.focus = handle;
    // WM_KILLFOCUS names the new window. WM_SETFOCUS follows only if that handler left focus in
    // place.
    if (WindowPtr old = findWindow(previous, false)) send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (m.focus == handle) send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetCapture() { return manager().capture; }

HWND SetCapture(HWND handle) {
    WindowManager& m = manager();
    HWND previous = m.capture;
    // An invalid handle leaves capture unchanged. The previous holder is returned, and the last
    // error is set.
    if (!findWindow(handle)) return previous;
    m.capture = handle;
    if (previous && previous != handle)
        send(findWindow(previous, false), WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture() {
    WindowManager& m = manager();
    HWND previous = m.capture;
    m.capture = nullptr;
    // Returns TRUE even when nothing held capture.
    if (previous) send(findWindow(previous, false), WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable) window->style &= ~WS_DISABLED;
    else window->style |= WS_DISABLED;
    // Sent only on a change. Enabling a disabled window gives TRUE == TRUE; disabling an enabled
    // window gives FALSE == FALSE.
    if (wasDisabled == (enable ? TRUE : FALSE)) send(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
    WindowPtr window = findWindow(handle, false);
    return window && !(window->style & WS_DISABLED);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    // An overlapped style implies a caption, matching `CreateWindowExA`.
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
    Insets insets = frameInsets(style, exStyle);
    rect->left -= insets.left;
    // A menu adds 20 to the top, so insets of 4 on the sides with 30 on top turn (0,0,100,100)
    // with a menu into (-4,-50,104,104).
    rect->top -= insets.top + (menu ? 20 : 0);
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return backend().screenSize().cx;
    case SM_CYSCREEN: return backend().screenSize().cy;
    case SM_CXVSCROLL: return 17;
    case SM_CYCAPTION: return captionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return clientEdge;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME: return 4;
    case SM_CXPADDEDBORDER: return 4;
    // Any metric not listed returns 0.
    default: return 0;
    }
}
