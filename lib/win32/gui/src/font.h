#pragma once
// Fonts by face name through fontconfig, measured and drawn with cairo. The
// cairo options are fixed (grey antialiasing, integer advances) so that text
// measures and looks the same on every machine.
#include <memory>
#include <string>

#include <cairo.h>

#include <win32/base.h>

namespace win32::detail {

struct FontSpec {
    int height = 0;        // < 0: em height in pixels; > 0: cell height; 0: default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    DWORD pitchAndFamily = 0;
    std::string face;
};

struct FontData {
    cairo_scaled_font_t* scaled = nullptr;
    int ascent = 0;
    int descent = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    std::string family;    // the family fontconfig chose
    ~FontData();
};

// The face for a spec; fonts of equal spec share their data.
std::shared_ptr<FontData> loadFont(const FontSpec& spec);

// Sum of the advances of UTF-8 text, in whole pixels.
int textAdvance(const FontData& font, const std::string& utf8);

// Draws UTF-8 text with its baseline at (x, baseline) in the current source colour.
void drawText(cairo_t* cr, const FontData& font, int x, int baseline, const std::string& utf8);

} // namespace win32::detail
