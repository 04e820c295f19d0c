// Update regions, BeginPaint / EndPaint and the synchronous paints.
#include "paint.h"

#include <win32/gdi32.h>
#include <win32/user32.h>

#include "gdi.h"

namespace win32::detail {

// area is in the window's client coordinates; only its part inside the client rectangle joins the
// update region, and erase marks that WM_ERASEBKGND is due. Destroyed or invisible windows are
// skipped together with their children.
void invalidateRegion(const WindowPtr& window, const Region& area, bool erase, bool children) {
    if (!window || window->destroyed || !reallyVisible(*window)) return;
    Region part = area;
    part.intersect(Region(clientRectLocal(*window)));
    if (!part.empty()) {
        window->update.unite(part);
        if (erase) window->erasePending = true;
    }
    // With WS_CLIPCHILDREN the parent's paint leaves children alone, so they are invalidated only
    // when asked; the recursive calls always ask.
    if (!children && (window->style & WS_CLIPCHILDREN)) return;
    for (auto& child : window->children) {
        if (!child->visibleFlag()) continue;
        // The child's client area in the parent's client coordinates.
        Region inChild = area;
        inChild.offset(-(child->rect.left + child->client.left), -(child->rect.top + child->client.top));
        invalidateRegion(child, inChild, erase, true);
    }
}

void invalidateWindow(const WindowPtr& window, bool erase, bool children) {
    if (!window) return;
    if (children) {
        // A region larger than any coordinate covers the whole client area of the window and of
        // every visible descendant.
        invalidateRegion(window, Region(-32768, -32768, 32767, 32767), erase, true);
    } else {
        Region whole(clientRectLocal(*window));
        if (reallyVisible(*window) && !whole.empty()) {
            window->update.unite(whole);
            if (erase) window->erasePending = true;
        }
    }
}

void eraseNow(const WindowPtr& window) {
    if (!window || window->destroyed || !window->erasePending || window->update.empty()) return;
    HDC hdc = createWindowDC(window->handle, false);
    findDC(hdc)->systemClip = window->update;
    struct Release {
        HDC dc;
        ~Release() { releaseContext(dc); }
    } release{hdc};
    // erasePending stays set when the handler returns 0 or destroys the window, so the erase is
    // asked for again later; the Release guard frees the context on every path.
    if (send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) && !window->destroyed)
        window->erasePending = false;
}

namespace {

// Depth first, a parent before its children; an invisible window hides its whole subtree.
WindowPtr firstNeedingPaint(const WindowPtr& window) {
    if (!reallyVisible(*window)) return nullptr;
    if (!window->update.empty()) return window;
    for (auto& child : window->children)
        if (WindowPtr w = firstNeedingPaint(child)) return w;
    return nullptr;
}

} // namespace

// Top-level windows are searched in manager().zOrder order, and the first window found is the one
// to paint next.
WindowPtr windowNeedingPaint() {
    for (auto& weak : manager().zOrder)
        if (WindowPtr top = weak.lock())
            if (WindowPtr w = firstNeedingPaint(top)) return w;
    return nullptr;
}

} // namespace win32::detail

using namespace win32::detail;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (!handle) {
        // A null handle invalidates every top-level window together with all its descendants.
        for (auto& weak : manager().zOrder)
            if (WindowPtr top = weak.lock()) invalidateWindow(top, erase != FALSE, true);
        return TRUE;
    }
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    if (rect) invalidateRegion(window, Region(*rect), erase != FALSE, false);
    else invalidateRegion(window, Region(clientRectLocal(*window)), erase != FALSE, false);
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    if (rect) window->update.subtract(Region(*rect));
    else window->update.clear();
    // With nothing left to paint, a pending erase is dropped too.
    if (window->update.empty()) window->erasePending = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL erase) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    // Erasing first runs WM_ERASEBKGND on the current update region; the bounds are written even
    // when the region is empty.
    if (erase) eraseNow(window);
    if (rect) *rect = window->update.bounds();
    return window->update.empty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND handle) {
    WindowPtr window = findWindow(handle);
    if (!window) return FALSE;
    if (reallyVisible(*window) && !window->update.empty()) send(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    WindowPtr window = findWindow(handle);
    if (!window || !paint) return nullptr;
    // The update region is taken and cleared before any message is sent, so invalidations made
    // while erasing or painting wait for a later WM_PAINT.
    Region update = window->update;
    window->update.clear();
    bool erase = window->erasePending;
    window->erasePending = false;
    HDC hdc = createWindowDC(handle, false);
    findDC(hdc)->systemClip = update;
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = update.bounds();
    paint->fErase = FALSE;
    // fErase becomes TRUE when an erase was due and the handler returned 0, leaving the erase to
    // the caller.
    if (erase && !update.empty()) paint->fErase = send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    // Only releases the context from BeginPaint; the update region was already cleared there.
    releaseContext(paint->hdc);
    return TRUE;
}
