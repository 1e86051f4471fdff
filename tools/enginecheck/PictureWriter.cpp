/*
 * Turns RGBA samples into picture files. TGA, PCX and TIFF are built byte by byte in memory and
 * written by Save, while BMP, PNG and JPEG go through SDL surfaces. WritePicture chooses the path
 * by type, and the encoders expect rgba to hold exactly width * height * 4 bytes.
 */
#include "PictureWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>

namespace {

struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileClose>;

// Low byte first, whatever the machine: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped, so larger dimensions would wrap.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A short write counts as failure, but a partial file may remain. The file is closed on every
// return, and a failed open leaves a null pointer that is never closed.
bool Save(const char* path, const std::vector<uint8_t>& bytes)
{
    File file(std::fopen(path, "wb"));
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Uncompressed true-colour Targa, rows stored from the top.
std::vector<uint8_t> EncodeTga(const SamplePicture& picture, bool withAlpha)
{
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, picture.width);
    Put16(out, picture.height);
    out.push_back(withAlpha ? 32 : 24);
    // 0x20 marks the first row as the top one; the low bits give the number of alpha bits, so a
    // 32-bit picture gets 0x28.
    out.push_back(static_cast<uint8_t>(0x20 | (withAlpha ? 8 : 0)));
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Targa stores blue, green, red, so the first three bytes are swapped round.
        out.push_back(picture.rgba[i + 2]);
        out.push_back(picture.rgba[i + 1]);
        out.push_back(picture.rgba[i]);
        if (withAlpha)
            out.push_back(picture.rgba[i + 3]);
    }
    return out;
}

void PutPcxRun(std::vector<uint8_t>& out, uint8_t value, int count)
{
    // A byte with both top bits set is read as a run count, so such a value needs a count even
    // when it stands alone: 0xC8 goes out as C1 C8, while a single 5 goes out as just 5.
    if (count > 1 || value >= 0xC0)
        out.push_back(static_cast<uint8_t>(0xC0 | count));
    out.push_back(value);
}

// 24-bit PCX: three colour planes per row, run-length encoded.
std::vector<uint8_t> EncodePcx(const SamplePicture& picture)
{
    // Scan lines must have an even length, so a width of 63 is stored as 64 with a zero byte at
    // the end.
    const int bytesPerLine = picture.width + (picture.width & 1);
    std::vector<uint8_t> out = {0x0A, 5, 1, 8};
    for (uint32_t value : {0u, 0u, static_cast<uint32_t>(picture.width - 1), static_cast<uint32_t>(picture.height - 1), 72u, 72u})
        Put16(out, value);
    out.resize(65, 0);  // the 16-colour palette and the reserved byte stay empty
    out.push_back(3);
    Put16(out, bytesPerLine);
    Put16(out, 1);
    out.resize(128, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int plane = 0; plane < 3; ++plane) {
            std::vector<uint8_t> line(bytesPerLine, 0);
            for (int x = 0; x < picture.width; ++x)
                line[x] = picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4 + plane];
            for (int x = 0; x < bytesPerLine;) {
                int run = 1;
                // The count has six bits, hence at most 63. A flat line of 64 bytes becomes a run
                // of 63 and a run of one. Runs stop at the end of each plane's line.
                while (x + run < bytesPerLine && run < 63 && line[x + run] == line[x])
                    ++run;
                PutPcxRun(out, line[x], run);
                x += run;
            }
        }
    return out;
}

// Twelve bytes per entry. Type 3 is a 16-bit value and type 4 a 32-bit one; in little-endian order
// a small 16-bit value written as 32 bits still lands in the first two bytes, where readers look
// for it.
void PutTiffEntry(std::vector<uint8_t>& out, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    Put16(out, tag);
    Put16(out, type);
    Put32(out, count);
    Put32(out, value);
}

