/*
 * Decodes an Ogg Vorbis file held in memory into 16-bit PCM, one buffer half at a time. Open takes
 * over the bytes and starts the decoder, FillHalf continues from where the last call stopped, and
 * Rewind goes back to the start. A failed open, seek or decode ends in Close, after which FillHalf
 * gives only silence.
 */
#include "audio/OggStream.h"

#include <cstring>

#include "audio/StbVorbis.h"

struct OggStream::Decoder {
    stb_vorbis* vorbis = nullptr;
    int channels = 0;
};

OggStream::OggStream() : decoder(std::make_unique<Decoder>()) {}

OggStream::~OggStream()
{
    Close();
}

bool OggStream::Open(std::vector<uint8_t> bytes)
{
    Close();
    fileData = std::move(bytes);
    int error = 0;
    // stb_vorbis reads the bytes where they lie: they stay here until Close.
    decoder->vorbis = stb_vorbis_open_memory(fileData.data(), static_cast<int>(fileData.size()), &error, nullptr);
    if (!decoder->vorbis) {
        Close();
        return false;
    }
    decoderOpen = true;
    stb_vorbis_get_error(decoder->vorbis);  // from now on an error is one of decoding
    const stb_vorbis_info info = stb_vorbis_get_info(decoder->vorbis);
    decoder->channels = info.channels;
    format = platform::Pcm16Format(info.channels, static_cast<int>(info.sample_rate));
    return true;
}

void OggStream::Close()
{
    // The decoder goes before fileData is released, because it reads from that memory.
    if (decoder->vorbis)
        stb_vorbis_close(decoder->vorbis);
    decoder->vorbis = nullptr;
    decoderOpen = false;
    fileData = {};
}

void OggStream::Rewind()
{
    if (decoderOpen && !stb_vorbis_seek_start(decoder->vorbis))
        Close();
}

// stb_vorbis knows no holes: any decoding error closes the stream.
bool OggStream::FillHalf(uint8_t* half, uint32_t size, bool loop)
{
    // Whatever the decoder does not reach stays zero, which is silence in 16-bit PCM.
    std::memset(half, 0, size);
    if (!decoderOpen)
        return !loop;
    uint32_t filled = 0;
    while (filled < size) {
        // The size must be a whole number of frames: a remainder shorter than one frame also
        // yields 0 and would pass for the end.
        const uint32_t got = DecodeStbFrames(decoder->vorbis, decoder->channels, half + filled, size - filled);
        if (got > 0) {
            filled += got;
            continue;
        }
        if (stb_vorbis_get_error(decoder->vorbis) != VORBIS__no_error) {
            std::memset(half, 0, size);
            Close();
            return !loop;
        }
        if (!loop)
            return true;
        // The rest of this half stays silent; the next call decodes from the start again.
        Rewind();
        return false;
    }
    return false;
}
