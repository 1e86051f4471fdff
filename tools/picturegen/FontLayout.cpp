/*
 * Lays out the praise font's glyph table, renders glyphs into the boxes of such a table, and
 * copies text from a finished sheet. Layout measures each glyph's ink to size its box; drawing
 * measures the ink again and fits it into the box, so both must use the same style. Boxes have
 * inclusive corners, hence the many + 1 terms. Tables end with an entry whose character is 0, and
 * the loops that walk them through a pointer have no other stop.
 */
#include "FontLayout.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace picturegen {

namespace {

struct Ink {
    double x0, y0, x1, y1;  // ink box relative to the pen on the baseline
};

// Leaves the glyph's outline as the current path, with the pen at the origin of the current
// transform. Measuring and drawing both come through here, so the measured ink matches what is
// drawn. The text is a single byte, which cairo reads as UTF-8, so only ASCII characters work.
void GlyphPath(cairo_t* cr, const GlyphStyle& style, char c)
{
    cairo_set_font_face(cr, FontFace(style.face));
    cairo_set_font_size(cr, style.size);
    const char text[2] = {c, 0};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
}

Ink MeasureInk(const GlyphStyle& style, char c)
{
    // The tiny picture only supplies a context; path extents are not cut to the surface.
    Picture scratch(4, 4);
    cairo_t* cr = scratch.Cr();
    GlyphPath(cr, style, c);
    Ink ink{};
    cairo_path_extents(cr, &ink.x0, &ink.y0, &ink.x1, &ink.y1);
    // A stroke of width embolden reaches half that width beyond the path on each side.
    const double grow = (style.ring > 0 ? style.ring : style.outline / 2) + style.embolden / 2;
    return {ink.x0 - grow, ink.y0 - grow, ink.x1 + grow, ink.y1 + grow};
}

// The glyph's placement inside its box: scale about the pen and the pen position.
struct Fit {
    double scaleX, scaleY, penX, penY;
};

Fit FitGlyph(const KFontChar& g, const GlyphStyle& style, const Ink& ink)
{
    const double boxW = g.x2 - g.x1 + 1;
    const double boxTop = g.y1;
    const double boxBottom = g.y2 + 1;
    // Boxes at least 4 wide keep their last column empty as a gap, unless a ring needs the full
    // width.
    const double room = boxW >= 4 && style.ring == 0 ? boxW - 1 : boxW;
    const double inkW = std::max(ink.x1 - ink.x0, 0.5);
    // Ink is narrowed when too wide but never stretched; the 0.5 floor above avoids dividing by
    // zero for a blank glyph. For a box from x = 10 to 19 without a ring, room is 9; ink from -0.5
    // to 11.5 is scaled by 0.75 and the pen lands at 10.375, so the ink starts exactly at 10.
    const double scaleX = std::min(1.0, room / inkW);
    const double penX = g.x1 + (room - inkW * scaleX) / 2 - ink.x0 * scaleX;
    // On the common baseline when the ink fits there (half a pixel of antialiasing may be cut).
    const double base = boxTop + style.baseline;
    const bool topFits = base + ink.y0 >= boxTop - 0.5;
    const bool bottomFits = base + ink.y1 <= boxBottom + 0.5;
    if (topFits && bottomFits) {
        return {scaleX, 1.0, penX, base};
    }
    if (bottomFits && base > boxTop) {
        // Only the top sticks out here, so ink.y0 is below -0.5 and the division is sound. The
        // baseline stays put and the glyph is flattened onto it: with base 10 below the box top
        // and ink.y0 = -12, the scale is 10 / 12.
        return {scaleX, (base - boxTop) / -ink.y0, penX, base};
    }
    // Otherwise squeeze the ink into the box, its top on the box top.
    const double inkH = std::max(ink.y1 - ink.y0, 0.5);
    const double scaleY = std::min(1.0, (boxBottom - boxTop) / inkH);
    // This gives up the common baseline. Ink from -9 to 4 in a box 12 high is scaled by 12 / 13,
    // and the pen sits about 8.3 below the box top.
    return {scaleX, scaleY, penX, boxTop - ink.y0 * scaleY};
}

void FillGlyph(cairo_t* cr, const KFontChar& g, const GlyphStyle& style)
{
    const Ink ink = MeasureInk(style, g.character);
    const Fit fit = FitGlyph(g, style, ink);
    cairo_save(cr);
    // The clip is set before the transform, while coordinates are still sheet pixels, so nothing
    // spills into neighbouring boxes. A clip can only shrink, so the restore at the end is what
    // lets the next glyph draw.
    cairo_rectangle(cr, g.x1, g.y1, g.x2 - g.x1 + 1, g.y2 - g.y1 + 1);
    cairo_clip(cr);
    cairo_translate(cr, fit.penX, fit.penY);
    cairo_scale(cr, fit.scaleX, fit.scaleY);
    GlyphPath(cr, style, g.character);
    if (style.outline > 0 && style.ring == 0) {
        SetSource(cr, style.outlineColour);
        // Half of the doubled width falls inside the glyph and is covered by the fill that
        // follows.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from the baseline height down to the baseline in glyph space; cairo pads
    // gradients by default, so descenders keep the bottom colour.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, -style.baseline, 0, 0);
    cairo_pattern_add_color_stop_rgba(fill, 0, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b,
                                      style.bottom.a);
    cairo_set_source(cr, fill);
    if (style.embolden > 0) {
        cairo_set_line_width(cr, style.embolden);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

// The ring: every pixel of the box within the ring's width of the fill takes the outline colour
// as far as the fill covers its neighbourhood (diagonals a little less, for round corners), and
// the fill is laid over it.
void RingGlyph(Picture& picture, const KFontChar& g, const GlyphStyle& style)
{
    const int w = g.x2 - g.x1 + 1;
    const int h = g.y2 - g.y1 + 1;
    // A copy is needed because the last loop overwrites the same pixels. The alpha found in the
    // box counts as the glyph's coverage, so the box must have been blank before FillGlyph drew
    // into it.
    std::vector<Colour> fill(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            fill[y * w + x] = picture.Get(g.x1 + x, g.y1 + y);
        }
    }
    std::vector<double> cover(fill.size());
    for (int step = 0; step < style.ring; ++step) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The first step reads the fill's alpha, since cover is still all zero.
                double a = step == 0 ? fill[y * w + x].a : cover[y * w + x];
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const double weight = dx != 0 && dy != 0 ? 0.8 : 1.0;
                        const double near = step == 0 ? fill[ny * w + nx].a : cover[ny * w + nx];
                        a = std::max(a, near * weight);
                    }
                }
                cover[y * w + x] = a;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour f = fill[y * w + x];
            const Colour ring = style.outlineColour.WithAlpha(style.outlineColour.a * cover[y * w + x]);
            const double a = f.a + ring.a * (1 - f.a);
            // Source-over for colours not premultiplied by alpha: the fill's share of the result
            // is f.a / a. With fill alpha 0.6 over ring alpha 0.5, a is 0.8 and the share 0.75.
            // The test on a avoids dividing by zero where both are empty.
            const Colour c = a > 0 ? ring.Mix(f.WithAlpha(a), f.a / a).WithAlpha(a) : Colour{0, 0, 0, 0};
            picture.Set(g.x1 + x, g.y1 + y, c);
        }
    }
}

