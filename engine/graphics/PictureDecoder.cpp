/*
 * Turns a picture file or a block of bytes into RGBA texels. A file is read whole into memory and
 * then takes the same path as bytes: the header's size is read and checked against the limits
 * first, and the image library runs only when it fits. The type comes from the caller, not from
 * the content, and a failure leaves the picture empty.
 */
#include "graphics/PictureDecoder.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/PictureHeader.h"
#include "graphics/PictureLibrary.h"
#include "system/RegularFile.h"

namespace {

struct Extension {
    const char* text;
    PictureType type;
};

// The search keeps the last match in this table, not in the path, so "shot.png.tga" is Png.
constexpr Extension Extensions[] = {
    {".tga", PictureType::Tga}, {".jpg", PictureType::Jpg}, {".bmp", PictureType::Bmp},
    {".png", PictureType::Png}, {".pcx", PictureType::Pcx}, {".tif", PictureType::Tif},
};

struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<FILE, FileClose> file(OpenRegularFile(path));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long length = std::ftell(file.get());
    // An ftell failure (-1) and an empty file both stop here. The rewind is needed because the
    // length was found by seeking to the end.
    if (length <= 0 || length > MaxPictureFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace

bool PictureSizeFits(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide;
}

PictureType PictureTypeFromPath(const char* path)
{
    if (!path)
        return PictureType::None;
    std::string lower(path);
    // The cast to unsigned char keeps tolower defined for bytes above 127 where char is signed.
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
    int width = 0;
    int height = 0;
    if (type == PictureType::None || !ReadPictureSize(bytes, size, type, width, height) ||
        !PictureSizeFits(width, height))
        return false;
    // The library may fail after filling in some fields, so they are cleared again.
    if (!DecodeWithPictureLibrary(bytes, size, type, picture)) {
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
