#pragma once

#include "graphics/PictureDecoder.h"

#include <cstdint>
#include <string>

// Pictures of the data set as the game's loader decodes them (SDL2_image; TGA by type),
// RGBA bytes with row 0 at the top.

// The file under the data folder for a game path such as "data\\gfx\\mouse.tga".
std::string DataFile(const std::string& gamePath);
// Decodes a file with the engine's decoder; width 0 when it cannot be read.
DecodedPicture Decode(const std::string& file);
DecodedPicture DecodeGamePath(const std::string& gamePath);

inline const uint8_t* Pixel(const DecodedPicture& p, int x, int y)
{
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// Light a pixel adds on the additive blend: colour times alpha, 0..3.
inline double Glow(const DecodedPicture& p, int x, int y)
{
    const uint8_t* c = Pixel(p, x, y);
    return (c[0] + c[1] + c[2]) / 255.0 * (c[3] / 255.0);
}
