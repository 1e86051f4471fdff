// The three font sheets carry a glyph in every box of their tables, and text set with the
// tables reads left to right with the tables' advances.

#include "DecodedPicture.h"
#include "FontLayout.h"
#include "Text.h"

#include "graphics/FontTables.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>

namespace {

// "data\gfx\bonus\shield.tga" -> "bonus_shield_tga", for readable test names.
std::string PathName(const std::string& gamePath)
{
    // Drops the leading folder. Test names may hold only letters, digits and underscores, so the
    // loop below replaces the rest.
    std::string name = gamePath.substr(gamePath.find('\\') + 1);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// A sheet with the table that cuts it. The table ends at a record whose character is 0, and the
// sample may use only characters of its table, or the advance test stops.
struct Font {
    const char* gamePath;
    const KFontChar* table;
    const char* sample;
};

const Font fonts[] = {
    {"data\\gfx\\trebuchet.tga", TrebuchetCharTable,
     "The quick brown fox jumps over the lazy dog! -47200- $ & @ ; < > + , . / *"},
    {"data\\gfx\\rotw.tga", RouteDigitsCharTable, "0123456789"},
    {"data\\gfx\\fonte2.tga", Fonte2CharTable, "WooWooOO! Good Job! Well done? 0123456789 / @ ."},
};

class FontSheet : public testing::TestWithParam<Font> {};

// Box corners are inclusive: the loops run to x2 and y2 themselves, so both must be strictly less
// than the sheet's size.
TEST_P(FontSheet, EveryGlyphBoxHoldsInkAndTheBlankNone)
{
    const Font& f = GetParam();
    const DecodedPicture p = DecodeGamePath(f.gamePath);
    ASSERT_GT(p.width, 0);
    for (const KFontChar* g = f.table; g->character != 0; ++g) {
        ASSERT_TRUE(g->x1 >= 0 && g->y1 >= 0 && g->x2 < p.width && g->y2 < p.height)
            << "box of '" << g->character << "' lies outside the sheet";
        // Ink is the sum of alphas in units of one opaque pixel, so three pixels at half alpha
        // make about 1.5.
        double ink = 0;
        for (int y = g->y1; y <= g->y2; ++y) {
            for (int x = g->x1; x <= g->x2; ++x) {
                ink += Pixel(p, x, y)[3] / 255.0;
            }
        }
        if (g->character == ' ') {
            // An exact comparison works here, because a sum of zero alphas is exactly 0 and one
            // faint pixel already makes it larger.
            EXPECT_EQ(ink, 0) << f.gamePath << ": the blank must draw nothing";
        } else {
            EXPECT_GT(ink, 1.5) << f.gamePath << ": no ink for '" << g->character << "'";
        }
    }
}

TEST_P(FontSheet, GlyphBoxesDoNotOverlap)
{
    const Font& f = GetParam();
    for (const KFontChar* a = f.table; a->character != 0; ++a) {
        for (const KFontChar* b = a + 1; b->character != 0; ++b) {
            // Inclusive corners make a shared column or row an overlap: boxes ending at x 7 and
            // starting at x 7 collide, while a start at x 8 is clear.
            const bool overlap = a->x1 <= b->x2 && b->x1 <= a->x2 && a->y1 <= b->y2 && b->y1 <= a->y2;
            EXPECT_FALSE(overlap) << "'" << a->character << "' and '" << b->character << "'";
        }
    }
}

// Sets the sample the way the game's font does and checks that every glyph's ink lands in its
// own place along the line, one after the other.
TEST_P(FontSheet, TextReadsLeftToRightWithTheAdvances)
{
    const Font& f = GetParam();
    const DecodedPicture p = DecodeGamePath(f.gamePath);
    picturegen::RgbaImage sheet{p.width, p.height, p.rgba};
    picturegen::Picture line(1400, 40);
    const int end = picturegen::BlitText(line, sheet, f.table, f.sample, 10, 5, 0, {1, 1, 1, 1});
    const picturegen::RgbaImage drawn = line.ToRgba();
    // Counts the pixels with alpha above 96 in columns from up to, but not including, to; the
    // faint fringe of a glyph does not count.
    auto inkInColumns = [&](int from, int to) {
        int n = 0;
        for (int x = std::max(from, 0); x < to; ++x) {
            for (int y = 0; y < drawn.height; ++y) {
                n += drawn.At(x, y)[3] > 96;
            }
        }
        return n;
    };
    // Walks the sample again with its own pen, independently of BlitText. In the Fonte2CharTable
    // sample the first W has box columns 43 to 57 and advance 15, so its ink is sought in columns
    // 10 to 24 and the next glyph starts at 25.
    int pen = 10;
    for (const char* c = f.sample; *c != 0; ++c) {
        const KFontChar* g = f.table;
        while (g->character != 0 && g->character != *c) {
            ++g;
        }
        ASSERT_NE(g->character, 0) << "'" << *c << "' is missing from the table";
        if (*c != ' ') {
            EXPECT_GT(inkInColumns(pen, pen + g->x2 - g->x1 + 1), 0) << "'" << *c << "' at " << pen;
        }
        pen += g->advance;
    }
    // BlitText must return the pen position after the last advance, the same sum as computed here.
    EXPECT_EQ(end, pen);
    EXPECT_EQ(inkInColumns(0, 10), 0);
    // One column past the end is left unchecked; beyond it nothing may be drawn.
    EXPECT_EQ(inkInColumns(end + 1, drawn.width), 0);
}

INSTANTIATE_TEST_SUITE_P(Set, FontSheet, testing::ValuesIn(fonts),
                         [](const testing::TestParamInfo<Font>& info) {
                             return PathName(info.param.gamePath);
                         });

TEST(PraiseFontTable, KeepsTheFixedRowsAndTheCharacterOrder)
{
    const char order[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/@.?!";
    int count = 0;
    for (const KFontChar* g = Fonte2CharTable; g->character != 0; ++g, ++count) {
        // Stops before order is read past its 68 characters if the table has grown.
        ASSERT_LT(count, 68);
        EXPECT_EQ(g->character, order[count]);
        // For the blank, rows 0 to 2 would make a height of 3, while its record says 2.
        if (g->character != ' ') {  // the blank's height is a given value, not its box's
            EXPECT_EQ(g->height, g->y2 - g->y1 + 1) << g->character;
        }
    }
    EXPECT_EQ(count, 68);
    // Sample records pinned by value, so a shift in the layout shows up even where order and
    // heights still agree. For W, rows 41 to 51 give the height 11.
    const KFontChar fixed[] = {{' ', 0, 0, 7, 2, 7, 2}, {'A', 6, 8, 14, 17, 9, 10},
                               {'W', 43, 41, 57, 51, 15, 11}, {'g', 68, 59, 74, 71, 7, 13},
                               {'!', 68, 109, 71, 118, 4, 10}};
    for (const KFontChar& want : fixed) {
        const KFontChar* g = Fonte2CharTable;
        while (g->character != want.character) {
            ++g;
        }
        EXPECT_EQ(g->x1, want.x1);
        EXPECT_EQ(g->y1, want.y1);
        EXPECT_EQ(g->x2, want.x2);
        EXPECT_EQ(g->y2, want.y2);
        EXPECT_EQ(g->advance, want.advance);
        EXPECT_EQ(g->height, want.height);
    }
}

TEST(PraiseFontTable, MatchesTheGeneratorsLayout)
{
    // The table in the shared source is the layout the generator computes from the glyphs;
    // regenerate it with "picturegen --fonte2-table" when the font's style changes.
    picturegen::LoadFonts();
    const std::vector<KFontChar> layout = picturegen::LayOutPraiseFont();
    size_t i = 0;
    // No end condition in the loop header: the closing record with character 0 is compared too
    // before the break.
    for (const KFontChar* g = Fonte2CharTable;; ++g, ++i) {
        ASSERT_LT(i, layout.size());
        const KFontChar& l = layout[i];
        EXPECT_TRUE(g->character == l.character && g->x1 == l.x1 && g->y1 == l.y1 &&
                    g->x2 == l.x2 && g->y2 == l.y2 && g->advance == l.advance &&
                    g->height == l.height)
            << "record " << i << " ('" << g->character << "') differs from the layout";
        if (g->character == 0) {
            break;
        }
    }
    // After the break i is the index of the closing record, so i + 1 counts all records: 68
    // characters and the end mark make 69. A longer layout fails here, a shorter one at the bounds
    // check inside the loop.
    EXPECT_EQ(i + 1, layout.size());
}

}  // namespace
