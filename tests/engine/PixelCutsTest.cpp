/*
 * Checks the geometry that decides which pixels of a quad need drawing: cutting a quad to a box of
 * texels, finding that box from the alpha values, and telling how much of the frame a quad covers.
 * The cutting test lists each pixel with its texel before and after the cut, so a shifted or
 * stretched result fails even when its outline looks right. The frame tests run quads through a
 * view that may shift, zoom or turn them. Boxes are half-open: left and top are inside, right and
 * bottom are not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "UprightQuad.h"
#include "platform/gl/PixelCuts.h"
#include "platform/gl/ScreenArea.h"

namespace {

using platform::Quad;
using platform::ViewTransform;
using platform::gl::TexelBox;

// Every pixel of a quad on texel centres, as (x, y, texel column, texel row).
std::vector<std::array<int, 4>> PixelsAndTexels(const Quad& quad)
{
    const platform::Vertex& tl = quad.corners[platform::TopLeft];
    const platform::Vertex& br = quad.corners[platform::BottomRight];
    std::vector<std::array<int, 4>> found;
    // Taking the smaller and larger of the two corners keeps the loops running upwards whichever
    // corner comes first.
    const int left = static_cast<int>(std::min(tl.x, br.x));
    const int right = static_cast<int>(std::max(tl.x, br.x));
    const int low = static_cast<int>(std::min(tl.y, br.y));
    const int high = static_cast<int>(std::max(tl.y, br.y));
    for (int y = low; y < high; ++y)
        for (int x = left; x < right; ++x) {
            // The half samples the pixel centre. For a quad at x = 10 that is 64 wide, pixel 10
            // gives 0.5 / 64 and so u = 0.5, column 0; mirrored, u is 63.5, column 63.
            const float fx = (x + 0.5f - tl.x) / (br.x - tl.x);
            const float fy = (y + 0.5f - tl.y) / (br.y - tl.y);
            const float u = (tl.u + fx * (br.u - tl.u)) * 64.0f;
            const float v = (tl.v + fy * (br.v - tl.v)) * 64.0f;
            // Rounding down matters for quads that reach outside the texture: u = -0.5 belongs to
            // column -1, while a plain cast would put it in column 0.
            found.push_back({x, y, static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))});
        }
    return found;
}

// A cut quad keeps exactly the pixels whose texels lie in the box, each on the same texel.
TEST(PixelCuts, ACutQuadKeepsThePixelsOfTheTexelsInTheBox)
{
    // The margins differ on each side, so a cut that mixes up its edges is noticed. On the whole
    // picture, columns 5 to 60 and rows 9 to 63 remain, which is 56 by 55 pixels.
    const TexelBox box{5, 9, 61, 64};
    const struct {
        const char* what;
        Quad quad;
    } cases[] = {
        {"whole picture", Upright(10, 20, 64, 64, 0, 0, 64, 64)},
        {"mirrored", Upright(10, 20, 64, 64, 64, 0, -64, 64)},
        {"upside down", Upright(10, 20, 64, 64, 0, 64, 64, -64)},
        {"turned half round", Upright(10, 20, 64, 64, 64, 64, -64, -64)},
        {"part of it", Upright(100, 7, 16, 12, 2, 4, 16, 12)},
        {"beyond its edges", Upright(100, 7, 96, 80, -16, -8, 96, 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::array<int, 4>> expected;
        for (const auto& pixel : PixelsAndTexels(c.quad))
            if (pixel[2] >= box.left && pixel[2] < box.right && pixel[3] >= box.top && pixel[3] < box.bottom)
                expected.push_back(pixel);
        // CutToTexels changes the quad it is given, so it works on a copy and the table entry
        // stays as it was.
        Quad cut = c.quad;
        ASSERT_TRUE(platform::gl::CutToTexels(cut, box, 64.0f, 64.0f));
        EXPECT_EQ(PixelsAndTexels(cut), expected);
    }
}

TEST(PixelCuts, NothingIsLeftOfAQuadOutsideTheBoxOrOfAnEmptyBox)
{
    // The quad shows texel columns 0 to 3 and the box starts at column 5, so nothing can remain.
    Quad quad = Upright(10, 20, 4, 64, 0, 0, 4, 64);
    EXPECT_FALSE(platform::gl::CutToTexels(quad, {5, 0, 64, 64}, 64.0f, 64.0f));
    quad = Upright(10, 20, 64, 64, 0, 0, 64, 64);
    EXPECT_FALSE(platform::gl::CutToTexels(quad, {}, 64.0f, 64.0f));
}

TEST(PixelCuts, VisibleTexelsAreTheBoxOfTheTexelsWithAlpha)
{
    std::vector<uint8_t> rgba(8 * 6 * 4, 0);
    // Returns a reference so that the test can write through it: alpha(2, 1) is byte (1 * 8 + 2) *
    // 4 + 3 = 43.
    const auto alpha = [&](int x, int y) -> uint8_t& { return rgba[(y * 8 + x) * 4 + 3]; };
    EXPECT_TRUE(platform::gl::VisibleTexels(rgba.data(), 8, 6).Empty());
    // The faintest alpha above zero already counts as visible.
    alpha(2, 1) = 1;
    alpha(6, 4) = 200;
    const TexelBox box = platform::gl::VisibleTexels(rgba.data(), 8, 6);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 1);
    // The last visible texel is at (6, 4), so the exclusive edges are 7 and 5.
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
    EXPECT_FALSE(platform::gl::EveryTexelOpaque(rgba.data(), 8, 6));
    // Only the alpha bytes change and the colours stay zero, so a black texel must still count as
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    EXPECT_TRUE(platform::gl::EveryTexelOpaque(rgba.data(), 8, 6));
}

TEST(PixelCuts, OnlyAnUprightQuadOverTheWholeFrameCoversIt)
{
    constexpr ViewTransform still{800, 600, 0.0f, 0.0f, 0.0f, 1.0f};
    const struct {
        const char* what;
        Quad quad;
        ViewTransform view;
        bool expected;
    } cases[] = {
        {"the frame", Upright(0, 0, 800, 600, 0, 0, 64, 64), still, true},
        {"more than the frame", Upright(-10, -5, 900, 700, 0, 0, 64, 64), still, true},
        {"a column short", Upright(1, 0, 799, 600, 0, 0, 64, 64), still, false},
        {"a row short", Upright(0, 0, 800, 599, 0, 0, 64, 64), still, false},
        {"shaken off the edge", Upright(0, 0, 800, 600, 0, 0, 64, 64), {800, 600, 3.0f, 0.0f, 0.0f, 1.0f}, false},
        {"shaken, but larger", Upright(-5, -5, 810, 610, 0, 0, 64, 64), {800, 600, 3.0f, -2.0f, 0.0f, 1.0f}, true},
        {"under a turned view", Upright(-100, -100, 1000, 800, 0, 0, 64, 64), {800, 600, 0.0f, 0.0f, 1.0f, 1.0f}, false},
    };
    // In the larger shaken case the quad spans -5 to 805 across, and a shift of 3 moves it to -2
    // to 808, which still covers 0 to 800. The last quad has 100 pixels to spare on every side and
    // is refused all the same, because the view is turned.
    for (const auto& c : cases)
        EXPECT_EQ(platform::gl::CoversFrame(c.quad, c.view), c.expected) << c.what;
}

TEST(ScreenArea, CountsThePixelsOfTheFrameAQuadCovers)
{
    constexpr ViewTransform still{800, 600, 0.0f, 0.0f, 0.0f, 1.0f};
    const struct {
        const char* what;
        Quad quad;
        ViewTransform view;
        double pixels;
    } cases[] = {
        {"the frame", Upright(0, 0, 800, 600, 0, 0, 64, 64), still, 480000},
        {"a sprite", Upright(10, 20, 40, 30, 0, 0, 64, 64), still, 1200},
        {"half off the left edge", Upright(-20, 20, 40, 30, 0, 0, 64, 64), still, 600},
        {"beside the frame", Upright(800, 0, 800, 600, 0, 0, 64, 64), still, 0},
        {"over every edge", Upright(-100, -100, 1000, 800, 0, 0, 64, 64), still, 480000},
        {"shifted by the view", Upright(0, 0, 800, 600, 0, 0, 64, 64), {800, 600, 100.0f, 0.0f, 0.0f, 1.0f}, 420000},
        {"zoomed by the view", Upright(390, 290, 20, 20, 0, 0, 64, 64), {800, 600, 0.0f, 0.0f, 0.0f, 2.0f}, 1600},
        {"turned by the view", Upright(390, 290, 20, 20, 0, 0, 64, 64), {800, 600, 0.0f, 0.0f, 45.0f, 1.0f}, 400},
    };
    // Only the part inside the frame counts: a shift of 100 leaves 700 * 600 = 420000, and a zoom
    // of 2 makes 20 by 20 into 40 * 40 = 1600. The turned quad stays at 400, so its own area is
    // measured and not that of an upright box around it.
    for (const auto& c : cases)
        EXPECT_NEAR(platform::gl::ScreenArea(c.quad, c.view), c.pixels, 1e-6) << c.what;
}

}  // namespace
