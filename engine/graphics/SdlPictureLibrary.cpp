/*
 * Decodes pictures through SDL2_image, except PNG, which goes to DecodePng. The bytes are wrapped
 * in a memory stream, decoded to a surface, checked for size and transparency, then converted to
 * RGBA and copied out. The picture's width, height and hasAlpha must be set before CopyPixels,
 * which reads all three. A failure there leaves them filled in, and DecodePictureBytes clears the
 * picture.
 */
#include "graphics/PictureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "graphics/PngDecoder.h"

namespace {

// What SDL2_image calls each type; TGA cannot be recognised by content.
const char* SdlTypeOf(PictureType type)
{
    switch (type) {
    case PictureType::Tga: return "TGA";
    case PictureType::Jpg: return "JPG";
    case PictureType::Bmp: return "BMP";
    case PictureType::Png: return "PNG";
    case PictureType::Pcx: return "PCX";
    case PictureType::Tif: return "TIF";
    case PictureType::None: break;
    }
    return nullptr;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Transparency kept by the file: an alpha channel, or a transparent colour of a palette.
bool CarriesAlpha(SDL_Surface* surface)
{
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface);
}

bool CopyPixels(SDL_Surface* decoded, DecodedPicture& picture)
{
    // ABGR8888 names the channels from the high byte down, so on a little-endian machine memory
    // holds R, G, B, A.
    Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0)
        return false;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    picture.rgba.resize(rowBytes * picture.height);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row, because the surface's pitch may be more than width x 4.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(&picture.rgba[row * rowBytes], source + static_cast<size_t>(row) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba.get());
    if (!picture.hasAlpha)
        for (size_t i = 3; i < picture.rgba.size(); i += 4)
            picture.rgba[i] = 255;
    return true;
}

}  // namespace

bool DecodeWithPictureLibrary(const uint8_t* bytes, size_t size, PictureType type, DecodedPicture& picture)
{
    // SDL2_image's PNG reader hangs on a file cut inside an ancillary chunk: PNG has its own.
    if (type == PictureType::Png)
        return DecodePng(bytes, size, picture);
    const char* sdlType = SdlTypeOf(type);
    SDL_RWops* stream = sdlType ? SDL_RWFromConstMem(bytes, static_cast<int>(size)) : nullptr;
    if (!stream)
        return false;
    // The 1 hands the stream over to SDL2_image, which closes it even when decoding fails.
    Surface decoded(IMG_LoadTyped_RW(stream, 1, sdlType));
    if (!decoded || !PictureSizeFits(decoded->w, decoded->h))
        return false;
    picture.width = decoded->w;
    picture.height = decoded->h;
    // Asked of the decoded surface, because the converted one has an alpha channel in every case.
    picture.hasAlpha = CarriesAlpha(decoded.get());
    return CopyPixels(decoded.get(), picture);
}
