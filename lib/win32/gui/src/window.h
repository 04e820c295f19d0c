#pragma once
// The window manager's state: classes, windows and their tree, activation,
// focus and capture. Windows are shared objects so that one destroyed while
// its procedure still runs keeps its memory until the last call returns.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include <win32/base.h>
#include <win32/user32.h>

#include "region.h"

namespace win32::detail {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false;
    ATOM atom = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::string text;

    std::weak_ptr<Window> parent;              // empty for a top-level window
    std::vector<std::shared_ptr<Window>> children;

    RECT rect{};      // outer rectangle, in the parent's client coordinates (screen for top-level)
    RECT client{};    // client rectangle, in window coordinates

    Region update;    // invalid part of the client, client coordinates
    bool erasePending = false;
    bool sizeSent = false;        // WM_SIZE / WM_MOVE were sent once
    bool minimized = false;
    bool maximized = false;
    RECT restoreRect{};
    bool destroying = false;
    bool destroyed = false;

    // Top-level windows only: the retained picture of the whole window.
    cairo_surface_t* surface = nullptr;
    bool dirty = false;
    void* native = nullptr;       // the back end's window

    ~Window();
    bool topLevel() const { return parent.expired() && !(style & WS_CHILD); }
    bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

using WindowPtr = std::shared_ptr<Window>;

struct WindowManager {
    std::map<std::string, std::shared_ptr<WindowClass>> classes;   // key: lower-case name
    std::map<std::uintptr_t, WindowPtr> windows;
    std::vector<std::weak_ptr<Window>> zOrder;                      // top-level windows, topmost first
    std::uintptr_t nextHandle = 0x10010;
    ATOM nextAtom = 0xC000;
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    bool applicationActive = false;
    int cascade = 0;
    std::vector<std::string> failRegister;   // test hooks: class names
    std::vector<std::string> failCreate;
};

WindowManager& manager();

// The live window of a handle, or null (last error 1400 when `setError`).
WindowPtr findWindow(HWND window, bool setError = true);
WindowPtr topLevelOf(const WindowPtr& window);
WindowPtr parentOf(const Window& window);

// Geometry
POINT clientOriginOnScreen(const Window& window);   // screen position of client (0,0)
POINT windowOriginOnScreen(const Window& window);   // screen position of window (0,0)
POINT offsetInSurface(const Window& window);        // window (0,0) within its top-level surface
bool reallyVisible(const Window& window);           // it and all its ancestors shown, not minimized
RECT clientRectLocal(const Window& window);         // (0,0,client width,client height)

// Sends a message straight to the window procedure, keeping the window alive.
LRESULT send(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam);

// Activation and focus.
void activate(const WindowPtr& window, WORD how);
void deactivateApplication();

// Painting state.
void invalidateWindow(const WindowPtr& window, bool erase, bool children);
void paintNowSynchronously(const WindowPtr& window);   // WM_NCPAINT(1), then a pending erase
void ensureSurface(Window& window);
void markDirty(const Window& window);

// Destroys without sending any message (creation failing by an exception, layer reset).
void discardWindow(const WindowPtr& window);

// The hit-test code the window's procedure gives for a screen point.
LRESULT hitTest(const WindowPtr& window, POINT screen);

} // namespace win32::detail