// The telling rows of the praise font: the game's code was written against these positions.
const KFontChar praiseFixed[] = {
    {' ', 0, 0, 7, 2, 7, 2},       {'A', 6, 8, 14, 17, 9, 10},   {'W', 43, 41, 57, 51, 15, 11},
    {'g', 68, 59, 74, 71, 7, 13},  {'!', 68, 109, 71, 118, 4, 10},
};
// RowOf needs an exact match, so the y1 of a fixed glyph that should move the layout cursor must
// appear here.
const int praiseRowTops[] = {8, 25, 41, 59, 76, 93, 109};
const char praiseOrder[] =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/@.?!";

const KFontChar* FixedPraiseGlyph(char c)
{
    for (const KFontChar& g : praiseFixed) {
        if (g.character == c) {
            return &g;
        }
    }
    return nullptr;
}

bool CollidesWithFixed(const KFontChar& box)
{
    for (const KFontChar& f : praiseFixed) {
        // Boxes that merely touch count as colliding, which keeps a blank pixel between them. 'A'
        // ends at x = 14, so in its row a box may start at 16 but not at 15.
        if (box.x1 <= f.x2 + 1 && f.x1 <= box.x2 + 1 && box.y1 <= f.y2 + 1 && f.y1 <= box.y2 + 1) {
            return true;
        }
    }
    return false;
}

