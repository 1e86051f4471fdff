/*
 * Tests text layout without looking at pixels: a font made from a generated sheet and a character
 * table draws through the headless renderer, and the recorded quads show where each glyph landed.
 * The left edges give the pen positions, which are compared with the advances in the table plus
 * the spacing.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PictureWriter.h"
#include "graphics/KFont.h"

namespace {

using platform::TopLeft;
using platform::headless::DrawRecord;

class FontTest : public EngineFixture {
protected:
    // The sheet must be on disk before the font is constructed from its path.
    FontTest()
    {
        UseScreen();
        const std::string path = ::testing::TempDir() + "font_sheet.tga";
        WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(256, 128, false), true);
        font = std::make_unique<KFont>(path.c_str(), TrebuchetCharTable);
    }

    // Gives one left edge for each quad since the draws were last cleared, in drawing order. A
    // test that draws several texts therefore calls ClearDraws between them.
    std::vector<float> DrawnLefts() const
    {
        std::vector<float> lefts;
        for (const DrawRecord& draw : Draws())
            lefts.push_back(draw.corners[TopLeft].x);
        return lefts;
    }

    // Being a member of the derived class, the font is destroyed before the headless platform in
    // the base.
    std::unique_ptr<KFont> font;
};

TEST_F(FontTest, FindsTheFirstRecordOfACharacter)
{
    EXPECT_EQ(font->FindChar('A'), 0);
    EXPECT_EQ(font->FindChar('b'), 26);
    EXPECT_EQ(font->FindChar(' '), font->FindChar(' '));
    EXPECT_EQ(TrebuchetCharTable[font->FindChar(' ')].advance, 10);
    // Characters without a record give -1. The failure text prints the code, as a newline or a
    // null would not be readable.
    for (char missing : {':', '?', '\'', '\n', '\0'})
        EXPECT_EQ(font->FindChar(missing), -1) << int(missing);
}

// A advances 8, so B starts at 100 + 8 + 1 = 109. The width counts the spacing after the last
// glyph as well: 8 + 1 + 6 + 1 = 16.
TEST_F(FontTest, StringAdvancesByAdvancePlusSpacing)
{
    font->DrawString("AB", 100, 50, 1);
    EXPECT_EQ(DrawnLefts(), (std::vector<float>{100, 109}));
    EXPECT_EQ(font->GetStringWidth("AB", 1), 16);
    // A glyph's source rectangle is its inclusive box.
    const DrawRecord& a = Draws()[0];
    EXPECT_FLOAT_EQ(a.corners[platform::BottomRight].x - a.corners[TopLeft].x, 8);
    EXPECT_FLOAT_EQ(a.corners[TopLeft].y - a.corners[platform::BottomRight].y, 9);
    EXPECT_TRUE(a.blend.enabled);
}

// A character without a record adds neither advance nor spacing, so three of them at spacing 3
// measure 0, not 9. Empty and null text give -1 instead, which keeps them apart from text with
// nothing to draw.
TEST_F(FontTest, MissingCharactersAreSkippedWithoutMovingThePen)
{
    font->DrawString("A:B", 100, 50, 1);
    EXPECT_EQ(DrawnLefts(), (std::vector<float>{100, 109}));
    EXPECT_EQ(font->GetStringWidth("A:B", 1), 16);
    EXPECT_EQ(font->GetStringWidth("?:'", 3), 0);
    EXPECT_EQ(font->GetStringWidth("", 1), -1);
    EXPECT_EQ(font->GetStringWidth(nullptr, 1), -1);
}

TEST_F(FontTest, CentringUsesTruncatingHalves)
{
    ASSERT_EQ(font->GetStringWidth("WWWWWWWW!!", 0), 102);  // W advances 12, ! advances 3
    font->DrawCentered("WWWWWWWW!!", 0, 200, 10, 0);
    EXPECT_EQ(DrawnLefts().front(), 49);  // (200 - 102) / 2
    headless.renderer.ClearDraws();
    ASSERT_EQ(font->GetStringWidth("WWWWWWWW.!", 0), 101);
    font->DrawCentered("WWWWWWWW.!", 0, 200, 10, 0);
    EXPECT_EQ(DrawnLefts().front(), 49);  // (200 - 101) / 2 truncated
    headless.renderer.ClearDraws();
    // The only case that tells truncating from rounding down: -301 / 2 is -150 toward zero, while
    // rounding down would give -151 and a left edge of 149.
    font->DrawCentered("WWWWWWWW.!", 300, 100, 10, 0);
    EXPECT_EQ(DrawnLefts().front(), 150);  // 300 + (100 - 300 - 101) / 2, toward zero
    headless.renderer.ClearDraws();
    font->DrawCentered("?:", 0, 200, 10, 0);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(FontTest, NumbersDrawTheirSignAndDigits)
{
    font->DrawNumber(-25, 10, 10, 0);
    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_EQ(DrawnLefts(), (std::vector<float>{10, 15, 22}));  // '-' advances 5, '2' advances 7
}

TEST_F(FontTest, TextTakesTheCurrentColour)
{
    KGraphic::SetColor(1, 0, 0, 0.5f);
    font->DrawString("A", 0, 0, 0);
    EXPECT_EQ(Draws().back().color, (platform::Color{1, 0, 0, 0.5f}));
}

// Layout comes from the table alone: '1' advances 6, so '0' starts at 6 + 2 = 8. Quads are still
// recorded, and no dialog reports the absent picture.
TEST_F(FontTest, AMissingFontPictureStillSpacesTheText)
{
    KFont missing((::testing::TempDir() + "no_font.tga").c_str(), RouteDigitsCharTable);
    missing.DrawString("10", 0, 0, 2);
    EXPECT_EQ(DrawnLefts(), (std::vector<float>{0, 8}));
    EXPECT_EQ(missing.GetStringWidth("10", 2), 6 + 2 + 10 + 2);
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

// With no table the width is -1, not the 0 that unknown characters give, and drawing does nothing.
TEST_F(FontTest, WithoutATableNothingIsFound)
{
    KFont bare((::testing::TempDir() + "no_font.tga").c_str(), nullptr);
    EXPECT_EQ(bare.FindChar('A'), -1);
    EXPECT_EQ(bare.GetStringWidth("A", 0), -1);
    bare.DrawString("A", 0, 0, 0);
    bare.DrawCentered("A", 0, 100, 0, 0);
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
