/*
 * Finds width and height in the raw bytes of six file formats without decoding pixels.
 * ReadPictureSize picks the parser by the type it is given; the parser checks that the bytes reach
 * far enough before it reads a field, then passes its numbers to Found. Found alone writes the
 * results, so a false return leaves the caller's width and height as they were.
 */
#include "graphics/PictureHeader.h"

#include <cstdlib>
#include <cstring>

namespace {

// These four build numbers byte by byte, so neither alignment nor the machine's byte order
// matters: the bytes 80 02 (hex) read here as 0x0280, which is 640.
uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
uint32_t Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

bool Found(long w, long h, int& width, int& height)
{
    // A 32-bit size above INT32_MAX arrives negative where long is 32 bits and fails the first
    // tests; where long is 64 bits the last two catch it.
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngSize(const uint8_t* b, size_t n, int& width, int& height)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24 || std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    return Found(Be32(b + 16), Be32(b + 20), width, height);
}

bool BmpSize(const uint8_t* b, size_t n, int& width, int& height)
{
    if (n < 26 || b[0] != 'B' || b[1] != 'M')
        return false;
    if (Le32(b + 14) == 12)  // the old OS/2 header with 16-bit sizes
        return Found(Le16(b + 18), Le16(b + 20), width, height);
    // A negative height marks rows stored top to bottom, so only its magnitude is the size: -480
    // gives 480.
    const long h = static_cast<int32_t>(Le32(b + 22));
    return Found(static_cast<int32_t>(Le32(b + 18)), std::labs(h), width, height);
}

bool TgaSize(const uint8_t* b, size_t n, int& width, int& height)
{
    return n >= 18 && Found(Le16(b + 12), Le16(b + 14), width, height);
}

// Also checks the line layout, which the decoder trusts when it sizes its buffers.
bool PcxSize(const uint8_t* b, size_t n, int& width, int& height)
{
    if (n < 128 || b[0] != 0x0A)
        return false;
    // The header holds inclusive corners, so 0 to 319 is 320 pixels.
    const long w = static_cast<long>(Le16(b + 8)) - static_cast<long>(Le16(b + 4)) + 1;
    const long h = static_cast<long>(Le16(b + 10)) - static_cast<long>(Le16(b + 6)) + 1;
    const long bits = b[3];  // signed: long is 32 bits on Windows, and w may be negative
    const uint32_t planes = b[65];
    const long bytesPerLine = Le16(b + 66);
    if ((bits != 1 && bits != 2 && bits != 4 && bits != 8) || planes < 1 || planes > 4)
        return false;
    // A line must hold one plane's pixels rounded up to whole bytes, with little padding beyond:
    // 320 pixels of 8 bits accept 320 to 328 bytes, 10 pixels of 1 bit accept 2 to 9.
    if (bytesPerLine < (w * bits + 7) / 8 || bytesPerLine > w * bits / 8 + 8)
        return false;
    return Found(w, h, width, height);
}

bool IsStartOfFrame(uint8_t marker)
{
    // C4, C8 and CC lie inside the range but are not frame headers (C4 carries Huffman tables), so
    // a size read from them would be nonsense.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool JpgSize(const uint8_t* b, size_t n, int& width, int& height)
{
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF)
            return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        const size_t length = Be16(b + at + 2);
        if (IsStartOfFrame(marker))
            return at + 9 <= n && Found(Be16(b + at + 7), Be16(b + at + 5), width, height);
        // The length counts its own two bytes but not the marker's, so less than 2 is damage. A
        // segment at 2 with length 16 is followed by one at 20.
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

bool TifSize(const uint8_t* b, size_t n, int& width, int& height)
{
    if (n < 8)
        return false;
    const bool little = b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0;
    const bool big = b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42;
    if (!little && !big)
        return false;
    auto u16 = [&](size_t at) { return little ? Le16(b + at) : Be16(b + at); };
    auto u32 = [&](size_t at) { return little ? Le32(b + at) : Be32(b + at); };
    const size_t ifd = u32(4);
    if (ifd > n || n - ifd < 2)
        return false;
    const size_t count = u16(ifd);
    // The image library takes the first of two entries and allocates for the sizes it finds
    // before it reads a pixel: a size given twice, or tiles larger than any picture, is damage.
    enum { Width, Length, TileWidth, TileLength, Fields };
    long value[Fields] = {};
    bool seen[Fields] = {};
    // Entries are 12 bytes each. One that would run past the end stops the loop, and a size not
    // found by then stays 0, which Found refuses.
    for (size_t i = 0; i < count && ifd + 2 + (i + 1) * 12 <= n; ++i) {
        const size_t entry = ifd + 2 + i * 12;
        const uint32_t tag = u16(entry);
        const int field = tag == 256   ? Width
                          : tag == 257 ? Length
                          : tag == 322 ? TileWidth
                          : tag == 323 ? TileLength
                                       : -1;
        if (field < 0)
            continue;
        if (seen[field])
            return false;
        seen[field] = true;
        // Type 3 is a 16-bit value in the first two bytes of a four-byte field. In a big-endian
        // file 640 is stored as 02 80 00 00 (hex), which read as 32 bits would be 41943040.
        value[field] = u16(entry + 2) == 3 ? u16(entry + 8) : u32(entry + 8);
    }
    if (value[TileWidth] > MaxPictureSide || value[TileLength] > MaxPictureSide)
        return false;
    return Found(value[Width], value[Length], width, height);
}

}  // namespace

bool ReadPictureSize(const uint8_t* bytes, size_t size, PictureType type, int& width, int& height)
{
    if (!bytes)
        return false;
    switch (type) {
    case PictureType::Png: return PngSize(bytes, size, width, height);
    case PictureType::Bmp: return BmpSize(bytes, size, width, height);
    case PictureType::Tga: return TgaSize(bytes, size, width, height);
    case PictureType::Pcx: return PcxSize(bytes, size, width, height);
    case PictureType::Jpg: return JpgSize(bytes, size, width, height);
    case PictureType::Tif: return TifSize(bytes, size, width, height);
    case PictureType::None: break;
    }
    return false;
}
