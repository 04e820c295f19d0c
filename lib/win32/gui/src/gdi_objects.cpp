// The object table, stock objects, brushes, fonts, SelectObject and DeleteObject.
#include <cstring>
#include <map>

#include <win32/gdi32.h>

#include "gdi.h"

namespace win32::detail {

namespace {

// Holds every GDI object keyed by handle value. It also keeps the stock objects made so far, by
// index, and the shared default bitmap.
struct ObjectTable {
    std::map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
    // Handles start here and step by 4, so no value is handed out twice and a deleted object's
    // handle finds nothing.
    std::uintptr_t next = 0x20010;
    std::map<int, HGDIOBJ> stock;
    HBITMAP defaultBitmap = nullptr;
};

ObjectTable& table() {
    // The table is allocated and never freed, so it is not destroyed at exit and lookups keep
    // working during static destruction.
    static ObjectTable* t = new ObjectTable;   // lives to the very end of the process
    return *t;
}

// Builds stock objects on demand for GetStockObject; an unknown index yields null, which is not
// cached.
HGDIOBJ makeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: case LTGRAY_BRUSH: case GRAY_BRUSH: case DKGRAY_BRUSH: case BLACK_BRUSH: case NULL_BRUSH: {
        // The colours are indexed by the stock brush index, white through black, with the hollow
        // NULL_BRUSH last; its colour is unused because hollow brushes draw nothing.
        static const COLORREF colors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
        auto brush = std::make_unique<Brush>();
        brush->color = colors[index];
        brush->hollow = index == NULL_BRUSH;
        brush->permanent = true;
        return addObject(std::move(brush));
    }
    case SYSTEM_FONT: case DEFAULT_GUI_FONT: {
        auto font = std::make_unique<FontObject>();
        // Windows' system font is a bold face with a 16 pixel cell; the GUI font a 8 point sans.
        font->spec.height = index == SYSTEM_FONT ? 16 : -11;
        font->spec.weight = index == SYSTEM_FONT ? 700 : 400;
        font->spec.face = "Liberation Sans";
        font->permanent = true;
        return addObject(std::move(font));
    }
    default:
        return nullptr;
    }
}

} // namespace

GdiObject::~GdiObject() = default;

Bitmap::~Bitmap() {
    if (surface) cairo_surface_destroy(surface);
}

// Takes ownership of the object; the handle is the table key, and the counter only grows.
HGDIOBJ addObject(std::unique_ptr<GdiObject> object) {
    ObjectTable& t = table();
    std::uintptr_t value = t.next;
    t.next += 4;
    t.objects[value] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(value);
}

GdiObject* findObject(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second.get();
}

// Erasing destroys the object through its unique_ptr; a handle not in the table is ignored.
void removeObject(HGDIOBJ handle) { table().objects.erase(reinterpret_cast<std::uintptr_t>(handle)); }

HBITMAP createBitmap(int width, int height, bool monochrome) {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->monochrome = monochrome;
    // New image surfaces are zero-filled: a fresh bitmap is black.
    bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // When the surface fails, null is returned and the unowned Bitmap's destructor releases the
    // error surface.
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    return static_cast<HBITMAP>(addObject(std::move(bitmap)));
}

