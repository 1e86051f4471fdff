/*
 * Checks how pictures, rectangles and lines become corner positions, texture coordinates, blend
 * factors and colours. The BlitGeometry tests call the geometry functions directly, while the
 * BlitTest ones draw through KGraphic and inspect the records kept by the headless renderer. The
 * current colour is state shared by the KGraphic calls, and several draws set it back to white, so
 * tests set it just before a draw and look at it again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "graphics/BlitGeometry.h"

namespace {

using platform::BlendFactor;
using platform::BottomLeft;
using platform::BottomRight;
using platform::Color;
using platform::TopLeft;
using platform::TopRight;
using platform::headless::DrawRecord;

// The current colour expected after an effect blit that draws, a rectangle or a line.
constexpr Color White{1, 1, 1, 1};

class BlitTest : public EngineFixture {
protected:
    BlitTest()
    {
        UseScreen();
        // A missing file gives an empty picture with a 4 x 4 texture: enough to blit.
        picture.LoadPicture((::testing::TempDir() + "no_such_file.tga").c_str(), true, true);
    }

    // Needs at least one recorded draw, since back() of an empty list is undefined.
    const DrawRecord& Last() const { return Draws().back(); }

    KGraphic picture;
};

struct FlipCase {
    bool flipX, flipY;
    float tl[2], bl[2], br[2], tr[2];  // source corners (x, y) in texels
};

TEST(BlitGeometry, CornerMappingWithEachFlip)
{
    // The source runs from (1, 2) to (3, 6). Flipping x exchanges 1 and 3 between the left and
    // right corners, flipping y exchanges 2 and 6 between top and bottom.
    const FlipCase cases[] = {
        {false, false, {1, 2}, {1, 6}, {3, 6}, {3, 2}},
        {true, false, {3, 2}, {3, 6}, {1, 6}, {1, 2}},
        {false, true, {1, 6}, {1, 2}, {3, 2}, {3, 6}},
        {true, true, {3, 6}, {3, 2}, {1, 2}, {1, 6}},
    };
    for (const FlipCase& c : cases) {
        QuadCorners corners{};
        // Rectangle textures are addressed in texels, so the 8 x 8 size must not show in the
        // results.
        MapSourceCorners({1, 2, 3, 6, c.flipX, c.flipY}, {platform::TextureTarget::Rectangle, 8, 8}, corners);
        // This order has to follow the corner indices: top left, bottom left, bottom right, top
        // right.
        const float* expected[4] = {c.tl, c.bl, c.br, c.tr};
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(corners[corner].u, expected[corner][0]) << c.flipX << c.flipY << " corner " << corner;
            EXPECT_EQ(corners[corner].v, expected[corner][1]) << c.flipX << c.flipY << " corner " << corner;
        }
    }
}

TEST(BlitGeometry, TwoDimensionalTexturesCountInFractions)
{
    QuadCorners corners{};
    // Each axis is divided by its own texture size: 32 / 128 and 16 / 64 are 0.25, 64 / 128 is 0.5
    // and 48 / 64 is 0.75.
    MapSourceCorners({32, 16, 64, 48, false, false}, {platform::TextureTarget::Texture2D, 128, 64}, corners);
    EXPECT_FLOAT_EQ(corners[TopLeft].u, 0.25f);
    EXPECT_FLOAT_EQ(corners[TopLeft].v, 0.25f);
    EXPECT_FLOAT_EQ(corners[BottomRight].u, 0.5f);
    EXPECT_FLOAT_EQ(corners[BottomRight].v, 0.75f);
}

TEST(BlitGeometry, PlacementFlipsYAndTruncatesTheSize)
{
    QuadCorners corners{};
    // The given y counts down from the top of a 600 high screen, the corners' y counts up: the top
    // edge is 600 - 50 = 550. The height 5.9 is cut to 5, which puts the bottom at 545.
    PlaceQuad({0, 0, 10.7f, 5.9f}, 100, 50, 600, corners);
    EXPECT_EQ(corners[TopLeft].x, 100);
    EXPECT_EQ(corners[TopLeft].y, 550);
    EXPECT_EQ(corners[BottomLeft].y, 545);
    EXPECT_EQ(corners[BottomRight].x, 110);  // 10.7 pixels draw 10
    EXPECT_EQ(corners[TopRight].x, 110);
    EXPECT_EQ(corners[TopRight].y, 550);
}

TEST(BlitGeometry, TurnsAndZoomsAboutTheCentre)
{
    QuadCorners corners{};
    PlaceTurnedQuad({0, 0, 20, 10}, 100, 100, 600, 0.0f, 2.0f, corners);
    // The centre is (110, 495); zoom 2 doubles the half-sizes 10 and 5.
    EXPECT_FLOAT_EQ(corners[TopLeft].x, 90);
    EXPECT_FLOAT_EQ(corners[TopLeft].y, 505);
    EXPECT_FLOAT_EQ(corners[BottomRight].x, 130);
    EXPECT_FLOAT_EQ(corners[BottomRight].y, 485);

    PlaceTurnedQuad({0, 0, 20, 10}, 100, 100, 600, 90.0f, 1.0f, corners);
    // A quarter turn counter-clockwise: the top-left corner goes to the bottom-left.
    EXPECT_NEAR(corners[TopLeft].x, 105, 1e-4);
    // The top-left corner's offset from the centre, (-10, 5), turns into (-5, -10), hence (105,
    // 485). The top-right one, (10, 5), turns into (-5, 10).
    EXPECT_NEAR(corners[TopLeft].y, 485, 1e-4);
    EXPECT_NEAR(corners[TopRight].x, 105, 1e-4);
    EXPECT_NEAR(corners[TopRight].y, 505, 1e-4);

    // Odd sizes: the corners sit on whole offsets about an unrounded centre.
    PlaceTurnedQuad({0, 0, 11, 7}, 0, 0, 600, 0.0f, 1.0f, corners);
    // The width 11 splits into 5 to the left and 6 to the right, the height 7 into 3 above and 4
    // below.
    EXPECT_NEAR(corners[TopLeft].x, 5.5 - 5, 1e-4);
    EXPECT_NEAR(corners[BottomRight].x, 5.5 + 6, 1e-4);
    EXPECT_NEAR(corners[TopLeft].y, 596.5 + 3, 1e-4);
    EXPECT_NEAR(corners[BottomRight].y, 596.5 - 4, 1e-4);
}

TEST_F(BlitTest, OpaqueAndAlphaBlitsUseTheCurrentColour)
{
    KGraphic::SetColor(1, 1, 1, 0.5f);
    picture.Blit(0, 0, 4, 4, 10, 20);
    // The half opacity is recorded with the draw, but a plain Blit leaves blending off.
    EXPECT_FALSE(Last().blend.enabled);
    EXPECT_EQ(Last().color, (Color{1, 1, 1, 0.5f}));
    picture.BlitAlpha(0, 0, 4, 4, 10, 20);
    EXPECT_TRUE(Last().blend.enabled);
    EXPECT_EQ(Last().blend.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(Last().blend.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(Last().color, (Color{1, 1, 1, 0.5f}));  // a half-opacity blit
    EXPECT_EQ(Last().texture, picture.GetTexture());
    EXPECT_EQ(KGraphic::GetColor(), (Color{1, 1, 1, 0.5f}));  // left as the caller set it
}

TEST_F(BlitTest, GlowBlendAddsByDestinationAlpha)
{
    picture.SetBlendMode(false);
    picture.BlitAlpha(0, 0, 4, 4, 0, 0);
    EXPECT_EQ(Last().blend.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(Last().blend.dst, BlendFactor::DstAlpha);
    picture.SetBlendMode(true);
    // Goes through the other blit method, which must follow the same blend setting. Zoom and alpha
    // are 1 because a zero in either would record no draw, and Last() would still show the one
    // before.
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 10, 1, 1);
    EXPECT_EQ(Last().blend.dst, BlendFactor::OneMinusSrcAlpha);
}

TEST_F(BlitTest, FxBlitDrawsNothingForZeroZoomOrAlpha)
{
    KGraphic::SetColor(0, 0, 0, 0.2f);
    // The last three arguments are angle, zoom and alpha: a zero zoom here, then a zero and a
    // negative alpha. Such a call also leaves the caller's colour alone, where a blit that draws
    // resets it to white.
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 0.0f, 1);
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, 0.0f);
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, -1.0f);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(KGraphic::GetColor(), (Color{0, 0, 0, 0.2f}));
}

TEST_F(BlitTest, FxBlitColourRules)
{
    // Alpha 1 keeps the caller's colour for the draw: shadows are drawn that way.
    KGraphic::SetColor(0, 0, 0, 0.2f);
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 30, 1, 1.0f);
    EXPECT_EQ(Last().color, (Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(KGraphic::GetColor(), White);
    // Any other alpha replaces it.
    KGraphic::SetColor(1, 0, 0, 1);
    picture.BlitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, 0.5f);
    // The red set above is dropped altogether: the draw is white with the alpha passed in.
    EXPECT_EQ(Last().color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(KGraphic::GetColor(), White);
}

TEST_F(BlitTest, FxBlitWithoutTurnOrZoomMatchesBlitAlpha)
{
    picture.BlitAlpha(0, 0, 4, 4, 33, 44, true, false);
    // A copy, because after the next draw Last() returns another record.
    const DrawRecord plain = Last();
    picture.BlitAlphaRectFx(0, 0, 4, 4, 33, 44, 0, 1, 1, true, false);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(Last().corners[corner], plain.corners[corner]);
    EXPECT_EQ(Last().blend, plain.blend);
}

TEST_F(BlitTest, RectanglesSolidOrAdditive)
{
    KGraphic::SetColor(0, 1, 0, 1);
    // The arguments are two corners, not a corner and a size. 10.9 is cut to 10, and the top edge
    // is 600 - 20 = 580.
    KGraphic::DrawRect(10.9f, 20, 30, 40.5f, 1, 0, 0, 1);
    EXPECT_EQ(Last().texture, 0u);
    EXPECT_FALSE(Last().blend.enabled);
    EXPECT_EQ(Last().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Last().corners[TopLeft].x, 10);
    EXPECT_EQ(Last().corners[TopLeft].y, 580);
    EXPECT_EQ(Last().corners[BottomRight].x, 30);
    EXPECT_EQ(Last().corners[BottomRight].y, 559);  // 600 - 40.5 truncated
    EXPECT_EQ(KGraphic::GetColor(), White);

    // An alpha below 1 turns on blending that adds by the destination's alpha; the opaque
    // rectangle above was drawn without any.
    KGraphic::DrawRect(0, 0, 10, 10, 0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_TRUE(Last().blend.enabled);
    EXPECT_EQ(Last().blend.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(Last().blend.dst, BlendFactor::DstAlpha);
    EXPECT_EQ(Last().color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(BlitTest, LinesUseTheLineWidthAndResetTheColour)
{
    KGraphic::SetLineWidth(16);
    KGraphic::SetColor(0, 0, 0, 1);
    KGraphic::DrawLine(1.5f, 2.5f, 100, 200, 0.2f, 1, 0.2f, 0.15f);
    ASSERT_EQ(Last().kind, DrawRecord::Kind::Line);
    EXPECT_EQ(Last().lineWidth, 16);
    EXPECT_EQ(Last().corners[0].x, 1.5f);
    // Line ends keep their fractions, unlike a rectangle's corners: 600 - 2.5 = 597.5.
    EXPECT_EQ(Last().corners[0].y, 597.5f);
    EXPECT_EQ(Last().corners[1].y, 400);
    EXPECT_EQ(Last().blend.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(KGraphic::GetColor(), White);
}

TEST_F(BlitTest, SetViewRecordsTheTransformAndClearsWhenAsked)
{
    KGraphic::SetClearColor(0.1f, 0.2f, 0.3f, 1);
    // The final true asks for a clear, which is recorded as a draw of its own in the clear colour.
    KGraphic::SetView(5, -3, 10, 2, true);
    ASSERT_EQ(Last().kind, DrawRecord::Kind::Clear);
    EXPECT_EQ(Last().color, (Color{0.1f, 0.2f, 0.3f, 1}));
    const platform::ViewTransform expected{800, 600, 5, -3, 10, 2};
    EXPECT_EQ(headless.renderer.View(), expected);
    // The count is compared because the last record is already a clear, so Last() couldn't tell
    // whether another was added.
    const size_t before = Draws().size();
    KGraphic::ResetView();
    EXPECT_EQ(Draws().size(), before);  // no clear
    EXPECT_EQ(headless.renderer.View(), (platform::ViewTransform{800, 600, 0, 0, 0, 1}));
}

}  // namespace
