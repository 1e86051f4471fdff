#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/PictureDecoder.h"

// Reads a picture's width and height from its header without decoding it, so oversized pictures
// are refused before any pixel memory is taken. False when the header is not readable.
bool ReadPictureSize(const uint8_t* bytes, size_t size, PictureType type, int& width, int& height);
