#pragma once

#include "Picture.h"
#include "Text.h"

#include "graphics/FontTables.h"

#include <string>
#include <vector>

namespace picturegen {

// How the glyphs of one font sheet are drawn into their boxes.
struct GlyphStyle {
    Face face;
    double size;         // font size in pixels
    double baseline;     // baseline below the top of every box, in pixels
    double outline;      // outline width in pixels (0: none)
    Colour top;          // fill at cap height
    Colour bottom;       // fill at the baseline
    Colour outlineColour;
    // Instead of a stroked outline: a dark ring this many pixels wide all round the fill, inside
    // the box, so small text reads on any background (the ring takes the place of the spacing).
    int ring = 0;
    double embolden = 0;  // the fill's outline also painted this wide, for heavier letters
};

// The praise font, "data\gfx\fonte2.tga".
GlyphStyle PraiseFontStyle();
inline constexpr int praiseSheetWidth = 128;
inline constexpr int praiseSheetHeight = 128;

// Lays out the praise font: the five fixed rows where the game expects them, every other glyph
// packed into rows around them, each box as wide as its ink plus a pixel, advance = box width.
// Ends with the closing record (character 0).
std::vector<KFontChar> LayOutPraiseFont();
// The layout as C++ rows for FontTables.cpp.
std::string Fonte2TableSource();

// Draws every glyph of a table into its box: baseline at box top + style.baseline, centred
// across the box less one pixel of spacing, squeezed where the ink would not fit, and clipped
// to the box so no glyph ever bleeds into a neighbour. The blank is left empty.
void DrawGlyphs(Picture& picture, const KFontChar* table, const GlyphStyle& style);

// Draws text the way the game's bitmap font does: each glyph's box copied from the sheet to the
// pen position, tinted, then the pen moves by the advance plus spacing; unknown characters are
// skipped. Returns the pen position after the text.
int BlitText(Picture& target, const RgbaImage& sheet, const KFontChar* table,
             const std::string& text, int x, int y, int spacing, const Colour& tint);

}  // namespace picturegen
