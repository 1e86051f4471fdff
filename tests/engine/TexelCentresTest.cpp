/*
 * Checks the test for whether a quad, seen through a view, puts each screen pixel exactly on the
 * centre of one texel. Quads are varied in position, size, texture area and shape, and views in
 * shift, turn and zoom. The last two arguments scale the corners' texture coordinates to texels,
 * so the same check serves both normalised and rectangle textures.
 */
#include <gtest/gtest.h>

#include "UprightQuad.h"
#include "platform/gl/TexelCentres.h"

namespace {

using platform::Quad;
using platform::ViewTransform;

// A view that changes nothing: no shift, no turn and a zoom of 1, so a failing case fails because
// of its quad.
constexpr ViewTransform Still{800, 600, 0.0f, 0.0f, 0.0f, 1.0f};

TEST(TexelCentres, OnlyWholePixelsOneTexelEachFromTexelEdges)
{
    // Upright takes position and size on screen, then the origin and size of the texture area.
    // "Part of it" passes as 16 by 8 pixels show 16 by 8 texels, while "zoomed" spreads 64 texels
    // over 128 pixels. A negative size runs the area backwards, which still gives one texel per
    // pixel.
    const struct {
        const char* what;
        Quad quad;
        ViewTransform view;
        bool expected;
    } cases[] = {
        {"whole picture", Upright(10, 20, 64, 64, 0, 0, 64, 64), Still, true},
        {"part of it", Upright(100, 7, 16, 8, 32, 8, 16, 8), Still, true},
        {"mirrored", Upright(10, 20, 64, 64, 64, 0, -64, 64), Still, true},
        {"upside down", Upright(10, 20, 64, 64, 0, 64, 64, -64), Still, true},
        {"half a pixel off", Upright(10.5f, 20, 64, 64, 0, 0, 64, 64), Still, false},
        {"half a texel off", Upright(10, 20, 16, 16, 0.5f, 0, 16, 16), Still, false},
        {"zoomed", Upright(10, 20, 128, 128, 0, 0, 64, 64), Still, false},
        {"squeezed one way", Upright(10, 20, 32, 64, 0, 0, 64, 64), Still, false},
        {"view shifted by whole pixels", Upright(10, 20, 64, 64, 0, 0, 64, 64), {800, 600, 3.0f, -2.0f, 0.0f, 1.0f}, true},
        {"view shifted by half a pixel", Upright(10, 20, 64, 64, 0, 0, 64, 64), {800, 600, 0.5f, 0.0f, 0.0f, 1.0f}, false},
        {"view turned", Upright(10, 20, 64, 64, 0, 0, 64, 64), {800, 600, 0.0f, 0.0f, 1.0f, 1.0f}, false},
        {"view zoomed", Upright(10, 20, 64, 64, 0, 0, 64, 64), {800, 600, 0.0f, 0.0f, 0.0f, 1.01f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::gl::LandsOnTexelCentres(c.quad, c.view, 64.0f, 64.0f), c.expected) << c.what;
}

TEST(TexelCentres, TurnedOrSkewedQuadsDoNot)
{
    Quad turned = Upright(10, 20, 64, 64, 0, 0, 64, 64);
    // The left edge now runs from x = 10 at the bottom to 11 at the top, so whole-pixel corners
    // alone are not enough: the sides must be upright too.
    turned.corners[platform::TopLeft].x += 1.0f;  // a skew, on whole pixels still
    EXPECT_FALSE(platform::gl::LandsOnTexelCentres(turned, Still, 64.0f, 64.0f));
    Quad sheared = Upright(10, 20, 64, 64, 0, 0, 64, 64);
    sheared.corners[platform::TopLeft].u = 0.5f;  // texture coordinates that do not follow the columns
    EXPECT_FALSE(platform::gl::LandsOnTexelCentres(sheared, Still, 64.0f, 64.0f));
}

TEST(TexelCentres, RectangleTexturesCountInTexels)
{
    // Coordinates are already in texels here, hence the scale of 1. Across, u goes from 5 to 35
    // while x goes from 10 to 40, 30 texels on 30 pixels; v covers 20 texels on 20 pixels.
    Quad quad;
    quad.corners[platform::TopLeft] = {10, 30, 5, 0};
    quad.corners[platform::BottomLeft] = {10, 10, 5, 20};
    quad.corners[platform::BottomRight] = {40, 10, 35, 20};
    quad.corners[platform::TopRight] = {40, 30, 35, 0};
    EXPECT_TRUE(platform::gl::LandsOnTexelCentres(quad, Still, 1.0f, 1.0f));
    // Both right corners move together, so the quad stays unskewed and only the ratio is wrong: 45
    // texels on 30 pixels.
    quad.corners[platform::BottomRight].u = quad.corners[platform::TopRight].u = 50;
    EXPECT_FALSE(platform::gl::LandsOnTexelCentres(quad, Still, 1.0f, 1.0f));
}

}  // namespace
