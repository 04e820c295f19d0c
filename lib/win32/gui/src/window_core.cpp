// The window table, geometry helpers, retained surfaces and the direct send.
#include <algorithm>

#include <win32/user32.h>

#include "backend.h"
#include "gdi.h"
#include "window.h"

namespace win32::detail {

// Runs only when the last shared reference goes, which may be a `send` call's keep-alive copy
// rather than the table's entry, so the retained top-level surface outlives a procedure that
// destroys its own window.
Window::~Window() {
    if (surface) cairo_surface_destroy(surface);
}

WindowManager& manager() {
    // Allocated once and never deleted, so no static destructor tears the table down; code that
    // runs while the process exits can still reach it.
    static WindowManager* m = new WindowManager;   // lives to the very end of the process
    return *m;
}

WindowPtr findWindow(HWND window, bool setError) {
    auto& windows = manager().windows;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(window));
    // A window flagged destroyed but not yet erased counts as gone. `discardWindow` sets the flag
    // before it tells the back end and releases contexts, so lookups made from those calls already
    // miss it.
    if (it == windows.end() || it->second->destroyed) {
        if (setError) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return it->second;
}

WindowPtr parentOf(const Window& window) { return window.parent.lock(); }

// Follows parent links up to the first window whose parent is expired; that ancestor is the
// top-level window. A null argument gives null.
WindowPtr topLevelOf(const WindowPtr& window) {
    WindowPtr w = window;
    while (w) {
        WindowPtr p = parentOf(*w);
        if (!p) return w;
        w = p;
    }
    return w;
}

// Recurses through `clientOriginOnScreen` of each ancestor. Example: a child at (10,20) in a
// parent whose window origin is (100,50) and whose client starts at (4,30) lands at (114,100).
POINT windowOriginOnScreen(const Window& window) {
    POINT p{window.rect.left, window.rect.top};
    if (WindowPtr parent = parentOf(window)) {
        POINT o = clientOriginOnScreen(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

POINT clientOriginOnScreen(const Window& window) {
    POINT p = windowOriginOnScreen(window);
    return POINT{p.x + window.client.left, p.y + window.client.top};
}

// Sums each ancestor's client offset and the window's own position, but not the top-level window's
// screen position, because the top-level surface starts at that window's (0,0).
POINT offsetInSurface(const Window& window) {
    WindowPtr parent = parentOf(window);
    if (!parent) return POINT{0, 0};
    POINT o = offsetInSurface(*parent);
    return POINT{o.x + parent->client.left + window.rect.left, o.y + parent->client.top + window.rect.top};
}

// Unlike `IsWindowVisible`, a minimized or destroyed window or ancestor also makes the answer
// false.
bool reallyVisible(const Window& window) {
    if (!window.visibleFlag() || window.minimized || window.destroyed) return false;
    WindowPtr parent = parentOf(window);
    return parent ? reallyVisible(*parent) : true;
}

// Negative client widths clamp to zero, so a client collapsed by its frame gives an empty
// rectangle, not an inverted one.
RECT clientRectLocal(const Window& window) {
    return RECT{0, 0, std::max<LONG>(0, window.client.right - window.client.left),
                std::max<LONG>(0, window.client.bottom - window.client.top)};
}

LRESULT send(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || window->destroyed || !window->procedure) return 0;
    // The copy holds a reference for the whole call. The caller's pointer may be the table entry
    // itself, which a `DestroyWindow` inside the procedure erases.
    WindowPtr keepAlive = window;
    return window->procedure(window->handle, message, wParam, lParam);
}

void ensureSurface(Window& window) {
    // A zero-sized window still gets a 1 by 1 surface. The surface is replaced only when its size
    // differs from the window's.
    int w = std::max(1, window.width()), h = std::max(1, window.height());
    if (window.surface && cairo_image_surface_get_width(window.surface) == w &&
        cairo_image_surface_get_height(window.surface) == h)
        return;
    cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (window.surface) {
        // Keep what was drawn; the part that grew starts black.
        cairo_t* cr = cairo_create(fresh);
        cairo_set_source_surface(cr, window.surface, 0, 0);
        // SOURCE copies the old pixels over the new surface rather than blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(window.surface);
    }
    window.surface = fresh;
    window.dirty = true;
}

// Lets callers that hold only a const reference flag the surface.
void markDirty(const Window& window) { const_cast<Window&>(window).dirty = true; }

void discardWindow(const WindowPtr& window) {
    if (!window || window->destroyed) return;
    // Children go first, iterating a copy, because each child's discard erases it from this
    // `children` vector.
    for (auto& child : std::vector<WindowPtr>(window->children)) discardWindow(child);
    WindowManager& m = manager();
    // Set before anything else, so `findWindow` misses the window from here on and a second
    // discard returns at once. No message is sent to any procedure.
    window->destroyed = true;
    if (m.active == window->handle) m.active = nullptr;
    if (m.focus == window->handle) m.focus = nullptr;
    if (m.capture == window->handle) m.capture = nullptr;
    if (window->native) backend().destroyNative(*window);
    releaseContextsOf(window->handle);
    if (WindowPtr parent = parentOf(*window)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    // Also drops z-order entries whose windows have already expired.
    m.zOrder.erase(std::remove_if(m.zOrder.begin(), m.zOrder.end(),
                                  [&](const std::weak_ptr<Window>& w) {
                                      WindowPtr p = w.lock();
                                      return !p || p == window;
                                  }),
                   m.zOrder.end());
    // Removes the table's reference only; the object lives on while a `send` or a caller still
    // holds it.
    m.windows.erase(reinterpret_cast<std::uintptr_t>(window->handle));
}

} // namespace win32::detail

using namespace win32::detail;

// Passes false so probing a dead handle leaves the last error untouched.
BOOL IsWindow(HWND window) { return findWindow(window, false) ? TRUE : FALSE; }

// Checks only the WS_VISIBLE bit up the parent chain; a minimized window still counts as visible
// here.
BOOL IsWindowVisible(HWND window) {
    WindowPtr w = findWindow(window, false);
    if (!w) return FALSE;
    for (WindowPtr p = w; p; p = parentOf(*p))
        if (!p->visibleFlag()) return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND window) {
    WindowPtr w = findWindow(window, false);
    return w && w->minimized;
}

BOOL IsZoomed(HWND window) {
    WindowPtr w = findWindow(window, false);
    return w && w->maximized;
}

HWND GetParent(HWND window) {
    WindowPtr w = findWindow(window);
    if (!w) return nullptr;
    WindowPtr p = parentOf(*w);
    return p ? p->handle : nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    WindowPtr w = findWindow(window);
    if (!w || !rect) return FALSE;
    POINT o = windowOriginOnScreen(*w);
    *rect = RECT{o.x, o.y, o.x + w->width(), o.y + w->height()};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    WindowPtr w = findWindow(window);
    if (!w || !rect) return FALSE;
    *rect = clientRectLocal(*w);
    return TRUE;
}

// A null handle stands for the screen, whose origin is (0,0). Example: from a client at (100,50)
// to one at (30,20), dx=70 and dy=30 are added to each point, and the result packs dx in the low
// word and dy in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from) {
        WindowPtr w = findWindow(from);
        if (!w) return 0;
        a = clientOriginOnScreen(*w);
    }
    if (to) {
        WindowPtr w = findWindow(to);
        if (!w) return 0;
        b = clientOriginOnScreen(*w);
    }
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Cleared so that a zero result (no offset) can be told apart from the failure returns above.
    SetLastError(0);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ClientToScreen(HWND window, POINT* point) {
    WindowPtr w = findWindow(window);
    if (!w || !point) return FALSE;
    POINT o = clientOriginOnScreen(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    WindowPtr w = findWindow(window);
    if (!w || !point) return FALSE;
    POINT o = clientOriginOnScreen(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    // Right and bottom edges are exclusive: (10,5) is not in (0,0,10,10).
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// A null rectangle counts as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b) {
    if (!result || !a || !b) return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Disjoint or touching inputs give an all-zero result and FALSE. Example: (0,0,10,10) and
    // (10,0,20,10) meet at x=10 and so produce an empty rectangle.
    if (IsRectEmpty(&r)) {
        *result = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *result = r;
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}
