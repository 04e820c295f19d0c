// Device contexts: window, client and memory contexts, their attributes and clipping.
#include <cstdint>

#include <win32/gdi32.h>
#include <win32/user32.h>

#include "backend.h"
#include "gdi.h"
#include "window.h"

namespace win32::detail {

namespace {

// What the context of a window may touch before any clip, in its own coordinates.
Region visibleRegion(const Window& window, bool wholeWindow, POINT origin) {
    // A window that is not really visible gets an empty region, so every drawing through its
    // context does nothing.
    if (!reallyVisible(window)) return Region();
    // A window context covers the whole window rectangle from its corner; a client context covers
    // only the client rectangle.
    Region allowed = wholeWindow ? Region(0, 0, window.width(), window.height()) : Region(clientRectLocal(window));
    if (!wholeWindow && (window.style & WS_CLIPCHILDREN)) {
        POINT o = offsetInSurface(window);
        for (const auto& child : window.children) {
            if (!child->visibleFlag()) continue;
            Region covered(child->rect);
            // The child's rectangle is in client coordinates, as is this context.
            covered.offset(o.x + window.client.left - origin.x, o.y + window.client.top - origin.y);
            allowed.subtract(covered);
        }
    }
    // Ancestors clip their children to their client areas.
    for (WindowPtr p = parentOf(window); p; p = parentOf(*p)) {
        POINT o = offsetInSurface(*p);
        Region parentClient(p->client);
        parentClient.offset(o.x - origin.x, o.y - origin.y);
        allowed.intersect(parentClient);
    }
    return allowed;
}

} // namespace

// Works out where a context draws. A memory context draws on its selected bitmap's surface. Window
// and client contexts draw on their top-level window's surface, offset to the window's place in
// it. No target results when the bitmap or window is gone or the top-level has no surface.
std::optional<DrawTarget> drawTarget(DeviceContext& dc) {
    DrawTarget target;
    if (dc.type == DeviceContext::Type::memory) {
        Bitmap* bitmap = findBitmap(dc.bitmap);
        if (!bitmap) return std::nullopt;
        target.surface = bitmap->surface;
        target.allowed = Region(0, 0, bitmap->width, bitmap->height);
        target.monochrome = bitmap->monochrome;
    } else {
        WindowPtr window = findWindow(dc.window, false);
        if (!window) return std::nullopt;
        WindowPtr top = topLevelOf(window);
        ensureSurface(*top);
        if (!top->surface) return std::nullopt;
        POINT origin = offsetInSurface(*window);
        if (dc.type == DeviceContext::Type::client) {
            origin.x += window->client.left;
            origin.y += window->client.top;
        }
        target.surface = top->surface;
        target.originX = origin.x;
        target.originY = origin.y;
        target.topLevel = top->handle;
        target.allowed = visibleRegion(*window, dc.type == DeviceContext::Type::window, origin);
        // Keeps the region inside the top-level surface, in context coordinates. With origin (10,
        // 30), the bounds run from (-10, -30) to the width minus 10 and the height minus 30.
        Region surfaceBounds(-origin.x, -origin.y, top->width() - origin.x, top->height() - origin.y);
        target.allowed.intersect(surfaceBounds);
    }
    // The system clip from GetDCEx and then the application's clip narrow the region further; both
    // are in context coordinates.
    if (dc.systemClip) target.allowed.intersect(*dc.systemClip);
    if (dc.clip) target.allowed.intersect(*dc.clip);
    return target;
}

// Runs a drawing callback with a cairo context that is translated to the origin and clipped to the
// allowed rectangles. Antialiasing is off so edges land on whole pixels. It fails only when
// drawTarget does; an empty region counts as success with nothing drawn. Afterwards the surface is
// flushed and the top-level window is marked dirty.
bool drawOn(DeviceContext& dc, const std::function<void(cairo_t*, const DrawTarget&)>& draw) {
    std::optional<DrawTarget> target = drawTarget(dc);
    if (!target) return false;
    if (target->allowed.empty()) return true;
    cairo_t* cr = cairo_create(target->surface);
    cairo_translate(cr, target->originX, target->originY);
    for (const RECT& r : target->allowed.rects())
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    draw(cr, *target);
    cairo_destroy(cr);
    cairo_surface_flush(target->surface);
    if (WindowPtr top = findWindow(target->topLevel, false)) markDirty(*top);
    return true;
}

} // namespace win32::detail