int RowOf(int top)
{
    for (size_t r = 0; r < std::size(praiseRowTops); ++r) {
        if (praiseRowTops[r] == top) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

KFontChar SizedPraiseGlyph(char c, const GlyphStyle& style)
{
    const Ink ink = MeasureInk(style, c);
    // The extra column is the one FitGlyph leaves empty. An excess of up to 0.2 is squeezed
    // instead of widening the box: ink 7.1 wide gives 8 columns, ink 7.3 wide gives 9.
    const int width = static_cast<int>(std::ceil(ink.x1 - ink.x0 - 0.2)) + 1;
    // Ink reaching no more than 0.6 below the baseline adds no row; 2.7 adds three.
    const int below = std::max(0, static_cast<int>(std::ceil(ink.y1 - 0.6)));
    const int height = static_cast<int>(style.baseline) + below;
    return {c, 0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1),
            static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

}  // namespace

GlyphStyle PraiseFontStyle()
{
    // LayOutPraiseFont measures with these values, so changing them can change the box sizes and
    // positions in the table.
    return {Face::sansBold, 13.0, 10.0, 0.9, palette::lavaHot, palette::orange, palette::ink};
}

std::vector<KFontChar> LayOutPraiseFont()
{
    const GlyphStyle style = PraiseFontStyle();
    std::vector<KFontChar> table;
    int row = 0;
    int x = 1;
    for (const char* p = praiseOrder; *p != 0; ++p) {
        if (const KFontChar* fixed = FixedPraiseGlyph(*p)) {
            table.push_back(*fixed);
            const int fixedRow = RowOf(fixed->y1);
            // The cursor only moves forward. The space has no row (-1) and leaves it alone; 'A'
            // moves it from 1 to 16, where 'B' is tried next. A fixed glyph behind the cursor
            // changes nothing.
            if (fixedRow > row || (fixedRow == row && fixed->x2 + 2 > x)) {
                row = fixedRow;
                x = fixed->x2 + 2;
            }
            continue;
        }
        KFontChar g = SizedPraiseGlyph(*p, style);
        const int w = g.x2 + 1;
        const int h = g.y2 + 1;
        for (;;) {
            // Checked before praiseRowTops is indexed. It also ends the loop for a glyph too wide
            // for any row, which would otherwise wrap for ever.
            if (row >= static_cast<int>(std::size(praiseRowTops))) {
                throw std::runtime_error("the praise font does not fit its sheet");
            }
            if (x + w > praiseSheetWidth - 1) {
                ++row;
                x = 1;
                continue;
            }
            KFontChar box = g;
            box.x1 = static_cast<int16_t>(x);
            box.y1 = static_cast<int16_t>(praiseRowTops[row]);
            box.x2 = static_cast<int16_t>(x + w - 1);
            box.y2 = static_cast<int16_t>(praiseRowTops[row] + h - 1);
            if (CollidesWithFixed(box)) {
                // Steps right one pixel at a time until clear of the fixed glyph, or until the
                // width test wraps to the next row.
                ++x;
                continue;
            }
            table.push_back(box);
            x += w + 1;
            break;
        }
    }
    table.push_back({0, 0, 0, 0, 0, 0, 0});
    return table;
}

std::string Fonte2TableSource()
{
    std::string source = "const KFontChar Fonte2CharTable[] = {\n";
    for (const KFontChar& g : LayOutPraiseFont()) {
        char line[96];
        if (g.character == 0) {
            // The end marker is written as a number because a zero byte printed with %c would cut
            // the line short.
            std::snprintf(line, sizeof line, "    {0, 0, 0, 0, 0, 0, 0},\n");
        } else {
            const char* quote = g.character == '\'' || g.character == '\\' ? "\\" : "";
            std::snprintf(line, sizeof line, "    {'%s%c', %d, %d, %d, %d, %d, %d},\n", quote,
                          g.character, g.x1, g.y1, g.x2, g.y2, g.advance, g.height);
        }
        source += line;
    }
    return source + "};\n";
}

void DrawGlyphs(Picture& picture, const KFontChar* table, const GlyphStyle& style)
{
    for (const KFontChar* g = table; g->character != 0; ++g) {
        if (g->character == ' ') {
            continue;
        }
        FillGlyph(picture.Cr(), *g, style);
        if (style.ring > 0) {
            // Must follow FillGlyph for the same glyph, as it reads the filled pixels back.
            RingGlyph(picture, *g, style);
        }
    }
}

// Here x and y give the top left corner of the first glyph's box, not a baseline, and glyphs are
// aligned by their tops. Returns the x for the next glyph, including the spacing after the last
// one; empty text returns x unchanged.
int BlitText(Picture& target, const RgbaImage& sheet, const KFontChar* table,
             const std::string& text, int x, int y, int spacing, const Colour& tint)
{
    for (char c : text) {
        const KFontChar* g = table;
        while (g->character != 0 && g->character != c) {
            ++g;
        }
        if (g->character == 0) {
            // A character missing from the table takes up no space at all.
            continue;
        }
        for (int sy = g->y1; sy <= g->y2; ++sy) {
            for (int sx = g->x1; sx <= g->x2; ++sx) {
                const int tx = x + sx - g->x1;
                const int ty = y + sy - g->y1;
                // Pixels outside the target are skipped, but the glyph still advances x, so text
                // may start off the edge. Only the target is checked here; the table's boxes must
                // lie within the sheet.
                if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) {
                    continue;
                }
                const uint8_t* p = sheet.At(sx, sy);
                const double a = p[3] / 255.0 * tint.a;
                if (a <= 0) {
                    continue;
                }
                const Colour over{p[0] / 255.0 * tint.r, p[1] / 255.0 * tint.g,
                                  p[2] / 255.0 * tint.b, 1};
                const Colour under = target.Get(tx, ty);
                // Keeps the larger alpha, so an opaque target stays opaque; 0.5 over 0.4 gives
                // 0.5.
                target.Set(tx, ty, under.Mix(over, a).WithAlpha(std::max(under.a, a)));
            }
        }
        x += g->advance + spacing;
    }
    return x;
}

}  // namespace picturegen
