#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of the data set decoded through SDL2_image the way the game's loader does
// (TGA by type, the rest by content), converted to RGBA bytes, top row first.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const
    {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Light a pixel adds on the additive blend: colour times alpha, 0..3.
    double Glow(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return (p[0] + p[1] + p[2]) / 255.0 * (p[3] / 255.0);
    }
};

// The file under the data folder for a game path such as "data\gfx\mouse.tga".
std::string DataFile(const std::string& gamePath);
// Decodes a file; width 0 when SDL2_image cannot read it.
DecodedPicture Decode(const std::string& file);
// Decodes the file of a game path.
DecodedPicture DecodeGamePath(const std::string& gamePath);
