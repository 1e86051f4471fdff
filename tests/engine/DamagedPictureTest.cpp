// Damaged PNG files, as a corrupted data set holds them: every one is refused at once, and
// quietly. A file cut inside an ancillary chunk once made the decoder read that chunk for ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PictureWriter.h"
#include "graphics/PictureDecoder.h"
#include "MakeTemporaryFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The CRC-32 that PNG uses, taken bit by bit from the lowest up, starting from all ones and
// inverted at the end. Chunk relies on it, since a wrong checksum would get even the undamaged
// picture refused.
uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // Subtracting the lowest bit from 0 gives a mask of all ones or of zero, so the polynomial
        // is mixed in only when that bit is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 320 goes in as 0, 0, 1, 64.
void PutBe32(Bytes& into, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        into.push_back(static_cast<uint8_t>(value >> shift));
}

// Builds a whole chunk: length, type, data, checksum. The type must have four characters, and the
// length counts the data alone.
Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes chunk;
    PutBe32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, so the first 4 bytes are skipped. With
    // 4 bytes of data it is taken over 8 bytes, and the chunk comes to 16.
    PutBe32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    return chunk;
}

// A file that can't be opened gives an empty vector, not an error.
Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A valid 64 x 64 PNG with ancillary chunks before its image data and one after it.
Bytes DecoratedPng()
{
    const std::filesystem::path folder = MakeTemporaryFolder("damaged-picture");
    const std::string path = (folder / "plain.png").string();
    EXPECT_TRUE(WritePicture(path.c_str(), PictureType::Png, MakeQuadrants(64, 64, true), true));
    const Bytes plain = ReadBytes(path);
    std::filesystem::remove_all(folder);

    // IHDR takes 4 + 4 + 13 + 4 = 25 bytes and must stay the first chunk, so the additions go in
    // behind it.
    constexpr size_t AfterHeader = 8 + 25;  // signature and IHDR
    Bytes png(plain.begin(), plain.begin() + AfterHeader);
    for (const Bytes& chunk : {Chunk("gAMA", {0, 0, 0xB1, 0x8F}), Chunk("cHRM", Bytes(32, 0x11)),
                               Chunk("bKGD", {0, 0xFF, 0, 0xFF, 0, 0xFF})})
        png.insert(png.end(), chunk.begin(), chunk.end());
    const Bytes text = Chunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'});
    // The last 12 bytes are held back: IEND has no data and must close the file, so the text goes
    // in before it.
    png.insert(png.end(), plain.begin() + AfterHeader, plain.end() - 12);
    png.insert(png.end(), text.begin(), text.end());
    png.insert(png.end(), plain.end() - 12, plain.end());  // IEND
    return png;
}

// The offsets of each chunk's checksum.
std::vector<size_t> ChecksumOffsets(const Bytes& png)
{
    std::vector<size_t> offsets;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = (size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        // IHDR starts at 8 and holds 13 bytes, so its checksum is at 8 + 8 + 13 = 29 and the next
        // chunk begins at 33.
        offsets.push_back(at + 8 + length);
        at += 12 + length;
    }
    return offsets;
}

bool Decodes(const Bytes& bytes)
{
    DecodedPicture picture;
    const bool decoded = DecodePictureBytes(bytes.data(), bytes.size(), PictureType::Png, picture);
    // A width must be set exactly when decoding succeeds, so a refused file may not leave a size
    // behind.
    EXPECT_EQ(decoded, picture.width > 0);
    return decoded;
}

}  // namespace

TEST(DamagedPng, TheUndamagedFileDecodes)
{
    DecodedPicture picture;
    const Bytes png = DecoratedPng();
    ASSERT_TRUE(DecodePictureBytes(png.data(), png.size(), PictureType::Png, picture));
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 64);
    EXPECT_TRUE(picture.hasAlpha);
    EXPECT_EQ(ChecksumOffsets(png).back() + 4, png.size());  // the chunk walk covers the whole file
}

TEST(DamagedPng, EveryCutIsRefusedQuietly)
{
    const Bytes png = DecoratedPng();
    testing::internal::CaptureStderr();
    // Runs from an empty buffer to a file that lacks just its last byte, part of IEND's checksum.
    for (size_t size = 0; size < png.size(); ++size)
        EXPECT_FALSE(Decodes(Bytes(png.begin(), png.begin() + size))) << "cut to " << size << " bytes";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DamagedPng, EveryWrongChecksumIsRefusedQuietly)
{
    const Bytes png = DecoratedPng();
    testing::internal::CaptureStderr();
    for (size_t offset : ChecksumOffsets(png)) {
        Bytes damaged = png;
        // One flipped bit makes the stored checksum wrong while length, type and data stay intact,
        // so nothing else can cause the refusal.
        damaged[offset] ^= 0x40;
        EXPECT_FALSE(Decodes(damaged)) << "checksum at " << offset;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DamagedPng, TheKeptDamagedFilesAreRefusedQuietly)
{
    // One capture spans both files, so a message about either fails the check at the end.
    testing::internal::CaptureStderr();
    for (const char* name : {"damaged-chunk.png", "damaged-icon.png"})
        EXPECT_FALSE(Decodes(ReadBytes(std::filesystem::path(QUORVEX_PICTURE_CASES) / name))) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
