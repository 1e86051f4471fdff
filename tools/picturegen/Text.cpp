/*
 * Loads the fonts through FreeType and draws styled text as cairo paths. LoadFonts fills a store
 * shared by the whole process, and it has to run before text is measured or drawn, because
 * SelectFont takes its faces from there. DrawText measures the text to align it, then paints
 * shadow, outline and fill in that order, so each layer covers the one before.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <stdexcept>

namespace picturegen {

namespace {

constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";
// The order must match the Face enum, whose values index this array and the loaded faces.
constexpr std::array<const char*, 6> fontFiles = {
    "DejaVuSans.ttf",           "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSans-BoldOblique.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-BoldItalic.ttf"};

// Faces live until the process ends: cairo keeps its own references in its font caches.
struct FontStore {
    FT_Library library = nullptr;
    std::array<cairo_font_face_t*, fontFiles.size()> faces{};
};

FontStore& Store()
{
    static FontStore store;
    return store;
}

void SelectFont(cairo_t* cr, const TextStyle& style)
{
    cairo_set_font_face(cr, FontFace(style.face));
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting and metric rounding off, letter shapes and advances are not snapped to whole
    // pixels.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Lays the text out as a path, glyph by glyph, with the extra letter spacing.
void TextPath(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y)
{
    if (style.letterSpacing == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    double pen = x;
    // This steps through bytes and hands each to cairo as a string of its own, so text with letter
    // spacing must be ASCII.
    for (char c : text) {
        const char one[2] = {c, 0};
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, one);
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        pen += e.x_advance + style.letterSpacing;
    }
}

}  // namespace

void LoadFonts()
{
    FontStore& store = Store();
    // A library handle that is already set marks the store as started, so a repeated call does
    // nothing.
    if (store.library != nullptr) {
        return;
    }
    if (FT_Init_FreeType(&store.library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    for (size_t i = 0; i < fontFiles.size(); ++i) {
        const std::string path = std::string(fontFolder) + fontFiles[i];
        FT_Face face = nullptr;
        if (FT_New_Face(store.library, path.c_str(), 0, &face) != 0) {
            throw std::runtime_error("missing font " + path + " (fonts-dejavu-core)");
        }
        // cairo does not take ownership of the FT_Face, which must stay open as long as the cairo
        // face is in use.
        store.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
}

// Returns null until LoadFonts has filled the store. The caller gets no reference of its own and
// must not destroy the face.
cairo_font_face_t* FontFace(Face face)
{
    return Store().faces[static_cast<size_t>(face)];
}

double TextWidth(cairo_t* cr, const TextStyle& style, const std::string& text)
{
    cairo_save(cr);
    SelectFont(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // Spacing is counted after the last letter too, just as TextPath advances its pen: five
    // letters with spacing 2 add 10.
    return e.x_advance + style.letterSpacing * static_cast<double>(text.size());
}

void DrawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y,
              Align align)
{
    const double width = TextWidth(cr, style, text);
    if (align == Align::centre) {
        x -= width / 2;
    } else if (align == Align::right) {
        x -= width;
    }
    cairo_save(cr);
    SelectFont(cr, style);
    cairo_new_path(cr);
    if (style.shadow.a > 0) {
        TextPath(cr, style, text, x + style.shadowX, y + style.shadowY);
        SetSource(cr, style.shadow);
        if (style.outlineWidth > 0) {
            // A stroke is centred on the letter edge, so half of it falls inside. Doubling the
            // width leaves outlineWidth visible outside, and the shadow grows to match.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    // The shadow's cairo_fill cleared the path, so the letters are laid out again at the unshifted
    // position.
    TextPath(cr, style, text, x, y);
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        SetSource(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient covers roughly the height of a capital: size 20 with the baseline at 100 runs
    // from 85 to 100. Parts below the baseline keep the bottom colour.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - style.size * 0.75, 0, y);
    cairo_pattern_add_color_stop_rgba(fill, 0, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b,
                                      style.bottom.a);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

}  // namespace picturegen
