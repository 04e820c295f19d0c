// Drawing: rectangles, pixels, bit-block transfers, bitmaps and text.
#include <algorithm>
#include <cstdint>

#include <win32/gdi32.h>
#include <win32/cp1252.h>

#include "gdi.h"

using namespace win32::detail;

namespace {

// Fills the rectangle with the current source, treating right and bottom as exclusive, so
// RECT{2,3,5,4} covers three pixels in one row.
void fillRect(cairo_t* cr, const RECT& r) {
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
}

} // namespace

// Returns 1 on success or when there is nothing to draw, and 0 for an unknown DC or brush, a null
// rect, or when drawOn fails.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* c = findDC(dc);
    Brush* b = findBrush(brush);
    if (!c || !b || !rect) return 0;
    // A hollow brush, or an empty or inverted rectangle (right <= left), counts as done without
    // touching the surface.
    if (b->hollow || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    return drawOn(*c, [&](cairo_t* cr, const DrawTarget& target) {
        setSourceColor(cr, b->color, target.monochrome);
        fillRect(cr, *rect);
    }) ? 1 : 0;
}

// Reads back from the DC's current draw target: DC coordinates are shifted by the target origin
// into surface coordinates.
COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* c = findDC(dc);
    if (!c) return CLR_INVALID;
    std::optional<DrawTarget> target = drawTarget(*c);
    // Pixels outside the region the DC may touch give CLR_INVALID, even when the surface holds
    // them.
    if (!target || !target->allowed.contains(x, y)) return CLR_INVALID;
    int sx = x + target->originX, sy = y + target->originY;
    cairo_surface_t* s = target->surface;
    // The flush makes pending cairo drawing reach the image data before it is read.
    cairo_surface_flush(s);
    if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(s) || sy >= cairo_image_surface_get_height(s))
        return CLR_INVALID;
    const unsigned char* row = cairo_image_surface_get_data(s) + sy * cairo_image_surface_get_stride(s);
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[sx];
    // RGB24 keeps each pixel in a 32-bit word with red in bits 16-23, green in 8-15 and blue in
    // 0-7, so 0x00FF8000 becomes RGB(255,128,0).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* c = findDC(dc);
    if (!c) return CLR_INVALID;
    bool done = drawOn(*c, [&](cairo_t* cr, const DrawTarget& target) {
        setSourceColor(cr, color, target.monochrome);
        fillRect(cr, RECT{x, y, x + 1, y + 1});
    });
    // Returns the colour actually stored, so on a monochrome target setting RGB(200,200,200)
    // returns white.
    return done ? GetPixel(dc, x, y) : CLR_INVALID;
}

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    DeviceContext* d = findDC(dst);
    // A zero or negative size on a valid destination succeeds without drawing anything.
    if (!d || cx <= 0 || cy <= 0) return d ? TRUE : FALSE;
    // BLACKNESS and WHITENESS need no source DC; they fill with pure black or white and skip the
    // monochrome conversion.
    if (rop == BLACKNESS || rop == WHITENESS) {
        return drawOn(*d, [&](cairo_t* cr, const DrawTarget&) {
            cairo_set_source_rgb(cr, rop == WHITENESS, rop == WHITENESS, rop == WHITENESS);
            fillRect(cr, RECT{x, y, x + cx, y + cy});
        });
    }
    // Any raster operation other than these three fails.
    if (rop != SRCCOPY) return FALSE;
    DeviceContext* s = findDC(src);
    if (!s) return FALSE;
    std::optional<DrawTarget> source = drawTarget(*s);
    if (!source) return FALSE;
    // Only pixels that exist in the source are copied.
    int surfaceW = cairo_image_surface_get_width(source->surface);
    int surfaceH = cairo_image_surface_get_height(source->surface);
    // The source rectangle is clamped to the surface in surface coordinates: sx+originX = -3 with
    // cx = 10 on a 5-wide surface gives left 0 and right 5.
    int left = std::max(sx + source->originX, 0), top = std::max(sy + source->originY, 0);
    int right = std::min(sx + source->originX + cx, surfaceW), bottom = std::min(sy + source->originY + cy, surfaceH);
    if (right <= left || bottom <= top) return TRUE;
    // Copy the source part first: source and destination may be one surface.
    cairo_surface_flush(source->surface);
    // The piece uses the same RGB24 format as bitmaps and is freed after drawing, whether or not
    // drawOn succeeds.
    cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_RGB24, right - left, bottom - top);
    cairo_t* copy = cairo_create(piece);
    cairo_set_source_surface(copy, source->surface, -left, -top);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    // The destination is shifted by as much as the source edge was clamped, so pixels land where
    // they would without clipping; in the example above destLeft = x + 3.
    int destLeft = x + (left - (sx + source->originX));
    int destTop = y + (top - (sy + source->originY));
    // drawOn clips to the destination's allowed region, and CAIRO_OPERATOR_SOURCE replaces pixels
    // instead of blending them.
    bool done = drawOn(*d, [&](cairo_t* cr, const DrawTarget&) {
        cairo_set_source_surface(cr, piece, destLeft, destTop);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        fillRect(cr, RECT{destLeft, destTop, destLeft + (right - left), destTop + (bottom - top)});
    });
    cairo_surface_destroy(piece);
    return done;
}