using namespace win32::detail;

HDC GetDC(HWND window) {
    // A null window gives a screen context that has no surface to draw on.
    if (!window) return createWindowDC(nullptr, true);   // the screen: draws nowhere
    if (!findWindow(window)) return nullptr;
    return createWindowDC(window, false);
}

HDC GetWindowDC(HWND window) {
    if (!findWindow(window)) return nullptr;
    return createWindowDC(window, true);
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags) {
    WindowPtr w = findWindow(window);
    if (!w) {
        // The system owns a region handed to it with these flags.
        if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) DeleteObject(clip);
        return nullptr;
    }
    bool whole = (flags & DCX_WINDOW) != 0;
    HDC handle = createWindowDC(window, whole);
    DeviceContext* dc = findDC(handle);
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        if (RegionObject* r = findRegion(clip)) {
            // The region is in screen coordinates.
            POINT origin = whole ? windowOriginOnScreen(*w) : clientOriginOnScreen(*w);
            Region local = r->region;
            local.offset(-origin.x, -origin.y);
            if (flags & DCX_INTERSECTRGN) {
                dc->systemClip = local;
            } else {
                // An exclusion is stored as the full coordinate range minus the region, because
                // the system clip is the area that stays drawable.
                Region everything(-32768, -32768, 32767, 32767);
                everything.subtract(local);
                dc->systemClip = everything;
            }
        }
        DeleteObject(clip);
    }
    return handle;
}

int ReleaseDC(HWND window, HDC dc) {
    DeviceContext* context = findDC(dc);
    // Memory contexts are freed only through DeleteDC.
    if (!context || context->type == DeviceContext::Type::memory) return 0;
    releaseContext(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC dc) {
    // A null argument is accepted; any other handle must be a live context.
    if (dc && !findDC(dc)) return nullptr;
    return createMemoryDC();
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = findDC(dc);
    if (!context) return FALSE;
    releaseContext(dc);
    return TRUE;
}

// Fixed answers are 96 dots per inch, 32 bits per pixel and one plane. Only the screen size comes
// from the backend, and unknown indices answer 0.
int GetDeviceCaps(HDC dc, int index) {
    if (!findDC(dc)) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case HORZRES:
        return backend().screenSize().cx;
    case VERTRES:
        return backend().screenSize().cy;
    default:
        return 0;
    }
}

// Computes a times b divided by c through a 64-bit product, so the intermediate value cannot
// overflow. MulDiv(5, 3, 2) adds half of 2 to 15 and gives 16 / 2 = 8, and MulDiv(-5, 3, 2) gives
// -8. A zero divisor or a result outside 32 bits returns -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t half = (c < 0 ? -c : c) / 2;
    // Round half away from zero.
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = (product < 0 ? -product : product) + half;
    std::int64_t quotient = magnitude / (c < 0 ? -static_cast<std::int64_t>(c) : c);
    std::int64_t result = negative ? -quotient : quotient;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* c = findDC(dc);
    // Modes other than TRANSPARENT and OPAQUE are rejected with 0 and leave the mode unchanged.
    if (!c || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = c->bkMode;
    c->bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) {
    DeviceContext* c = findDC(dc);
    return c ? c->bkMode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* c = findDC(dc);
    if (!c) return CLR_INVALID;
    COLORREF previous = c->bkColor;
    // Only the low 24 bits of the colour are stored.
    c->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* c = findDC(dc);
    return c ? c->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* c = findDC(dc);
    if (!c) return CLR_INVALID;
    COLORREF previous = c->textColor;
    c->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* c = findDC(dc);
    return c ? c->textColor : CLR_INVALID;
}

