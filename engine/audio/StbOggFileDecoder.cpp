/*
 * Decodes an Ogg Vorbis file to PCM in a single pass with stb_vorbis, growing the output as it
 * goes.
 */
#include "audio/OggFileDecoder.h"

#include <memory>

#include "audio/FileBytes.h"
#include "audio/StbVorbis.h"

namespace {

constexpr uint32_t ReadPieceBytes = 16384;

struct VorbisClose {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

}  // namespace

bool DecodeOggFile(const char* path, platform::PcmFormat& format, std::vector<uint8_t>& pcm)
{
    pcm.clear();
    // Declared before the decoder so that it is destroyed after it, since stb_vorbis reads these
    // bytes in place.
    std::vector<uint8_t> file;
    if (!ReadWholeFile(path, file))
        return false;
    int error = 0;
    std::unique_ptr<stb_vorbis, VorbisClose> vorbis(
        stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &error, nullptr));
    if (!vorbis)
        return false;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    uint64_t total = 0;
    while (total <= MaxDecodedSampleBytes) {
        // Makes room for one more piece: at total 16384 the buffer grows to 32768. Resizing may
        // move the data, so the write address is taken afterwards.
        pcm.resize(static_cast<size_t>(total) + ReadPieceBytes);
        const uint32_t got = DecodeStbFrames(vorbis.get(), info.channels, pcm.data() + total, ReadPieceBytes);
        total += got;
        if (got == 0)
            break;
    }
    pcm.resize(static_cast<size_t>(total));
    if (pcm.empty() || total > MaxDecodedSampleBytes) {
        pcm.clear();
        return false;
    }
    format = platform::Pcm16Format(info.channels, static_cast<int>(info.sample_rate));
    return true;
}
