/*
 * Checks how a picture is fitted into a texture. PlanTexture picks the target and size, using
 * TextureSide's square unless a rectangle texture is available and useful, and FillTexels then
 * copies the picture into that layout and pads the rest. The pixel format is chosen separately
 * from two load flags.
 */
#include <gtest/gtest.h>

#include "graphics/TextureLayout.h"

namespace {

using platform::TextureFormat;
using platform::TextureTarget;

TEST(TextureLayout, SideIsThePowerOfTwoThatHoldsThePicture)
{
    // The longer side decides: it is rounded up to a power of two, but never below 4. So 5x2 gives
    // 8, 129x1 gives 256, and 4096 stays as it is.
    const struct {
        int width, height, side;
    } cases[] = {{0, 0, 4}, {1, 1, 4}, {3, 3, 4}, {4, 4, 4}, {5, 2, 8}, {100, 60, 128},
                 {60, 100, 128}, {128, 128, 128}, {129, 1, 256}, {800, 600, 1024}, {4096, 10, 4096}};
    for (const auto& c : cases)
        EXPECT_EQ(TextureSide(c.width, c.height), c.side) << c.width << "x" << c.height;
}

TEST(TextureLayout, RectangleTexturesOnlyWhenAvailableAndNeeded)
{
    // A rectangle texture keeps the picture's exact size, so 3x3 stays 3x3 where a 2D texture
    // needs 4x4. The empty picture takes the 2D path even with rectangles available, and so still
    // gets a texture with a real size.
    const struct {
        int width, height;
        bool rectangles;
        TextureTarget target;
        int texWidth, texHeight;
    } cases[] = {
        {100, 60, false, TextureTarget::Texture2D, 128, 128},
        {100, 60, true, TextureTarget::Rectangle, 100, 60},
        {256, 256, true, TextureTarget::Texture2D, 256, 256},  // already a square power of two
        {3, 3, false, TextureTarget::Texture2D, 4, 4},
        {3, 3, true, TextureTarget::Rectangle, 3, 3},
        {0, 0, true, TextureTarget::Texture2D, 4, 4},           // an empty picture
    };
    for (const auto& c : cases) {
        const TextureLayout layout = PlanTexture(c.width, c.height, c.rectangles);
        EXPECT_EQ(layout.target, c.target) << c.width << "x" << c.height;
        EXPECT_EQ(layout.width, c.texWidth);
        EXPECT_EQ(layout.height, c.texHeight);
    }
}

TEST(TextureLayout, TexelsOutsideThePictureAreTransparentBlack)
{
    const int width = 3, height = 2;
    std::vector<uint8_t> picture(width * height * 4);
    // The bytes run from 1 to 24, none of them zero, so a picture byte cannot be mistaken for
    // padding.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> texels;
    const TextureLayout layout = PlanTexture(width, height, false);
    FillTexels(picture.data(), width, height, layout, texels);
    ASSERT_EQ(texels.size(), 4u * 4u * 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) {
                // Rows are 4 texels wide in the texture but 3 in the picture. The pixel at x = 0,
                // y = 1 thus starts at byte 16 of the texels and byte 12 of the picture, and a
                // plain block copy would shift the second row.
                const uint8_t texel = texels[(y * 4 + x) * 4 + c];
                if (x < width && y < height)
                    EXPECT_EQ(texel, picture[(y * width + x) * 4 + c]);
                else
                    EXPECT_EQ(texel, 0) << x << "," << y;
            }
}

TEST(TextureLayout, FormatFollowsTheLoadFlags)
{
    // The first flag chooses the formats with an 8 in their name, the second those with alpha;
    // neither affects the other.
    EXPECT_EQ(TextureFormatFor(true, true), TextureFormat::Rgba8);
    EXPECT_EQ(TextureFormatFor(false, true), TextureFormat::Rgba);
    EXPECT_EQ(TextureFormatFor(true, false), TextureFormat::Rgb8);
    EXPECT_EQ(TextureFormatFor(false, false), TextureFormat::Rgb);
}

}  // namespace
