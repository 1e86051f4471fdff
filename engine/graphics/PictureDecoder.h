#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The picture formats the engine reads, chosen from a file name.
enum class PictureType { None, Tga, Jpg, Bmp, Png, Pcx, Tif };

// Looks for ".tga", ".jpg", ".bmp", ".png", ".pcx" and ".tif" anywhere in the lower-cased path,
// in this order; the last one found wins. None when the path names no known kind.
PictureType PictureTypeFromPath(const char* path);

struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;      // the file carries transparency (alpha channel or colour key)
    std::vector<uint8_t> rgba;  // width x height texels, row 0 at the top
};

// Pictures larger than this on either side are refused like damaged files, so a hostile file
// cannot make the loader exhaust memory.
inline constexpr int MaxPictureSide = 4096;
// Files larger than this are not read at all.
inline constexpr long MaxPictureFileBytes = 64L * 1024 * 1024;

// Decodes the file as the given type. False (and an empty picture) for a missing, damaged or
// oversized file.
bool DecodePicture(const char* path, PictureType type, DecodedPicture& picture);
// The same from bytes in memory.
bool DecodePictureBytes(const uint8_t* bytes, size_t size, PictureType type, DecodedPicture& picture);
