#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/PictureDecoder.h"

// Decodes a PNG file held in memory to RGBA through libpng. Every fault of the file (cut short
// anywhere, a checksum that does not match, a damaged image stream, more than MaxPictureSide
// pixels on a side) makes it fail at once, leaving the picture empty; libpng's warnings are
// dropped rather than printed.
bool DecodePng(const uint8_t* bytes, size_t size, DecodedPicture& picture);
