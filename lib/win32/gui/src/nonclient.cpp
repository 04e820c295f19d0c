/*
 * Computes and draws an emulated Windows frame in window coordinates. outerFrame and hasCaption
 * turn a style into a frame thickness and a caption flag, and frameInsets adds them up into the
 * distances from the window edge to the client area. captionPartRect places the icon and the
 * caption buttons, and standardHitTest and paintStandardFrame both build on those rectangles, so
 * what is clicked matches what is drawn. Painting goes through a window device context clipped to
 * everything outside the client rectangle.
 */
#include "nonclient.h"

#include <algorithm>

#include <win32/gdi32.h>
#include <win32/user32.h>
#include <win32/cp1252.h>

#include "font.h"
#include "gdi.h"

namespace win32::detail {

// Checked from thickest down, so a sizing frame wins over a dialog frame and a dialog frame over a
// plain border; a captioned style carries the dialog-frame bit inside WS_CAPTION, so without
// WS_THICKFRAME it gets 7.
int outerFrame(DWORD style) {
    if (style & WS_THICKFRAME) return sizingFrame;
    if (style & WS_DLGFRAME) return 7;
    if (style & WS_BORDER) return 1;
    return 0;
}

// Both bits of WS_CAPTION are required; WS_BORDER alone is no caption.
bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

Insets frameInsets(DWORD style, DWORD exStyle) {
    int frame = outerFrame(style);
    int edge = (exStyle & WS_EX_CLIENTEDGE) ? clientEdge : 0;
    Insets insets;
    insets.left = insets.right = insets.bottom = frame + edge;
    // Only the top holds the caption: a sizable captioned window with a client edge has insets of
    // 10 left, right and bottom and 8 + 23 + 2 = 33 on top.
    insets.top = frame + (hasCaption(style) ? captionHeight : 0) + edge;
    return insets;
}

RECT captionPartRect(const Window& window, CaptionPart part) {
    DWORD style = window.style;
    // Without a caption or a system menu no part exists, so hit testing and painting skip all of
    // them.
    if (!hasCaption(style) || !(style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
    int f = outerFrame(style), w = window.width();
    bool boxes = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    switch (part) {
    case CaptionPart::icon:
        // Dialog frames show no icon.
        if (window.exStyle & WS_EX_DLGMODALFRAME) return RECT{0, 0, 0, 0};
        return RECT{f, f, f + captionHeight, f + captionHeight};
    case CaptionPart::close:
        // Buttons run right to left from the inner frame edge and end one pixel above the
        // caption's bottom: width 400 and frame 8 give close at x 356 to 392, maximize 320 to 356
        // and minimize 284 to 320, each from y 8 to 30.
        return RECT{w - f - captionButtonWidth, f, w - f, f + captionHeight - 1};
    case CaptionPart::maximize:
        // Either box style brings both minimize and maximize.
        if (!boxes) return RECT{0, 0, 0, 0};
        return RECT{w - f - 2 * captionButtonWidth, f, w - f - captionButtonWidth, f + captionHeight - 1};
    case CaptionPart::minimize:
        if (!boxes) return RECT{0, 0, 0, 0};
        return RECT{w - f - 3 * captionButtonWidth, f, w - f - 2 * captionButtonWidth, f + captionHeight - 1};
    }
    return RECT{0, 0, 0, 0};
}

LRESULT standardHitTest(const Window& window, POINT p) {
    int w = window.width(), h = window.height();
    // The client area is tested before the frame and the frame before the caption, so a point
    // lying in more than one gets the first match.
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return HTNOWHERE;
    if (PtInRect(&window.client, p)) return HTCLIENT;
    DWORD style = window.style;
    int f = outerFrame(style);
    bool inFrame = p.x < f || p.y < f || p.x >= w - f || p.y >= h - f;
    if (inFrame) {
        // Only a sizable window that is not maximized reports resize edges; other frames answer
        // HTBORDER.
        if (!(style & WS_THICKFRAME) || window.maximized) return HTBORDER;
        constexpr int corner = 20;
        bool left = p.x < f, right = p.x >= w - f, top = p.y < f, bottom = p.y >= h - f;
        if (top || bottom) {
            // Within 20 pixels of a side, the top and bottom edges answer as corners, and so do
            // the left and right edges within 20 pixels of the top or bottom, so a corner reaches
            // past the frame's own square.
            if (p.x < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
            if (p.x >= w - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
            return top ? HTTOP : HTBOTTOM;
        }
        if (p.y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
        if (p.y >= h - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : (right ? HTRIGHT : HTBORDER);
    }
    // In the caption row the buttons are tried first, then the icon; the rest of the row answers
    // HTCAPTION.
    if (hasCaption(style) && p.y < f + captionHeight) {
        RECT r = captionPartRect(window, CaptionPart::close);
        if (PtInRect(&r, p)) return HTCLOSE;
        r = captionPartRect(window, CaptionPart::maximize);
        if (PtInRect(&r, p)) return HTMAXBUTTON;
        r = captionPartRect(window, CaptionPart::minimize);
        if (PtInRect(&r, p)) return HTMINBUTTON;
        r = captionPartRect(window, CaptionPart::icon);
        if (PtInRect(&r, p)) return HTSYSMENU;
        return HTCAPTION;
    }
    // Anything else outside the client area, such as the client edge, is border.
    return HTBORDER;
}

namespace {

void rgb(cairo_t* cr, int r, int g, int b) { cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0); }

void box(cairo_t* cr, int l, int t, int r, int b) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void drawApplicationIcon(cairo_t* cr, int x, int y) {
    rgb(cr, 90, 90, 90);
    box(cr, x, y, x + 16, y + 14);
    rgb(cr, 255, 255, 255);
    box(cr, x + 1, y + 4, x + 15, y + 13);
    rgb(cr, 0, 120, 215);
    box(cr, x + 1, y + 1, x + 15, y + 4);
}

// An empty rectangle means the style has no such button, and nothing is drawn. A pressed button
// gets a filled background, red for close and grey for the others, and the close glyph turns white
// on the red.
void drawCaptionButton(cairo_t* cr, const RECT& r, CaptionPart part, bool pressed, bool active) {
    if (r.right <= r.left) return;
    if (pressed) {
        if (part == CaptionPart::close) rgb(cr, 232, 17, 35);
        else rgb(cr, 204, 204, 204);
        box(cr, r.left, r.top, r.right, r.bottom);
    }
    if (pressed && part == CaptionPart::close) rgb(cr, 255, 255, 255);
    else if (active) rgb(cr, 0, 0, 0);
    else rgb(cr, 153, 153, 153);
    cairo_set_line_width(cr, 1);
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    switch (part) {
    case CaptionPart::close:
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        line(cr, cx - 5, cy - 5, cx + 5, cy + 5);
        line(cr, cx + 5, cy - 5, cx - 5, cy + 5);
        // Only the cross is antialiased; the square and the bar are drawn without it on half-pixel
        // coordinates, so their one-pixel strokes fall on whole pixels.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        break;
    case CaptionPart::maximize:
        cairo_rectangle(cr, static_cast<int>(cx) - 4.5, static_cast<int>(cy) - 4.5, 9, 9);
        cairo_stroke(cr);
        break;
    case CaptionPart::minimize:
        line(cr, static_cast<int>(cx) - 5, static_cast<int>(cy) + 0.5, static_cast<int>(cx) + 5,
             static_cast<int>(cy) + 0.5);
        break;
    case CaptionPart::icon:
        break;
    }
}

} // namespace

void paintStandardFrame(const Window& window, bool active, LRESULT pressed) {
    // Clipping to the window minus its client rectangle lets the frame fill the whole window
    // without touching the client area.
    HDC handle = createWindowDC(window.handle, true);
    DeviceContext* dc = findDC(handle);
    Region frame(0, 0, window.width(), window.height());
    frame.subtract(Region(window.client));
    dc->clip = frame;
    DWORD style = window.style;
    int f = outerFrame(style), w = window.width(), h = window.height();
    drawOn(*dc, [&](cairo_t* cr, const DrawTarget&) {
        rgb(cr, 255, 255, 255);
        box(cr, 0, 0, w, h);
        // One-pixel outline as Windows 10 draws around a window.
        if (active) rgb(cr, 24, 131, 215);
        else rgb(cr, 170, 170, 170);
        box(cr, 0, 0, w, 1);
        box(cr, 0, h - 1, w, h);
        box(cr, 0, 0, 1, h);
        box(cr, w - 1, 0, w, h);
        if (hasCaption(style)) {
            int textX = f + 6;
            // Dialog modal frames show no icon, and the title then starts 6 pixels inside the
            // frame.
            if ((style & WS_SYSMENU) && !(window.exStyle & WS_EX_DLGMODALFRAME)) {
                drawApplicationIcon(cr, f + 4, f + 4);
                textX = f + captionHeight + 4;
            }
            // Loaded once on first paint and reused for every window.
            static std::shared_ptr<FontData> font = [] {
                FontSpec spec;
                spec.height = -12;
                spec.face = "Segoe UI";
                return loadFont(spec);
            }();
            if (active) rgb(cr, 0, 0, 0);
            else rgb(cr, 153, 153, 153);
            // Centres the text's ascent and descent in the caption: frame 8, ascent 13 and descent
            // 3 give a baseline of 8 + 33 / 2 = 24.
            int baseline = f + (captionHeight + font->ascent - font->descent) / 2;
            RECT minimize = captionPartRect(window, CaptionPart::minimize);
            RECT close = captionPartRect(window, CaptionPart::close);
            // The title is clipped at the leftmost caption button present, or at the inner frame
            // edge when there is none, so it never runs under the buttons.
            int textRight = minimize.right > minimize.left ? minimize.left : (close.right > close.left ? close.left : w - f);
            cairo_save(cr);
            cairo_rectangle(cr, textX, f, std::max(0, textRight - textX), captionHeight);
            cairo_clip(cr);
            drawText(cr, *font, textX, baseline, cp1252ToUtf8(window.text.c_str()));
            cairo_restore(cr);
            drawCaptionButton(cr, minimize, CaptionPart::minimize, pressed == HTMINBUTTON, active);
            drawCaptionButton(cr, captionPartRect(window, CaptionPart::maximize), CaptionPart::maximize,
                              pressed == HTMAXBUTTON, active);
            drawCaptionButton(cr, close, CaptionPart::close, pressed == HTCLOSE, active);
        }
        if (window.exStyle & WS_EX_CLIENTEDGE) {
            // Sunken edge: dark above and left, light below and right.
            int l = window.client.left - 2, t = window.client.top - 2, r = window.client.right + 2,
                b = window.client.bottom + 2;
            rgb(cr, 160, 160, 160);
            box(cr, l, t, r, t + 1);
            box(cr, l, t, l + 1, b);
            rgb(cr, 255, 255, 255);
            box(cr, l, b - 1, r, b);
            box(cr, r - 1, t, r, b);
            rgb(cr, 105, 105, 105);
            box(cr, l + 1, t + 1, r - 1, t + 2);
            box(cr, l + 1, t + 1, l + 2, b - 1);
            rgb(cr, 227, 227, 227);
            box(cr, l + 1, b - 2, r - 1, b - 1);
            box(cr, r - 2, t + 1, r - 1, b - 1);
        }
    });
    releaseContext(handle);
}

} // namespace win32::detail
