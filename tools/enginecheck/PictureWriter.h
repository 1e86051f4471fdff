#pragma once

#include <cstdint>
#include <vector>

#include "graphics/PictureDecoder.h"

// Writes pictures of every kind the engine reads, from RGBA bytes (row 0 at the top), so the
// engine check and the tests have real files of each format to load. BMP and JPEG carry no
// alpha, nor does PCX here; TGA, PNG and TIFF keep it when asked.
struct SamplePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A picture of four colour quadrants (red top-left, green top-right, blue bottom-left, white
// bottom-right)
// whose alpha falls from 255 at the top to 0 at the bottom when fading is asked.
SamplePicture MakeQuadrants(int width, int height, bool fadingAlpha);

// False when the file could not be written. withAlpha is ignored by formats without alpha.
bool WritePicture(const char* path, PictureType type, const SamplePicture& picture, bool withAlpha);