// Baseline uncompressed RGB or RGBA TIFF in one strip, little-endian.
std::vector<uint8_t> EncodeTif(const SamplePicture& picture, bool withAlpha)
{
    const uint32_t samples = withAlpha ? 4 : 3;
    // Must equal the number of PutTiffEntry calls below, as the offsets depend on it. With alpha
    // the bit depths start at 8 + 2 + 132 + 4 = 146 and the pixels at 154. Tags must also stay in
    // ascending order.
    const uint32_t entries = withAlpha ? 11 : 10;
    const uint32_t ifdAt = 8;
    const uint32_t bitsAt = ifdAt + 2 + entries * 12 + 4;
    const uint32_t pixelsAt = bitsAt + samples * 2;
    const uint32_t pixelBytes = picture.width * picture.height * samples;
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    Put32(out, ifdAt);
    Put16(out, entries);
    PutTiffEntry(out, 256, 4, 1, picture.width);
    PutTiffEntry(out, 257, 4, 1, picture.height);
    // Three or four 16-bit depths don't fit in the entry's four value bytes, so it holds their
    // offset instead.
    PutTiffEntry(out, 258, 3, samples, bitsAt);
    PutTiffEntry(out, 259, 3, 1, 1);
    PutTiffEntry(out, 262, 3, 1, 2);
    PutTiffEntry(out, 273, 4, 1, pixelsAt);
    PutTiffEntry(out, 277, 3, 1, samples);
    PutTiffEntry(out, 278, 4, 1, picture.height);
    PutTiffEntry(out, 279, 4, 1, pixelBytes);
    PutTiffEntry(out, 284, 3, 1, 1);
    if (withAlpha)
        PutTiffEntry(out, 338, 3, 1, 2);  // unassociated alpha
    // A zero offset ends the chain of directories.
    Put32(out, 0);
    for (uint32_t i = 0; i < samples; ++i)
        Put16(out, 8);
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        for (uint32_t s = 0; s < samples; ++s)
            out.push_back(picture.rgba[i + s]);
    return out;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

bool SaveWithSdl(const char* path, PictureType type, const SamplePicture& picture, bool withAlpha)
{
    const bool keepAlpha = withAlpha && type == PictureType::Png;
    // This surface borrows the picture's bytes without copying them, so the picture must outlive
    // it. SDL wants a non-const pointer, but the surface is only read, as the source of the
    // conversion.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_ABGR8888));
    if (!rgba)
        return false;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_ConvertSurfaceFormat(rgba.get(), keepAlpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24, 0));
    if (!surface)
        return false;
    switch (type) {
    case PictureType::Bmp: return SDL_SaveBMP(surface.get(), path) == 0;
    case PictureType::Png: return IMG_SavePNG(surface.get(), path) == 0;
    case PictureType::Jpg: return IMG_SaveJPG(surface.get(), path, 95) == 0;
    default: return false;
    }
}

}  // namespace

SamplePicture MakeQuadrants(int width, int height, bool fadingAlpha)
{
    SamplePicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            uint8_t* texel = picture.At(x, y);
            texel[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
            texel[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
            texel[2] = bottom ? 255 : 0;
            // A height of one would divide by zero, so it stays opaque. With 64 rows, row 0 gets
            // 255, row 32 gets 255 - 129 = 126 and row 63 gets 0.
            texel[3] = fadingAlpha && height > 1 ? static_cast<uint8_t>(255 - 255 * y / (height - 1)) : 255;
        }
    return picture;
}

bool WritePicture(const char* path, PictureType type, const SamplePicture& picture, bool withAlpha)
{
    switch (type) {
    case PictureType::Tga: return Save(path, EncodeTga(picture, withAlpha));
    case PictureType::Pcx: return Save(path, EncodePcx(picture));
    case PictureType::Tif: return Save(path, EncodeTif(picture, withAlpha));
    case PictureType::Bmp:
    case PictureType::Png:
    case PictureType::Jpg: return SaveWithSdl(path, type, picture, withAlpha);
    case PictureType::None: break;
    }
    return false;
}
