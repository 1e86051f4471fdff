#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/PictureDecoder.h"

// The image library behind DecodePictureBytes: SDL2_image, with libpng for PNG, on Linux
// (SdlPictureLibrary.cpp); stb_image on Windows (StbPictureLibrary.cpp). It fills width, height,
// hasAlpha and the RGBA rows (alpha 255 where the file has no transparency). False for what it
// cannot read; the caller has already checked the header's size against the limits.
bool DecodeWithPictureLibrary(const uint8_t* bytes, size_t size, PictureType type, DecodedPicture& picture);

// Within MaxPictureSide on both sides and not empty: what the library checks before it copies.
bool PictureSizeFits(int width, int height);
