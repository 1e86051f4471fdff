#include "graphics/PictureLibrary.h"

#include <cstring>
#include <memory>

// Only the formats the game names that stb_image reads; it refuses pictures beyond the engine's
// limit before it takes their memory. It has no PCX or TIFF reader, and reads neither
// run-length-encoded nor 1-bit BMP files, nor arithmetic-coded or 12-bit JPEG: those load as
// damaged files do, as an empty picture.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS MaxPictureSide
// Its code compiles here with this build's warnings on; one is a false alarm of GCC 12.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct PixelsFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool StbReads(PictureType type)
{
    return type == PictureType::Tga || type == PictureType::Jpg || type == PictureType::Bmp ||
           type == PictureType::Png;
}

}  // namespace

bool DecodeWithPictureLibrary(const uint8_t* bytes, size_t size, PictureType type, DecodedPicture& picture)
{
    if (!StbReads(type) || size > static_cast<size_t>(MaxPictureFileBytes))
        return false;
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    std::unique_ptr<stbi_uc, PixelsFree> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channelsInFile, 4));
    if (!pixels || !PictureSizeFits(width, height))
        return false;
    picture.width = width;
    picture.height = height;
    // Grey with alpha, or colour with alpha (a palette's or a colour key's transparency included).
    picture.hasAlpha = channelsInFile == 2 || channelsInFile == 4;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(picture.rgba.data(), pixels.get(), picture.rgba.size());
    if (!picture.hasAlpha)
        for (size_t i = 3; i < picture.rgba.size(); i += 4)
            picture.rgba[i] = 255;
    return true;
}
