/*
 * Decodes Ogg Vorbis from a byte vector the object owns, through callbacks that stand in for a
 * file. Open hands those callbacks to libvorbisfile, FillHalf then pulls PCM from it, and Rewind
 * seeks back to the start. The decoderOpen flag guards all use of the library state, and Close may
 * be called at any time, even twice.
 */
#include "audio/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// libvorbisfile's decoder, reading the bytes in memory through the stdio-like calls it expects.
struct OggStream::Decoder {
    OggVorbis_File file{};
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;

    static size_t Read(void* into, size_t size, size_t count, void* source);
    static int Seek(void* source, int64_t offset, int origin);
    static int CloseSource(void*) { return 0; }  // the bytes stay in memory until Close
    static long Tell(void* source) { return static_cast<long>(static_cast<const Decoder*>(source)->position); }
};

size_t OggStream::Decoder::Read(void* into, size_t size, size_t count, void* source)
{
    auto& decoder = *static_cast<Decoder*>(source);
    const size_t length = decoder.bytes->size();
    if (decoder.position >= length) return 0;
    // The copy is cut to what is left, and the result counts bytes, which equals fread's item
    // count when size is 1.
    const size_t copied = std::min(size * count, length - decoder.position);
    std::memcpy(into, decoder.bytes->data() + decoder.position, copied);
    decoder.position += copied;
    return copied;
}

int OggStream::Decoder::Seek(void* source, int64_t offset, int origin)
{
    auto& decoder = *static_cast<Decoder*>(source);
    const auto length = static_cast<int64_t>(decoder.bytes->size());
    int64_t base = 0;
    if (origin == SEEK_CUR) base = static_cast<int64_t>(decoder.position);
    if (origin == SEEK_END) base = length;
    const int64_t target = base + offset;
    // A target outside the data lands at its end: with 1000 bytes, -1200 from the end gives -200,
    // so the position becomes 1000 and the next Read returns 0.
    decoder.position = static_cast<size_t>(target >= 0 && target <= length ? target : length);
    return 0;
}

OggStream::OggStream() : decoder(std::make_unique<Decoder>()) {}

OggStream::~OggStream()
{
    Close();
}

bool OggStream::Open(std::vector<uint8_t> bytes)
{
    Close();
    fileData = std::move(bytes);
    // The decoder points at the member, not the moved-from argument, so fileData must stay
    // unchanged until Close.
    decoder->bytes = &fileData;
    decoder->position = 0;
    const ov_callbacks callbacks{Decoder::Read, Decoder::Seek, Decoder::CloseSource, Decoder::Tell};
    if (ov_open_callbacks(decoder.get(), &decoder->file, nullptr, 0, callbacks) != 0) {
        // decoderOpen is still false here, so this only drops the bytes and skips ov_clear.
        Close();
        return false;
    }
    decoderOpen = true;
    const vorbis_info* info = ov_info(&decoder->file, -1);
    if (!info) {
        Close();
        return false;
    }
    format = platform::Pcm16Format(info->channels, static_cast<int>(info->rate));
    return true;
}

void OggStream::Close()
{
    if (decoderOpen) ov_clear(&decoder->file);
    decoderOpen = false;
    fileData = {};
    decoder->position = 0;
}

void OggStream::Rewind()
{
    if (decoderOpen && ov_time_seek(&decoder->file, 0.0) != 0) Close();
}

bool OggStream::FillHalf(uint8_t* half, uint32_t size, bool loop)
{
    std::memset(half, 0, size);
    // A closed stream still ends a non-looping track, while a looping one goes on in silence.
    if (!decoderOpen) return !loop;
    uint32_t filled = 0;
    while (filled < size) {
        int bitstream = 0;
        // ov_read may return less than asked, so the loop goes on until the half is full.
        const long got = ov_read(&decoder->file, reinterpret_cast<char*>(half + filled),
                                 static_cast<int>(size - filled), 0, 2, 1, &bitstream);
        if (got > 0) {
            filled += static_cast<uint32_t>(got);
            continue;
        }
        // This also wipes what this call had already decoded into the half.
        if (got < 0) std::memset(half, 0, size);
        // After any error but a hole in the data the decoder is unusable: libvorbis, asked
        // again, divides by zero on a stream whose setup header it could not take.
        if (got < 0 && got != OV_HOLE) {
            Close();
            return !loop;
        }
        // Reached at the end of the data or after a hole. If a looping track ends 10000 bytes into
        // a half, the rest stays silent and the next call starts from the first sample.
        if (!loop) return true;
        Rewind();
        return false;
    }
    return false;
}
