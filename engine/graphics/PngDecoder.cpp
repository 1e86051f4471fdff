#include "graphics/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct MemorySource {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

// libpng trusts its read function to deliver every byte it asks for. One that quietly delivers
// fewer leaves stale bytes in libpng's buffer, and a file cut inside an ancillary chunk then
// reads as that chunk, with a bad checksum, for ever. Running out of bytes is an error here.
void ReadFromMemory(png_structp png, png_bytep into, size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->at)
        png_error(png, "file cut short");
    std::memcpy(into, source->bytes + source->at, length);
    source->at += length;
}

void RaiseError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// A damaged file is simply not shown: nothing to tell the player on standard error.
void DropWarning(png_structp, png_const_charp) {}

// The reader's structures, released on every way out.
class PngReader {
public:
    PngReader()
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, RaiseError, DropWarning)),
          info(png ? png_create_info_struct(png) : nullptr)
    {
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_structp png;
    png_infop info;
};

// Every layout as 8-bit RGBA: palettes, grey and transparency entries expanded, 16 bits cut to
// 8, opaque alpha added where the file has none.
void AskForRgba(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool CarriesAlpha(png_structp png, png_infop info)
{
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
           png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// libpng reports errors by jumping back here. Only objects of the caller's frame are touched
// after the jump, so nothing is left half-destroyed.
bool ReadImage(PngReader& reader, MemorySource& source, DecodedPicture& picture, std::vector<png_bytep>& rows)
{
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    // A checksum that does not match means damaged bytes, in any chunk.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    picture.hasAlpha = CarriesAlpha(png, info);
    AskForRgba(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes)
        return false;
    picture.rgba.resize(rowBytes * picture.height);
    rows.resize(picture.height);
    for (int row = 0; row < picture.height; ++row)
        rows[row] = &picture.rgba[row * rowBytes];
    png_read_image(png, rows.data());
    // The rest of the file up to its end marker, checksums included.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t size, DecodedPicture& picture)
{
    picture = {};
    PngReader reader;
    if (!bytes || !reader.info)
        return false;
    MemorySource source{bytes, size, 0};
    std::vector<png_bytep> rows;
    if (!ReadImage(reader, source, picture, rows)) {
        picture = {};
        return false;
    }
    return true;
}
