#include "audio/OggFileDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "system/RegularFile.h"

namespace {

constexpr int ReadPieceBytes = 16384;

// An open decoder on a file, cleared on every way out.
class OggFile {
public:
    explicit OggFile(const char* path)
    {
        std::FILE* file = OpenRegularFile(path);
        if (!file) return;
        // On success the decoder owns the file and closes it in ov_clear; on failure we do.
        open = ov_open(file, &decoder, nullptr, 0) == 0;
        if (!open) std::fclose(file);
    }
    ~OggFile()
    {
        if (open) ov_clear(&decoder);
    }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    bool IsOpen() const { return open; }

    // Little-endian, 16-bit, signed: what the devices take.
    long Read(uint8_t* into, int bytes)
    {
        int bitstream = 0;
        return ov_read(&decoder, reinterpret_cast<char*>(into), bytes, 0, 2, 1, &bitstream);
    }

    vorbis_info* Info() { return ov_info(&decoder, -1); }

private:
    OggVorbis_File decoder{};
    bool open = false;
};

// The decoded length in bytes, 0 when nothing decodes, above the limit when it is too long.
// Both passes stop at the first error: libvorbis must not be asked again after one.
uint64_t CountDecodedBytes(const char* path)
{
    OggFile ogg(path);
    if (!ogg.IsOpen()) return 0;
    uint8_t scratch[ReadPieceBytes];
    uint64_t total = 0;
    for (long got; total <= MaxDecodedSampleBytes && (got = ogg.Read(scratch, ReadPieceBytes)) > 0;)
        total += static_cast<uint64_t>(got);
    return total;
}

// Decodes into pcm from the start, never past its size; returns the bytes decoded.
size_t DecodeInto(OggFile& ogg, std::vector<uint8_t>& pcm)
{
    size_t filled = 0;
    while (filled < pcm.size()) {
        const size_t space = pcm.size() - filled;
        const int ask = space < ReadPieceBytes ? static_cast<int>(space) : ReadPieceBytes;
        const long got = ogg.Read(pcm.data() + filled, ask);
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    return filled;
}

}  // namespace

bool DecodeOggFile(const char* path, platform::PcmFormat& format, std::vector<uint8_t>& pcm)
{
    pcm.clear();
    const uint64_t count = CountDecodedBytes(path);
    if (count == 0 || count > MaxDecodedSampleBytes) return false;

    OggFile ogg(path);
    const vorbis_info* info = ogg.IsOpen() ? ogg.Info() : nullptr;
    if (!info) return false;
    format = platform::Pcm16Format(info->channels, static_cast<int>(info->rate));
    pcm.resize(static_cast<size_t>(count));
    pcm.resize(DecodeInto(ogg, pcm));
    return !pcm.empty();
}
