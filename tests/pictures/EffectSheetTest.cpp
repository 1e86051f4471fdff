// The effects sheet holds art in every rectangle the game cuts from it.

#include "DecodedPicture.h"

#include "world/EffectSheet.h"

#include <gtest/gtest.h>

namespace {

class EffectSheet : public testing::Test {
protected:
    static void SetUpTestSuite() { picture = DecodeGamePath("data\\gfx\\weapons.tga"); }
    static DecodedPicture picture;
};

DecodedPicture EffectSheet::picture;

TEST_F(EffectSheet, HasTheTableSize)
{
    EXPECT_EQ(picture.width, sheet::sheetWidth);
    EXPECT_EQ(picture.height, sheet::sheetHeight);
}

TEST_F(EffectSheet, EveryRectangleHoldsVisibleArt)
{
    for (const sheet::Entry& e : sheet::entries) {
        const sheet::Rect& r = e.rect;
        ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= picture.width &&
                    r.bottom <= picture.height && r.Width() > 0 && r.Height() > 0)
            << e.name;
        // What shows: added light on the additive blend, covered area on the normal one.
        double shown = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                shown += e.blend == sheet::Blend::additive ? Glow(picture, x, y)
                                                           : Pixel(picture, x, y)[3] / 255.0;
            }
        }
        EXPECT_GT(shown / (r.Width() * r.Height()), 0.08) << e.name << " is too faint";
    }
}

TEST_F(EffectSheet, NormalBlendedSpritesHaveSoftEdges)
{
    // Drawn with transparency, so their corners must be see-through.
    for (const sheet::Entry& e : sheet::entries) {
        if (e.blend != sheet::Blend::normal) {
            continue;
        }
        EXPECT_LT(Pixel(picture, e.rect.left, e.rect.top)[3], 64) << e.name;
        EXPECT_LT(Pixel(picture, e.rect.right - 1, e.rect.bottom - 1)[3], 64) << e.name;
    }
}

TEST_F(EffectSheet, RectanglesAreApartOrNested)
{
    // A sprite shared by two uses is one rectangle; a smaller one inside a larger one is drawn
    // to serve both. Where two others touch (the missile's and the orb's corners share a
    // pixel), the shared pixels stay dark so neither sprite shows a piece of the other.
    const auto& entries = sheet::entries;
    for (size_t i = 0; i < std::size(entries); ++i) {
        for (size_t j = i + 1; j < std::size(entries); ++j) {
            const sheet::Rect& a = entries[i].rect;
            const sheet::Rect& b = entries[j].rect;
            if (!a.Overlaps(b) || a.Contains(b) || b.Contains(a)) {
                continue;
            }
            for (int y = std::max(a.top, b.top); y < std::min(a.bottom, b.bottom); ++y) {
                for (int x = std::max(a.left, b.left); x < std::min(a.right, b.right); ++x) {
                    EXPECT_LT(Glow(picture, x, y), 0.05)
                        << entries[i].name << " and " << entries[j].name << " share " << x << "," << y;
                }
            }
        }
    }
}

TEST(EffectSheetTable, NamesAreUnique)
{
    const auto& entries = sheet::entries;
    for (size_t i = 0; i < std::size(entries); ++i) {
        for (size_t j = i + 1; j < std::size(entries); ++j) {
            EXPECT_STRNE(entries[i].name, entries[j].name);
        }
    }
}

TEST(EffectSheetTable, LaserSegmentTilesDownTheRay)
{
    // The ray repeats the segment every 51 pixels: its first and last rows must match.
    const DecodedPicture picture = DecodeGamePath("data\\gfx\\weapons.tga");
    const sheet::Rect& r = sheet::laserSegment;
    for (int x = r.left; x < r.right; ++x) {
        const uint8_t* top = Pixel(picture, x, r.top);
        const uint8_t* bottom = Pixel(picture, x, r.bottom - 1);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(top[c], bottom[c], 2) << "column " << x;
        }
    }
}

}  // namespace
