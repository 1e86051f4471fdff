/*
 * Decodes a picture file and copies its pixels into a new 32-bit SDL surface.
 */
#include "platform/sdl/SdlPictureSurface.h"

#include <SDL.h>

#include <cstring>

#include "graphics/PictureDecoder.h"

namespace platform::sdl {

SDL_Surface* LoadPictureSurface(const char* path)
{
    DecodedPicture picture;
    if (!DecodePicture(path, PictureTypeFromPath(path), picture))
        return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A, the order of the
    // decoded bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    // Copied by row because SDL may pad its rows, making the pitch larger than rowBytes.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(pixels + static_cast<size_t>(row) * surface->pitch, &picture.rgba[row * rowBytes], rowBytes);
    return surface;
}

}  // namespace platform::sdl
