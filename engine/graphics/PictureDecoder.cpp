#include "graphics/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "graphics/PictureHeader.h"
#include "graphics/PngDecoder.h"
#include "system/RegularFile.h"

namespace {

struct Extension {
    const char* text;
    PictureType type;
    const char* sdlType;  // what SDL2_image calls it; TGA cannot be recognised by content
};

constexpr Extension Extensions[] = {
    {".tga", PictureType::Tga, "TGA"}, {".jpg", PictureType::Jpg, "JPG"},
    {".bmp", PictureType::Bmp, "BMP"}, {".png", PictureType::Png, "PNG"},
    {".pcx", PictureType::Pcx, "PCX"}, {".tif", PictureType::Tif, "TIF"},
};

const char* SdlTypeOf(PictureType type)
{
    for (const Extension& extension : Extensions)
        if (extension.type == type)
            return extension.sdlType;
    return nullptr;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<FILE, FileClose> file(OpenRegularFile(path));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long length = std::ftell(file.get());
    if (length <= 0 || length > MaxPictureFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Transparency kept by the file: an alpha channel, or a transparent colour of a palette.
bool CarriesAlpha(SDL_Surface* surface)
{
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface);
}

bool CopyPixels(SDL_Surface* decoded, DecodedPicture& picture)
{
    Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0)
        return false;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    picture.rgba.resize(rowBytes * picture.height);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(&picture.rgba[row * rowBytes], source + static_cast<size_t>(row) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba.get());
    if (!picture.hasAlpha)
        for (size_t i = 3; i < picture.rgba.size(); i += 4)
            picture.rgba[i] = 255;
    return true;
}

bool Fits(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide;
}

}  // namespace

PictureType PictureTypeFromPath(const char* path)
{
    if (!path)
        return PictureType::None;
    std::string lower(path);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PictureType found = PictureType::None;
    for (const Extension& extension : Extensions)
        if (lower.find(extension.text) != std::string::npos)
            found = extension.type;
    return found;
}

bool DecodePictureBytes(const uint8_t* bytes, size_t size, PictureType type, DecodedPicture& picture)
{
    picture = {};
    const char* sdlType = SdlTypeOf(type);
    int width = 0;
    int height = 0;
    if (!sdlType || !ReadPictureSize(bytes, size, type, width, height) || !Fits(width, height))
        return false;
    // SDL2_image's PNG reader hangs on a file cut inside an ancillary chunk: PNG has its own.
    if (type == PictureType::Png)
        return DecodePng(bytes, size, picture);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream)
        return false;
    Surface decoded(IMG_LoadTyped_RW(stream, 1, sdlType));
    if (!decoded || !Fits(decoded->w, decoded->h))
        return false;
    picture.width = decoded->w;
    picture.height = decoded->h;
    picture.hasAlpha = CarriesAlpha(decoded.get());
    if (!CopyPixels(decoded.get(), picture)) {
        picture = {};
        return false;
    }
    return true;
}

bool DecodePicture(const char* path, PictureType type, DecodedPicture& picture)
{
    picture = {};
    std::vector<uint8_t> bytes;
    if (!path || !ReadWholeFile(path, bytes))
        return false;
    return DecodePictureBytes(bytes.data(), bytes.size(), type, picture);
}
