/*
 * Feeds small hand-built wave files to FindWaveChunks and checks where it places the sound bytes.
 * Bytes joins the pieces made by Tag, LittleEndian32, FormatRecord and Zeros into a file image,
 * and a ChunkCase pairs that image with the expected result. Most of the cases are damaged or
 * oddly ordered files that the search must refuse.
 */
#include <gtest/gtest.h>

#include "TestSounds.h"
#include "audio/WaveFile.h"

namespace {

using testsounds::LittleEndian32;

std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The tag needs at least four characters. The braces choose the iterator-range constructor,
// because a pointer cannot convert to a byte.
std::vector<uint8_t> Tag(const char* tag)
{
    return {tag, tag + 4};
}

// A 16-byte PCM format record: mono, 22050 Hz, 16 bits.
std::vector<uint8_t> FormatRecord()
{
    return {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
}

std::vector<uint8_t> Zeros(size_t count)
{
    return std::vector<uint8_t>(count, 0);
}

struct ChunkCase {
    const char* name;
    std::vector<uint8_t> file;
    bool found;
    uint32_t pcmOffset;
    uint32_t pcmSize;
};

void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaveChunkSearch : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(WaveChunkSearch, FindsTheFormatAndTheSoundBytes)
{
    const ChunkCase& c = GetParam();
    WaveChunks chunks;
    ASSERT_EQ(FindWaveChunks(c.file.data(), c.file.size(), chunks), c.found);
    // Refused files have zeros as placeholders for offset and size, which are not compared.
    if (!c.found) return;
    EXPECT_EQ(chunks.pcmOffset, c.pcmOffset);
    EXPECT_EQ(chunks.pcmSize, c.pcmSize);
    EXPECT_EQ(chunks.format.channels, 1);
    EXPECT_EQ(chunks.format.samplesPerSecond, 22050u);
    EXPECT_EQ(chunks.format.bitsPerSample, 16);
}

const auto fmtChunk = Bytes({Tag("fmt "), LittleEndian32(16), FormatRecord()});
// The RIFF length is left at zero, yet files with this header are expected to be found, so the
// search must not rely on that field.
const auto riff = Bytes({Tag("RIFF"), LittleEndian32(0), Tag("WAVE")});

// Offsets add up from the pieces: 12 bytes of RIFF header, 24 of format chunk and 8 of data header
// put the sound at 44. The LIST chunk adds 8 + 4 bytes, hence 56. A length of 1000 with 10 bytes
// left is cut to 10, while zero, or 0x80000000, which is negative as a signed 32-bit number, is
// refused. A data chunk ahead of the format chunk does not count either.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveChunkSearch,
    ::testing::Values(
        ChunkCase{"plain", Bytes({riff, fmtChunk, Tag("data"), LittleEndian32(8), Zeros(8)}), true, 44, 8},
        ChunkCase{"other_chunk_between",
                  Bytes({riff, fmtChunk, Tag("LIST"), LittleEndian32(4), Tag("INFO"), Tag("data"),
                         LittleEndian32(4), Zeros(4)}),
                  true, 56, 4},
        ChunkCase{"length_cut_to_the_file", Bytes({riff, fmtChunk, Tag("data"), LittleEndian32(1000), Zeros(10)}),
                  true, 44, 10},
        ChunkCase{"data_before_fmt", Bytes({riff, Tag("data"), LittleEndian32(4), Zeros(4), fmtChunk}), false, 0, 0},
        ChunkCase{"no_data", Bytes({riff, fmtChunk}), false, 0, 0},
        ChunkCase{"no_fmt", Bytes({riff, Tag("data"), LittleEndian32(4), Zeros(4)}), false, 0, 0},
        ChunkCase{"zero_length", Bytes({riff, fmtChunk, Tag("data"), LittleEndian32(0), Zeros(8)}), false, 0, 0},
        ChunkCase{"negative_length", Bytes({riff, fmtChunk, Tag("data"), LittleEndian32(0x80000000u), Zeros(8)}),
                  false, 0, 0},
        ChunkCase{"length_field_cut_off", Bytes({riff, fmtChunk, Tag("data"), {4, 0}}), false, 0, 0},
        ChunkCase{"no_byte_after_data_header", Bytes({riff, fmtChunk, Tag("data"), LittleEndian32(4)}), false, 0, 0},
        ChunkCase{"format_record_cut_off", Bytes({riff, Tag("fmt "), LittleEndian32(16), {1, 0}}), false, 0, 0},
        ChunkCase{"empty", {}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
