// CreateWindowExA and DestroyWindow with Windows' message sequences.
#include <algorithm>

#include <win32/clean_up.h>
#include <win32/user32.h>

#include "backend.h"
#include "gdi.h"
#include "system_classes.h"
#include "window.h"
#include "window_pos.h"

namespace win32::detail {

namespace {

// Where CW_USEDEFAULT puts a new top-level window: a cascade from the screen's top-left.
POINT defaultPosition(int width, int height) {
    // At most two tries. With the counter at 2 the window goes to (78,78). If that overflows the
    // screen, the counter resets and (26,26) is tried. If even that does not fit, the window still
    // goes to (26,26) and the counter ends at 1.
    SIZE screen = backend().screenSize();
    WindowManager& m = manager();
    for (int attempt = 0; attempt < 2; ++attempt) {
        int x = 26 + 26 * m.cascade, y = 26 + 26 * m.cascade;
        if (x + width <= screen.cx && y + height <= screen.cy) {
            ++m.cascade;
            return POINT{x, y};
        }
        m.cascade = 0;
    }
    ++m.cascade;
    return POINT{26, 26};
}

// The whole subtree is flagged before any message, so `activate`, `SetFocus` and
// `passActivationOn` skip these windows, and a nested `DestroyWindow` on any of them returns at
// once.
void markDestroying(const WindowPtr& window) {
    window->destroying = true;
    for (auto& child : window->children) markDestroying(child);
}

// Parent first, children after; iterating a copy lets a WM_DESTROY handler destroy a child without
// invalidating the loop.
void sendDestroy(const WindowPtr& window) {
    send(window, WM_DESTROY, 0, 0);
    for (auto& child : std::vector<WindowPtr>(window->children)) sendDestroy(child);
}

// The reverse order: children receive WM_NCDESTROY before their parent.
void sendNcDestroy(const WindowPtr& window) {
    for (auto& child : std::vector<WindowPtr>(window->children)) sendNcDestroy(child);
    send(window, WM_NCDESTROY, 0, 0);
}

// Depth-first search of the subtree; a null handle is never contained.
bool contains(const WindowPtr& root, HWND handle) {
    if (!handle) return false;
    if (root->handle == handle) return true;
    for (auto& child : root->children)
        if (contains(child, handle)) return true;
    return false;
}

// Steps 3 to 5 of DestroyWindow: the messages and the release, without the hiding.
void destroyTree(const WindowPtr& window) {
    WindowManager& m = manager();
    win32::withCleanUp(
        [&] {
            // Each field is cleared before its message, so the handler already sees capture or
            // focus gone. Both are released before any WM_DESTROY goes out.
            if (contains(window, m.capture)) {
                HWND old = m.capture;
                m.capture = nullptr;
                send(findWindow(old, false), WM_CAPTURECHANGED, 0, 0);
            }
            if (contains(window, m.focus)) {
                HWND old = m.focus;
                m.focus = nullptr;
                send(findWindow(old, false), WM_KILLFOCUS, 0, 0);
            }
            sendDestroy(window);
            sendNcDestroy(window);
        },
        [&] { discardWindow(window); });
}

} // namespace

bool failNextCreation(const std::string& className);
void installMessageBoxBackend();

namespace {
// MessageBoxA shows a window whenever the program can show windows at all.
const bool messageBoxBackendInstalled = (installMessageBoxBackend(), true);
} // namespace

} // namespace win32::detail

