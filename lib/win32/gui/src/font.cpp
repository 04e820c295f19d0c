/*
 * Turns a font spec into a cairo scaled font chosen by fontconfig, and measures and draws UTF-8
 * text with it. loadFont builds a fontconfig pattern from the spec: it substitutes free faces for
 * Windows names and adds a generic family fallback. It then strips the machine's rendering
 * preferences from the match and converts a positive cell height into an em size. Results are
 * cached by spec in weak pointers, so live fonts of equal spec share one FontData. textAdvance and
 * drawText round each glyph advance to whole pixels the same way, so drawn text matches its
 * measured width.
 */
#include "font.h"

#include <cmath>
#include <map>
#include <mutex>
#include <strings.h>
#include <tuple>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace win32::detail {

namespace {

// Faces a Windows program names, served by metric-compatible free fonts.
const char* substituteFace(const std::string& face) {
    // Names are compared case-insensitively; a name not in the table passes through unchanged.
    static const struct { const char* windows; const char* free; } table[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& entry : table)
        if (strcasecmp(face.c_str(), entry.windows) == 0) return entry.free;
    // The returned pointer points into face's own storage, so it stays valid only while that
    // string lives unchanged.
    return face.c_str();
}

const char* genericFamily(DWORD pitchAndFamily) {
    // Only the family bits in the upper nibble count: 0x10 picks serif, 0x30 picks monospace, and
    // anything else falls back to sans-serif.
    switch (pitchAndFamily & 0xF0) {
    case 1 << 4: return "serif";
    case 3 << 4: return "monospace";
    default: return "sans-serif";
    }
}

// The caller owns the returned options and must destroy them.
cairo_font_options_t* fixedOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    return options;
}

FcPattern* matchPattern(const FontSpec& spec, double pixelSize) {
    FcPattern* pattern = FcPatternCreate();
    // The named face is added before the generic family, so fontconfig prefers it and falls back
    // to the generic one.
    if (!spec.face.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(substituteFace(spec.face)));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericFamily(spec.pitchAndFamily)));
    // Weight is reduced to two classes: 600 and above is bold, and everything else is regular.
    FcPatternAddInteger(pattern, FC_WEIGHT, spec.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    // The pattern is completed with configuration and default substitutions before FcFontMatch,
    // which expects a filled-in pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The query pattern is no longer needed once matched; the caller owns the returned match and
    // must destroy it.
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    // The machine's rendering preferences must not change what we draw.
    for (const char* property : {FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
                                 FC_EMBEDDED_BITMAP})
        FcPatternDel(match, property);
    return match;
}

// With hintMetrics false the metrics come out unrounded. The face reference is dropped after
// creation because the scaled font holds its own.
cairo_scaled_font_t* makeScaled(FcPattern* match, double pixelSize, bool hintMetrics = true) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    cairo_matrix_t fontMatrix, identity;
    // The font matrix scales the unit em to pixelSize, and the identity CTM gives metrics in
    // device pixels.
    cairo_matrix_init_scale(&fontMatrix, pixelSize, pixelSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = fixedOptions();
    if (!hintMetrics) cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return scaled;
}

} // namespace

FontData::~FontData() {
    if (scaled) cairo_scaled_font_destroy(scaled);
}

std::shared_ptr<FontData> loadFont(const FontSpec& spec) {
    using Key = std::tuple<int, int, bool, bool, DWORD, std::string>;
    // Weak pointers let a font's data be freed once no holder keeps it, while a later load of the
    // same spec reuses it if it is still alive.
    static std::map<Key, std::weak_ptr<FontData>> cache;
    static std::once_flag fontconfigReady;
    // fontconfig is initialised once, on the first load.
    std::call_once(fontconfigReady, [] { FcInit(); });

    Key key{spec.height, spec.weight, spec.italic, spec.underline, spec.pitchAndFamily, spec.face};
    // operator[] inserts an empty entry for a new key; an expired entry locks to null and falls
    // through to a fresh load.
    if (auto found = cache[key].lock()) return found;

    // A negative height is an em size in pixels and zero means 16. A positive height is first
    // tried as the em size.
    double pixelSize = spec.height < 0 ? -spec.height : (spec.height == 0 ? 16 : spec.height);
    FcPattern* match = matchPattern(spec, pixelSize);
    auto data = std::make_shared<FontData>();
    // Without a match the FontData has no scaled font, so measuring returns 0 and drawing does
    // nothing.
    if (!match) return data;
    if (spec.height > 0) {
        // A positive height is the cell height (ascent + descent): find the em size for it.
        cairo_scaled_font_t* probe = makeScaled(match, pixelSize, false);
        cairo_font_extents_t e;
        cairo_scaled_font_extents(probe, &e);
        cairo_scaled_font_destroy(probe);
        // The em is scaled so the unhinted cell matches the request: height 20 whose 20-pixel em
        // gives ascent+descent 23 sets the em to 20*20/23, about 17.4.
        if (e.ascent + e.descent > 0) pixelSize = pixelSize * pixelSize / (e.ascent + e.descent);
    }
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
        data->family = reinterpret_cast<const char*>(family);
    data->scaled = makeScaled(match, pixelSize);

    // Ascent and descent as GDI gives them: the design values rounded, not rounded outwards.
    cairo_scaled_font_t* unhinted = makeScaled(match, pixelSize, false);
    cairo_font_extents_t e;
    cairo_scaled_font_extents(unhinted, &e);
    cairo_scaled_font_destroy(unhinted);
    // lround rounds to nearest, so an ascent of 14.4 becomes 14 rather than 15.
    data->ascent = static_cast<int>(std::lround(e.ascent));
    data->descent = static_cast<int>(std::lround(e.descent));
    data->maxWidth = static_cast<int>(std::lround(e.max_x_advance));
    // The match is destroyed only after the last scaled font has been built from it.
    FcPatternDestroy(match);
    // The average width is the advance of a single "x", in whole pixels.
    data->averageWidth = textAdvance(*data, "x");
    cache[key] = data;
    return data;
}

// Each glyph's advance is rounded before summing, so "ii" with advances of 3.4 each measures 6,
// not 7.
int textAdvance(const FontData& font, const std::string& utf8) {
    if (!font.scaled || utf8.empty()) return 0;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // Text that cairo cannot turn into glyphs measures 0.
    if (cairo_scaled_font_text_to_glyphs(font.scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return 0;
    long total = 0;
    for (int i = 0; i < count; ++i) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font.scaled, &glyphs[i], 1, &extents);
        total += std::lround(extents.x_advance);
    }
    cairo_glyph_free(glyphs);
    return static_cast<int>(total);
}

void drawText(cairo_t* cr, const FontData& font, int x, int baseline, const std::string& utf8) {
    if (!font.scaled || utf8.empty()) return;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font.scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    // Place each glyph at the whole-pixel pen position the measure uses.
    long pen = x;
    for (int i = 0; i < count; ++i) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font.scaled, &glyphs[i], 1, &extents);
        glyphs[i].x = static_cast<double>(pen);
        glyphs[i].y = baseline;
        pen += std::lround(extents.x_advance);
    }
    cairo_set_scaled_font(cr, font.scaled);
    // Glyphs are painted with the context's current source, which the caller sets.
    cairo_show_glyphs(cr, glyphs, count);
    cairo_glyph_free(glyphs);
}

} // namespace win32::detail
