/*
 * Decides how a picture sits in a texture and builds the upload buffer for it. PlanTexture picks
 * the target and size, with TextureSide giving the square; FillTexels then lays the picture's rows
 * into a buffer of that layout. The texel format is chosen separately, from the load flags.
 */
#include "graphics/TextureLayout.h"

#include <algorithm>
#include <cstring>

using platform::TextureFormat;
using platform::TextureTarget;

int TextureSide(int width, int height)
{
    const int wanted = std::max(width, height);
    int side = 2;
    // Doubling comes before the test, so the smallest result is 4; 100 x 60 gives 128 and 256 x
    // 256 stays 256.
    do
        side *= 2;
    while (side < wanted);
    return side;
}

TextureLayout PlanTexture(int width, int height, bool rectangleTextures)
{
    const int side = TextureSide(width, height);
    const bool exactSquare = width == side && height == side;
    if (rectangleTextures && !exactSquare && width > 0 && height > 0)
        return {TextureTarget::Rectangle, width, height};
    return {TextureTarget::Texture2D, side, side};
}

void FillTexels(const uint8_t* pictureRgba, int width, int height, const TextureLayout& layout,
                std::vector<uint8_t>& texels)
{
    texels.assign(static_cast<size_t>(layout.width) * layout.height * 4, 0);
    if (!pictureRgba)
        return;
    const int rows = std::min(height, layout.height);
    const size_t rowBytes = static_cast<size_t>(std::min(width, layout.width)) * 4;
    // The two row steps differ: a 100-pixel row copies 400 bytes, but in a 128-wide texture rows
    // start 512 bytes apart.
    for (int row = 0; row < rows; ++row)
        std::memcpy(&texels[static_cast<size_t>(row) * layout.width * 4],
                    pictureRgba + static_cast<size_t>(row) * width * 4, rowBytes);
}

TextureFormat TextureFormatFor(bool sizedFormat, bool withAlpha)
{
    if (withAlpha)
        return sizedFormat ? TextureFormat::Rgba8 : TextureFormat::Rgba;
    return sizedFormat ? TextureFormat::Rgb8 : TextureFormat::Rgb;
}
