#pragma once

#include "Picture.h"

#include <cairo.h>

#include <string>

namespace picturegen {

// The DejaVu faces the pictures use, loaded once through FreeType before any drawing starts.
enum class Face { sans, sansBold, sansCondensedBold, sansBoldOblique, serifBold, serifBoldItalic };

// Loads every face; throws std::runtime_error when a font file is missing.
void LoadFonts();
cairo_font_face_t* FontFace(Face face);

enum class Align { left, centre, right };

struct TextStyle {
    Face face = Face::sansBold;
    double size = 20;
    Colour top = {1, 1, 1, 1};      // fill at the top of the letters
    Colour bottom = {1, 1, 1, 1};   // fill at the baseline
    Colour outline = {0, 0, 0, 0};  // alpha 0: no outline
    double outlineWidth = 0;
    Colour shadow = {0, 0, 0, 0};   // alpha 0: no shadow
    double shadowX = 0;
    double shadowY = 0;
    double letterSpacing = 0;
};

double TextWidth(cairo_t* cr, const TextStyle& style, const std::string& text);
// Draws text with its baseline at y; x is the left edge, the centre or the right edge.
void DrawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y,
              Align align = Align::left);

}  // namespace picturegen
