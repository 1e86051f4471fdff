/*
 * Draws three font sheets, writes each one as a Targa and adds a review page for it. Every sheet
 * starts as an empty picture that DrawGlyphs fills from a character table and a style. After
 * saving, ReviewFont sets sample lines with BlitText from the same picture and table, so a wrong
 * box or advance shows up in the text. The sheet sizes given here have to hold all boxes of their
 * tables.
 */
#include "Art.h"
#include "FontLayout.h"
#include "Palette.h"

#include <string>

namespace picturegen {

namespace {

const char* const samples[] = {
    "The quick brown fox jumps over the lazy dog.",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    "0123456789  $ ! / - * & @ ; < > + , .",
    "Level 12 - Into the Volcano   -47200-",
};

// A page showing the sheet and the font's table set as text, once on the game's dark field
// and once on the white menu page.
void ReviewFont(Output& out, const std::string& name, Picture& sheet, const KFontChar* table,
                const std::vector<std::string>& lines, int lineHeight, const Colour& tint)
{
    const int width = 760;
    // For the 128-pixel main sheet and four 16-pixel lines this gives 256 + 40 + 128 = 424; the
    // last line's slot ends at 422.
    const int height = sheet.Height() * 2 + 40 + static_cast<int>(lines.size()) * lineHeight * 2;
    Picture page(width, height);
    cairo_t* cr = page.Cr();
    SetSource(cr, palette::night);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    // The offset is doubled by the scale, so the sheet lands at 20, 20 and the text starts 10
    // pixels below it.
    cairo_set_source_surface(cr, sheet.Surface(), 10, 10);
    // The filter belongs to the source pattern, so it is set after the source; it keeps every
    // sheet pixel a crisp 2 by 2 block.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    const RgbaImage image = sheet.ToRgba();
    int y = sheet.Height() * 2 + 30;
    for (const std::string& line : lines) {
        BlitText(page, image, table, line, 20, y, 0, tint);
        y += lineHeight;
    }
    SetSource(cr, palette::paper);
    cairo_rectangle(cr, 0, y, width, height - y);
    cairo_fill(cr);
    y += 8;
    for (const std::string& line : lines) {
        BlitText(page, image, table, line, 20, y, 1, palette::slate);
        y += lineHeight;
    }
    out.ReviewPage("fonts", name, page);
}

}  // namespace

void MakeMainFont(Output& out)
{
    Picture sheet(256, 128);
    // Bold letters with a dark ring: the score, the titles and "Paused" read over any scene.
    GlyphStyle style{Face::sansCondensedBold, 10.4, 8.0, 0.0, palette::white,
                     palette::white.Mix(palette::gold, 0.2), palette::ink};
    style.ring = 1;
    style.embolden = 0.55;
    DrawGlyphs(sheet, TrebuchetCharTable, style);
    out.Tga("data\\gfx\\trebuchet.tga", sheet, "fonts");
    ReviewFont(out, "trebuchet", sheet, TrebuchetCharTable,
               {samples[0], samples[1], samples[2], samples[3]}, 16, palette::white);
}

void MakeRouteFont(Output& out)
{
    Picture sheet(128, 32);
    const GlyphStyle style{Face::sansCondensedBold, 26.5, 19.0, 1.3, palette::lavaHot,
                           palette::orange, palette::ink};
    DrawGlyphs(sheet, RouteDigitsCharTable, style);
    out.Tga("data\\gfx\\rotw.tga", sheet, "fonts");
    ReviewFont(out, "rotw", sheet, RouteDigitsCharTable, {"0123456789", "1200  47200  981"}, 26,
               palette::white);
}

void MakePraiseFont(Output& out)
{
    Picture sheet(praiseSheetWidth, praiseSheetHeight);
    // The boxes come from the compiled table, not from LayOutPraiseFont, so a changed layout shows
    // here only once its rows are in that table.
    DrawGlyphs(sheet, Fonte2CharTable, PraiseFontStyle());
    out.Tga("data\\gfx\\fonte2.tga", sheet, "fonts");
    ReviewFont(out, "fonte2", sheet, Fonte2CharTable,
               {"Cool! Yeah! Awesome! WOW! WooWooOO! Great!",
                "Good Job! Perfect! Brilliant! Well done!", "Fantastic! Super!",
                "The quick brown fox jumps over the lazy dog.", "0123456789 / @ . ? !"},
               16, palette::white);
}

}  // namespace picturegen