// ---- clipping ---------------------------------------------------------------------------

namespace {

// Reports the type of the whole effective region, with visibility and the system clip included,
// not just the application's clip.
int clipType(DeviceContext& dc) {
    std::optional<DrawTarget> target = drawTarget(dc);
    return target ? target->allowed.type() : ERROR;
}

} // namespace

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    DeviceContext* c = findDC(dc);
    if (!c) return ERROR;
    if (!region) {
        // A null region clears the clip, and only with RGN_COPY.
        if (mode != RGN_COPY) return ERROR;
        c->clip.reset();
        return clipType(*c);
    }
    RegionObject* r = findRegion(region);
    if (!r) return ERROR;
    if (mode == RGN_COPY || !c->clip) {
        // Without a clip yet the context's whole area takes part.
        if (mode == RGN_COPY || mode == RGN_AND || mode == RGN_OR) {
            c->clip = r->region;
            return clipType(*c);
        }
        c->clip = Region(-32768, -32768, 32767, 32767);
    }
    switch (mode) {
    case RGN_AND: c->clip->intersect(r->region); break;
    case RGN_OR: c->clip->unite(r->region); break;
    case RGN_XOR: c->clip->exclusiveOr(r->region); break;
    case RGN_DIFF: c->clip->subtract(r->region); break;
    default: return ERROR;
    }
    return clipType(*c);
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* c = findDC(dc);
    if (!c) return ERROR;
    // The rectangle is in context coordinates. An absent clip starts as the full range, so
    // excluding (0, 0, 10, 10) leaves everything except that square.
    if (!c->clip) c->clip = Region(-32768, -32768, 32767, 32767);
    c->clip->subtract(Region(left, top, right, bottom));
    return clipType(*c);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* c = findDC(dc);
    if (!c) return ERROR;
    if (!c->clip) c->clip = Region(-32768, -32768, 32767, 32767);
    c->clip->intersect(Region(left, top, right, bottom));
    return clipType(*c);
}

// The box is the bounding rectangle of the effective region in context coordinates, and the return
// value is that region's type.
int GetClipBox(HDC dc, RECT* rect) {
    DeviceContext* c = findDC(dc);
    if (!c || !rect) return ERROR;
    std::optional<DrawTarget> target = drawTarget(*c);
    if (!target) return ERROR;
    *rect = target->allowed.bounds();
    return target->allowed.type();
}

// ---- regions ----------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_unique<RegionObject>();
    // Swapped corners are put in order, so (10, 20, 0, 5) becomes (0, 5, 10, 20).
    region->region = Region(left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                            top < bottom ? bottom : top);
    return static_cast<HRGN>(addObject(std::move(region)));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = findRegion(region);
    if (!r) return FALSE;
    // Unlike CreateRectRgn, this stores the corners as given.
    r->region = Region(left, top, right, bottom);
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    RegionObject* d = findRegion(dest);
    RegionObject* a = findRegion(src1);
    if (!d || !a) return ERROR;
    // Work on a copy: the destination may be one of the sources.
    Region result = a->region;
    if (mode == RGN_COPY) {
        d->region = result;
        return result.type();
    }
    // The second source is looked up only for modes other than RGN_COPY, so it may be null with
    // RGN_COPY.
    RegionObject* b = findRegion(src2);
    if (!b) return ERROR;
    switch (mode) {
    case RGN_AND: result.intersect(b->region); break;
    case RGN_OR: result.unite(b->region); break;
    case RGN_XOR: result.exclusiveOr(b->region); break;
    case RGN_DIFF: result.subtract(b->region); break;
    default: return ERROR;
    }
    d->region = result;
    return result.type();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = findRegion(region);
    if (!r) return ERROR;
    r->region.offset(dx, dy);
    return r->region.type();
}

int GetRgnBox(HRGN region, RECT* rect) {
    RegionObject* r = findRegion(region);
    if (!r || !rect) return ERROR;
    *rect = r->region.bounds();
    return r->region.type();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionObject* r = findRegion(region);
    return r && r->region.contains(x, y);
}