// Created lazily on first use and marked permanent, so DeleteObject never frees it; every new
// memory DC starts with it.
HBITMAP defaultBitmap() {
    ObjectTable& t = table();
    if (!t.defaultBitmap) {
        t.defaultBitmap = createBitmap(1, 1, true);
        findBitmap(t.defaultBitmap)->permanent = true;
        // The 1x1 default bitmap is white, as a monochrome bitmap of ones.
        cairo_t* cr = cairo_create(findBitmap(t.defaultBitmap)->surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return t.defaultBitmap;
}

// Monochrome targets reduce the colour by luminance weights 0.299, 0.587 and 0.114.
// RGB(128,128,128) gives about 0.502 and turns white, while RGB(100,100,100) turns black.
void setSourceColor(cairo_t* cr, COLORREF color, bool monochrome) {
    double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    if (monochrome) {
        double white = (0.299 * r + 0.587 * g + 0.114 * b) >= 0.5 ? 1.0 : 0.0;
        r = g = b = white;
    }
    cairo_set_source_rgb(cr, r, g, b);
}

// Falls back to the stock system font when the DC's font handle is not a live font. The font data
// is loaded on first use and kept on the font object.
const FontData& fontOf(DeviceContext& dc) {
    FontObject* font = findFont(dc.font);
    if (!font) font = findFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    if (!font->data) font->data = loadFont(font->spec);
    return *font->data;
}

namespace {

// Counts how many DCs hold an object, and DeleteObject refuses while the count is positive;
// unknown or deleted handles are ignored.
void adjustSelection(HGDIOBJ object, int delta) {
    if (GdiObject* o = findObject(object)) o->selections += delta;
}

} // namespace

// Undoes the selection counts the DC took on its brush, font and bitmap, and frees the bitmap for
// another DC if this one held it. Only then is the DC itself removed.
void releaseContext(HDC handle) {
    DeviceContext* dc = findDC(handle);
    if (!dc) return;
    adjustSelection(dc->brush, -1);
    adjustSelection(dc->font, -1);
    if (Bitmap* bitmap = findBitmap(dc->bitmap)) {
        bitmap->selections -= 1;
        if (bitmap->selectedInto == handle) bitmap->selectedInto = nullptr;
    }
    removeObject(handle);
}

void releaseContextsOf(HWND window) {
    // Handles are collected first because releaseContext erases from the map being walked.
    std::vector<HDC> open;
    for (auto& [value, object] : table().objects)
        if (object->kind == ObjectKind::dc && static_cast<DeviceContext*>(object.get())->window == window)
            open.push_back(reinterpret_cast<HDC>(value));
    for (HDC dc : open) releaseContext(dc);
}

// A window DC starts with the stock white brush and system font, each counted as selected, and has
// no bitmap.
HDC createWindowDC(HWND window, bool wholeWindow) {
    auto dc = std::make_unique<DeviceContext>();
    dc->type = wholeWindow ? DeviceContext::Type::window : DeviceContext::Type::client;
    dc->window = window;
    dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    adjustSelection(dc->brush, 1);
    adjustSelection(dc->font, 1);
    return static_cast<HDC>(addObject(std::move(dc)));
}

// A memory DC also starts with the shared default bitmap, which selectedInto does not track.
HDC createMemoryDC() {
    auto dc = std::make_unique<DeviceContext>();
    dc->type = DeviceContext::Type::memory;
    dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    dc->bitmap = defaultBitmap();
    adjustSelection(dc->brush, 1);
    adjustSelection(dc->font, 1);
    adjustSelection(dc->bitmap, 1);
    return static_cast<HDC>(addObject(std::move(dc)));
}

} // namespace win32::detail

using namespace win32::detail;

// Each stock object is made on its first request, and the same handle is returned afterwards.
HGDIOBJ GetStockObject(int index) {
    auto& stock = table().stock;
    auto it = stock.find(index);
    if (it != stock.end()) return it->second;
    HGDIOBJ object = makeStock(index);
    if (object) stock[index] = object;
    return object;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    // The top byte of the COLORREF is masked off, so only the RGB part is kept.
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(addObject(std::move(brush)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
    // Width, angles, character set, precisions and quality are accepted and ignored.
    auto font = std::make_unique<FontObject>();
    font->spec.height = height;
    // FW_DONTCARE becomes normal weight, and other values are kept as given, so 600 and above
    // later match bold.
    font->spec.weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
    font->spec.italic = italic != 0;
    font->spec.underline = underline != 0;
    font->spec.pitchAndFamily = pitchAndFamily;
    // A null face name becomes empty, which leaves the match to the generic family from
    // pitchAndFamily.
    font->spec.face = faceName ? faceName : "";
    return static_cast<HFONT>(addObject(std::move(font)));
}

// Returns the previously selected object of the same kind, or null on failure; the selection count
// moves from the previous object to the new one.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = findDC(handle);
    GdiObject* o = findObject(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->kind) {
    case ObjectKind::brush:
        previous = dc->brush;
        dc->brush = static_cast<HBRUSH>(object);
        break;
    case ObjectKind::font:
        previous = dc->font;
        dc->font = static_cast<HFONT>(object);
        break;
    case ObjectKind::bitmap: {
        auto* bitmap = static_cast<Bitmap*>(o);
        // A bitmap can be selected only into a memory DC.
        if (dc->type != DeviceContext::Type::memory) return nullptr;
        // A bitmap belongs to one memory context at a time; only the default bitmap is everyone's.
        bool everyones = object == defaultBitmap();
        // A bitmap held by another memory DC cannot be selected, but selecting it again into the
        // same DC is allowed.
        if (!everyones && bitmap->selectedInto && bitmap->selectedInto != handle) return nullptr;
        previous = dc->bitmap;
        // The old bitmap is released from this DC only if it was recorded here, which keeps the
        // shared default bitmap untracked.
        if (Bitmap* old = findBitmap(dc->bitmap); old && old->selectedInto == handle) old->selectedInto = nullptr;
        dc->bitmap = static_cast<HBITMAP>(object);
        if (!everyones) bitmap->selectedInto = handle;
        break;
    }
    case ObjectKind::region:
        // A region is not kept as selected: it goes to SelectClipRgn, whose result comes back cast
        // to a handle, and no selection counts change.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    case ObjectKind::dc:
        return nullptr;
    }
    adjustSelection(previous, -1);
    o->selections += 1;
    return previous;
}

// DCs cannot be deleted here. Permanent objects report success but stay, and objects still
// selected into a DC fail to delete.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = findObject(object);
    if (!o || o->kind == ObjectKind::dc) return FALSE;
    if (o->permanent) return TRUE;
    if (o->selections > 0) return FALSE;
    removeObject(object);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    Bitmap* bitmap = findBitmap(static_cast<HBITMAP>(object));
    if (!bitmap) return 0;
    // Only bitmaps are described; a null buffer asks for the size needed.
    if (!buffer) return static_cast<int>(sizeof(BITMAP));
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    info.bmPlanes = 1;
    info.bmBitsPixel = bitmap->monochrome ? 1 : 32;
    // Monochrome rows are padded to whole 16-bit words, so width 17 gives (17+15)/16*2 = 4 bytes;
    // colour rows take 4 bytes per pixel.
    info.bmWidthBytes = bitmap->monochrome ? ((bitmap->width + 15) / 16) * 2 : bitmap->width * 4;
    std::memcpy(buffer, &info, sizeof info);
    return static_cast<int>(sizeof info);
}
