#include "DecodedPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

std::string DataFile(const std::string& gamePath)
{
    std::string relative = gamePath.substr(std::strlen("data\\"));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return std::string(QUORVEX_DATA_DIR) + "/" + relative;
}

DecodedPicture Decode(const std::string& file)
{
    DecodedPicture picture;
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw == nullptr) {
        return picture;
    }
    const bool tga = lower.size() > 4 && lower.substr(lower.size() - 4) == ".tga";
    SDL_Surface* surface = tga ? IMG_LoadTyped_RW(rw, 1, "TGA") : IMG_Load_RW(rw, 1);
    if (surface == nullptr) {
        return picture;
    }
    picture.hasAlpha = surface->format->Amask != 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return picture;
    }
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&picture.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

DecodedPicture DecodeGamePath(const std::string& gamePath) { return Decode(DataFile(gamePath)); }