// Colour depth follows the DC: a window DC gets a colour bitmap, a memory DC matches its selected
// bitmap, and one without a valid bitmap gets monochrome.
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy) {
    DeviceContext* c = findDC(dc);
    if (!c || cx < 0 || cy < 0) return nullptr;
    // A zero dimension gives a 1x1 monochrome bitmap rather than a failure.
    if (cx == 0 || cy == 0) return createBitmap(1, 1, true);
    bool monochrome = false;
    if (c->type == DeviceContext::Type::memory) {
        Bitmap* current = findBitmap(c->bitmap);
        monochrome = !current || current->monochrome;
    }
    return createBitmap(cx, cy, monochrome);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    DeviceContext* c = findDC(dc);
    // A null text is accepted only together with length 0.
    if (!c || length < 0 || (!text && length > 0)) return FALSE;
    if (length == 0) return TRUE;
    const FontData& font = fontOf(*c);
    bool underline = false;
    if (FontObject* f = findFont(c->font)) underline = f->spec.underline;
    std::string utf8 = cp1252ToUtf8(text, length);
    // The text is measured once, so the background box and the underline span exactly the drawn
    // width.
    int advance = textAdvance(font, utf8);
    return drawOn(*c, [&](cairo_t* cr, const DrawTarget& target) {
        // In OPAQUE mode the cell from y to y + ascent + descent is filled first, so the glyphs
        // land on top of it.
        if (c->bkMode == OPAQUE) {
            setSourceColor(cr, c->bkColor, target.monochrome);
            fillRect(cr, RECT{x, y, x + advance, y + font.ascent + font.descent});
        }
        setSourceColor(cr, c->textColor, target.monochrome);
        // y is the top of the cell, and the baseline sits ascent pixels below it.
        drawText(cr, font, x, y + font.ascent, utf8);
        // The underline is a one-pixel line lying one pixel below the baseline.
        if (underline) fillRect(cr, RECT{x, y + font.ascent + 1, x + advance, y + font.ascent + 2});
    });
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    DeviceContext* c = findDC(dc);
    if (!c || !size || length < 0 || (!text && length > 0)) return FALSE;
    const FontData& font = fontOf(*c);
    // The width is the same whole-pixel advance TextOutA draws with; the height is the cell height
    // whatever the text.
    size->cx = length == 0 ? 0 : textAdvance(font, cp1252ToUtf8(text, length));
    size->cy = font.ascent + font.descent;
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    DeviceContext* c = findDC(dc);
    if (!c || !metrics) return FALSE;
    const FontData& font = fontOf(*c);
    *metrics = TEXTMETRICA{};
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmHeight = font.ascent + font.descent;
    metrics->tmAveCharWidth = font.averageWidth;
    metrics->tmMaxCharWidth = font.maxWidth;
    FontObject* f = findFont(c->font);
    // The weight comes from the selected font object, and is 400 when the handle is not a live
    // font.
    metrics->tmWeight = f ? f->spec.weight : 400;
    return TRUE;
}