using namespace win32::detail;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // A missing class fails before any parent check, with its own error code.
    std::shared_ptr<WindowClass> windowClass = findClass(className, instance);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    WindowPtr parentWindow;
    if (parent) {
        parentWindow = findWindow(parent);
        // `findWindow` has already set ERROR_INVALID_WINDOW_HANDLE.
        if (!parentWindow) return nullptr;
    }
    if (child && !parentWindow) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // Without a parent link, `topLevel()` holds for the new window and `GetParent` reports null
    // for it.
    if (!child) parentWindow.reset();   // an owner, not a parent
    if (failNextCreation(windowClass->name)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Only top-level windows need a screen; child windows are still created without one.
    if (!child && !backend().hasScreen()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }

    WindowManager& m = manager();
    auto window = std::make_shared<Window>();
    // Handles come from a counter that grows by four per window, so a destroyed window's handle is
    // not handed out again.
    window->handle = reinterpret_cast<HWND>(m.nextHandle);
    m.nextHandle += 4;
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    window->instance = instance;
    window->text = windowName ? windowName : "";
    bool wantVisible = (style & WS_VISIBLE) != 0;
    // WS_VISIBLE is removed here and restored by `showWindowNow`, so a window created visible goes
    // through WM_SHOWWINDOW and the normal show path.
    DWORD finalStyle = style & ~WS_VISIBLE;
    if (!child) {
        finalStyle |= WS_CLIPSIBLINGS;
        if (!(style & WS_POPUP)) finalStyle |= WS_CAPTION;   // overlapped windows always have a caption
        // WS_CAPTION is two bits, so both must be present. A popup with only WS_THICKFRAME still
        // gets WS_EX_WINDOWEDGE.
        if ((finalStyle & WS_CAPTION) == WS_CAPTION || (finalStyle & WS_THICKFRAME)) exStyle |= WS_EX_WINDOWEDGE;
    }
    window->style = finalStyle;
    window->exStyle = exStyle;
    // For a child the menu argument is its identifier.
    window->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->parent = parentWindow;

    SIZE screen = backend().screenSize();
    // The height argument is ignored when the width is defaulted. A top-level window on a 1024x768
    // screen gets 768x576; a child gets 0x0.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen.cx * 3 / 4;
        height = child ? 0 : screen.cy * 3 / 4;
    }
    // A defaulted x also discards y.
    if (x == CW_USEDEFAULT) {
        if (child) {
            x = y = 0;
        } else {
            POINT p = defaultPosition(width, height);
            x = p.x;
            y = p.y;
        }
    }
    width = std::max(0, width);
    height = std::max(0, height);
    window->rect = RECT{x, y, x + width, y + height};
    // The client starts as the whole window until WM_NCCALCSIZE answers.
    window->client = RECT{0, 0, width, height};

    if (!child) {
        ensureSurface(*window);
        // A native failure returns before the window enters the table or the z-order, so no
        // discard is needed.
        if (!backend().createNative(*window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The newest top-level window goes to the front of the z-order.
        m.zOrder.insert(m.zOrder.begin(), window);
    } else {
        parentWindow->children.push_back(window);
    }
    // Registered before the first message, so the procedure can already use its handle in
    // WM_GETMINMAXINFO and WM_NCCREATE.
    m.windows[reinterpret_cast<std::uintptr_t>(window->handle)] = window;

    // The structure carries the caller's original style, WS_VISIBLE included, and the adjusted
    // extended style.
    CREATESTRUCTA cs{param, instance, menu, parentWindow ? parentWindow->handle : nullptr, height, width, y, x,
                     static_cast<LONG>(style), windowName, className, exStyle};
    // A failure in the creation messages takes the half-built window away
    // without further messages and travels on.
    return win32::cleanUpOnFailure(
        [&]() -> HWND {
            if (!child) {
                MINMAXINFO info{};
                info.ptMaxSize = POINT{screen.cx, screen.cy};
                info.ptMaxTrackSize = POINT{screen.cx + 16, screen.cy + 16};
                info.ptMinTrackSize = POINT{136, 39};
                send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            }
            // A zero answer rejects creation: only WM_NCDESTROY follows, with no WM_DESTROY.
            if (!send(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
                send(window, WM_NCDESTROY, 0, 0);
                discardWindow(window);
                return nullptr;
            }
            RECT proposed = window->rect;
            send(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
            // The answer comes back in parent coordinates. Example: window (26,26,826,626)
            // answered with (30,56,822,622) gives the client (4,30,796,596).
            window->client = RECT{proposed.left - window->rect.left, proposed.top - window->rect.top,
                                  proposed.right - window->rect.left, proposed.bottom - window->rect.top};
            // -1 aborts creation with the full WM_DESTROY and WM_NCDESTROY sequence, but without
            // hiding, since the window was never shown.
            if (send(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
                markDestroying(window);
                destroyTree(window);
                return nullptr;
            }
            // The procedure may have called `DestroyWindow` itself during WM_CREATE.
            if (window->destroyed) return nullptr;
            // A top-level window created visible skips this step. Its first show passes firstShow,
            // so WM_WINDOWPOSCHANGED goes out without SWP_NOCLIENTSIZE or SWP_NOCLIENTMOVE.
            if (child || !wantVisible) sendSizeAndMove(window);
            if (wantVisible && !window->destroyed) showWindowNow(window, true, true);
            if (window->destroyed) return nullptr;
            return window->handle;
        },
        [&] { discardWindow(window); });
}

BOOL DestroyWindow(HWND handle) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    // A call made while the tree is already being destroyed, from any of its procedures, succeeds
    // without repeating the sequence.
    if (window->destroying) return TRUE;
    markDestroying(window);
    WindowManager& m = manager();
    win32::cleanUpOnFailure(
        [&] {
            // Hiding and passing activation on happen before WM_DESTROY, so the next window in the
            // z-order becomes active first.
            if (window->visibleFlag()) hideWindowNow(window);
            if (window->topLevel() && m.active == window->handle) passActivationOn(window);
        },
        [&] { discardWindow(window); });
    // Runs outside the guarded block, so the messages go out only when hiding and activation
    // completed.
    destroyTree(window);
    return TRUE;
}
