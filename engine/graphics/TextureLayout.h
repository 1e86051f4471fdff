#pragma once

#include <cstdint>
#include <vector>

#include "platform/Renderer.h"

// How a picture of width x height is held as a texture.
struct TextureLayout {
    platform::TextureTarget target = platform::TextureTarget::Texture2D;
    int width = 0;   // texels
    int height = 0;  // texels
};

// The smallest power of two that holds both sides, and never less than 4.
int TextureSide(int width, int height);

// A square power-of-two 2D texture, or with rectangle textures one of the picture's own size;
// a picture that is already that square always uses a 2D texture.
TextureLayout PlanTexture(int width, int height, bool rectangleTextures);

// The upload buffer: rows of layout.width RGBA texels, the picture in the top-left corner and
// transparent black around it.
void FillTexels(const uint8_t* pictureRgba, int width, int height, const TextureLayout& layout,
                std::vector<uint8_t>& texels);

// The texture format asked for by the load flags.
platform::TextureFormat TextureFormatFor(bool sizedFormat, bool withAlpha);
