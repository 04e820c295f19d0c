#pragma once
// GDI objects behind the handles: one table with type tags, so a wrong type or
// a stale handle fails without harm. Handle values are never reused.
#include <functional>
#include <memory>
#include <optional>

#include <cairo.h>

#include <win32/base.h>
#include <win32/gdi32.h>

#include "font.h"
#include "region.h"

namespace win32::detail {

enum class ObjectKind { brush, font, bitmap, region, dc };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject();
    ObjectKind kind;
    bool permanent = false;    // stock objects and shared images: DeleteObject ignores them
    int selections = 0;        // device contexts it is selected into
};

struct Brush : GdiObject {
    Brush() : GdiObject(ObjectKind::brush) {}
    COLORREF color = 0;
    bool hollow = false;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(ObjectKind::font) {}
    FontSpec spec;
    std::shared_ptr<FontData> data;
};

struct Bitmap : GdiObject {
    Bitmap() : GdiObject(ObjectKind::bitmap) {}
    ~Bitmap() override;
    cairo_surface_t* surface = nullptr;   // CAIRO_FORMAT_RGB24
    int width = 0, height = 0;
    bool monochrome = false;
    HDC selectedInto = nullptr;
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(ObjectKind::region) {}
    Region region;
};

struct DeviceContext : GdiObject {
    enum class Type { client, window, memory };
    DeviceContext() : GdiObject(ObjectKind::dc) {}
    Type type = Type::memory;
    HWND window = nullptr;
    HBITMAP bitmap = nullptr;              // memory contexts
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    int bkMode = OPAQUE;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0;
    std::optional<Region> clip;            // DC coordinates
    std::optional<Region> systemClip;      // BeginPaint's update region, GetDCEx's region
};

HGDIOBJ addObject(std::unique_ptr<GdiObject> object);
GdiObject* findObject(HGDIOBJ handle);
template <class T>
T* findAs(HGDIOBJ handle, ObjectKind kind) {
    GdiObject* object = findObject(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline DeviceContext* findDC(HDC dc) { return findAs<DeviceContext>(dc, ObjectKind::dc); }
inline Brush* findBrush(HBRUSH b) { return findAs<Brush>(b, ObjectKind::brush); }
inline Bitmap* findBitmap(HBITMAP b) { return findAs<Bitmap>(b, ObjectKind::bitmap); }
inline FontObject* findFont(HFONT f) { return findAs<FontObject>(f, ObjectKind::font); }
inline RegionObject* findRegion(HRGN r) { return findAs<RegionObject>(r, ObjectKind::region); }
void removeObject(HGDIOBJ handle);

HBITMAP createBitmap(int width, int height, bool monochrome);
HBITMAP defaultBitmap();   // the 1x1 monochrome bitmap of a new memory context
HDC createMemoryDC();
HDC createWindowDC(HWND window, bool wholeWindow);
void releaseContext(HDC dc);
// Drops every object of a context that has a bitmap selected, and closes its window DCs (layer reset).
void releaseContextsOf(HWND window);

// What a context draws on now: its surface, the offset of its (0,0) on it, and
// the pixels it may touch in its own coordinates.
struct DrawTarget {
    cairo_surface_t* surface = nullptr;
    int originX = 0, originY = 0;
    Region allowed;
    bool monochrome = false;
    HWND topLevel = nullptr;
};
std::optional<DrawTarget> drawTarget(DeviceContext& dc);

// Runs `draw` on a cairo context translated to the DC's coordinates and clipped
// to what the DC may touch; marks the window surface for the screen.
bool drawOn(DeviceContext& dc, const std::function<void(cairo_t*, const DrawTarget&)>& draw);

void setSourceColor(cairo_t* cr, COLORREF color, bool monochrome);
const FontData& fontOf(DeviceContext& dc);

} // namespace win32::detail
