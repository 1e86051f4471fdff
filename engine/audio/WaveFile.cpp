/*
 * Locates the format record and the PCM bytes of a wave file in memory, without copying the sound.
 * FindWaveChunks searches for the tags, checks that the headers lie inside the file, and only then
 * reads the little-endian fields. The result is written after the last check, so a failure leaves
 * the caller's chunks untouched.
 */
#include "audio/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t TagBytes = 4;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FormatRecordBytes = 16;

// Offset of the first occurrence of the tag in [0, end), or end when there is none.
size_t FindTag(const uint8_t* bytes, size_t end, const char* tag)
{
    const uint8_t* found = std::search(bytes, bytes + end, tag, tag + TagBytes);
    return static_cast<size_t>(found - bytes);
}

uint16_t Read16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t Read32(const uint8_t* at)
{
    // Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

platform::PcmFormat ReadFormatRecord(const uint8_t* at)
{
    platform::PcmFormat format;
    format.formatTag = Read16(at);
    format.channels = Read16(at + 2);
    format.samplesPerSecond = Read32(at + 4);
    format.bytesPerSecond = Read32(at + 8);
    format.blockAlign = Read16(at + 12);
    format.bitsPerSample = Read16(at + 14);
    return format;
}

}  // namespace

bool FindWaveChunks(const uint8_t* bytes, size_t size, WaveChunks& chunks)
{
    const size_t data = FindTag(bytes, size, "data");
    // A missing tag gives data == size, so this one test covers both no tag and a cut-off header.
    if (data + ChunkHeaderBytes > size) return false;
    const size_t fmt = FindTag(bytes, data, "fmt ");
    if (fmt == data || fmt + ChunkHeaderBytes + FormatRecordBytes > size) return false;

    // Read as signed, so a length field of 0xFFFFFFFF becomes -1 and is refused.
    const auto length = static_cast<int32_t>(Read32(bytes + data + TagBytes));
    if (length <= 0) return false;
    const size_t present = size - (data + ChunkHeaderBytes);
    if (present == 0) return false;
    chunks.format = ReadFormatRecord(bytes + fmt + ChunkHeaderBytes);
    chunks.pcmOffset = static_cast<uint32_t>(data + ChunkHeaderBytes);
    // With the tag at 36 in a file of 1000 bytes, 956 are present; a stated length of 2000 is cut
    // to 956.
    chunks.pcmSize = static_cast<uint32_t>(std::min<size_t>(static_cast<size_t>(length), present));
    return true;
}
