/*
 * Turns finished pictures into image files in four formats. The Targa and bitmap writers build the
 * whole file in a byte string with Put16 and Put32, and only then open the target and hand the
 * string to Finish. The JPEG writer feeds libjpeg one row at a time, and the PNG writer leaves the
 * encoding to cairo. The first three read RgbaImage pixels as red, green, blue, alpha and reorder
 * or drop channels as the format needs.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace picturegen {

namespace {

// Empties an existing file. A folder that cannot be created throws filesystem_error, which is
// itself a std::runtime_error, so callers need to catch just one type.
std::ofstream OpenForWriting(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return out;
}

// Low byte first whatever the host's byte order, as Targa and bitmap headers require: 288 (0x0120)
// becomes 20 01. Bits above the sixteenth are dropped.
void Put16(std::string& bytes, unsigned v)
{
    bytes.push_back(static_cast<char>(v & 255));
    bytes.push_back(static_cast<char>((v >> 8) & 255));
}

void Put32(std::string& bytes, unsigned v)
{
    Put16(bytes, v & 0xFFFF);
    Put16(bytes, v >> 16);
}

void Finish(std::ofstream& out, const std::string& bytes, const std::filesystem::path& path)
{
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

void WriteTga(const std::filesystem::path& path, const RgbaImage& image)
{
    std::string bytes;
    bytes += '\0';    // no image id
    bytes += '\0';    // no colour map
    bytes += '\x02';  // uncompressed true colour
    // The colour map fields stay in the header even without a map; these five bytes bring the
    // origin to its place at offset 8.
    bytes.append(5, '\0');
    Put16(bytes, 0);  // x origin
    Put16(bytes, 0);  // y origin
    Put16(bytes, static_cast<unsigned>(image.width));
    Put16(bytes, static_cast<unsigned>(image.height));
    bytes += '\x20';  // 32 bits per pixel
    bytes += '\x28';  // 8 alpha bits, first row is the top row
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            // Targa stores blue first, so red and blue change places.
            bytes += static_cast<char>(p[2]);
            bytes += static_cast<char>(p[1]);
            bytes += static_cast<char>(p[0]);
            bytes += static_cast<char>(p[3]);
        }
    }
    auto out = OpenForWriting(path);
    Finish(out, bytes, path);
}

void WriteBmp(const std::filesystem::path& path, const RgbaImage& image)
{
    // Bitmap rows are padded to a multiple of four bytes: 131 pixels take 393 bytes, rounded up to
    // 396.
    const unsigned rowBytes = (static_cast<unsigned>(image.width) * 3 + 3) & ~3u;
    const unsigned dataBytes = rowBytes * static_cast<unsigned>(image.height);
    std::string bytes = "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54 here and in
    // the offset below.
    Put32(bytes, 54 + dataBytes);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<unsigned>(image.width));
    Put32(bytes, static_cast<unsigned>(image.height));
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);  // no compression
    Put32(bytes, dataBytes);
    Put32(bytes, 2835);  // 72 dpi
    Put32(bytes, 2835);
    Put32(bytes, 0);
    Put32(bytes, 0);
    // The positive height in the header means bottom row first, so this loop has to run upwards.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            bytes += static_cast<char>(p[2]);
            bytes += static_cast<char>(p[1]);
            bytes += static_cast<char>(p[0]);
        }
        bytes.append(rowBytes - static_cast<unsigned>(image.width) * 3, '\0');
    }
    auto out = OpenForWriting(path);
    Finish(out, bytes, path);
}

void WriteJpeg(const std::filesystem::path& path, const RgbaImage& image, int quality)
{
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path.string());
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Has to be set before jpeg_create_compress, which already reports its errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and also reset the quality, so this
    // call sits between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.write_JFIF_header = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            row[static_cast<size_t>(x) * 3] = p[0];
            row[static_cast<size_t>(x) * 3 + 1] = p[1];
            row[static_cast<size_t>(x) * 3 + 2] = p[2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg does not close the file. It still writes in jpeg_finish_compress, so closing comes
    // last, and a late write error can surface here.
    if (std::fclose(file) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void WritePng(const std::filesystem::path& path, Picture& picture)
{
    std::filesystem::create_directories(path.parent_path());
    // Completes any pending drawing before the pixels are read.
    cairo_surface_flush(picture.Surface());
    if (cairo_surface_write_to_png(picture.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace picturegen
