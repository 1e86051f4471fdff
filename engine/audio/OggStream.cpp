#include "audio/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

OggStream::OggStream() : decoder(std::make_unique<OggVorbis_File>()) {}

OggStream::~OggStream()
{
    Close();
}

bool OggStream::Open(std::vector<uint8_t> bytes)
{
    Close();
    fileData = std::move(bytes);
    fileSize = static_cast<uint32_t>(fileData.size());
    filePos = 0;
    const ov_callbacks callbacks{ReadSource, SeekSource, CloseSource, TellSource};
    if (ov_open_callbacks(this, decoder.get(), nullptr, 0, callbacks) != 0) {
        Close();
        return false;
    }
    decoderOpen = true;
    const vorbis_info* info = ov_info(decoder.get(), -1);
    if (!info) {
        Close();
        return false;
    }
    format = platform::Pcm16Format(info->channels, static_cast<int>(info->rate));
    return true;
}

void OggStream::Close()
{
    if (decoderOpen) ov_clear(decoder.get());
    decoderOpen = false;
    fileData = {};
    fileSize = 0;
    filePos = 0;
}

void OggStream::Rewind()
{
    if (decoderOpen && ov_time_seek(decoder.get(), 0.0) != 0) Close();
}

bool OggStream::FillHalf(uint8_t* half, uint32_t size, bool loop)
{
    std::memset(half, 0, size);
    if (!decoderOpen) return !loop;
    uint32_t filled = 0;
    while (filled < size) {
        int bitstream = 0;
        const long got = ov_read(decoder.get(), reinterpret_cast<char*>(half + filled),
                                 static_cast<int>(size - filled), 0, 2, 1, &bitstream);
        if (got > 0) {
            filled += static_cast<uint32_t>(got);
            continue;
        }
        if (got < 0) std::memset(half, 0, size);
        // After any error but a hole in the data the decoder is unusable: libvorbis, asked
        // again, divides by zero on a stream whose setup header it could not take.
        if (got < 0 && got != OV_HOLE) {
            Close();
            return !loop;
        }
        if (!loop) return true;
        Rewind();
        return false;
    }
    return false;
}

size_t OggStream::ReadSource(void* into, size_t size, size_t count, void* source)
{
    auto& stream = *static_cast<OggStream*>(source);
    if (stream.filePos >= stream.fileSize) return 0;
    const size_t wanted = size * count;
    const size_t copied = std::min<size_t>(wanted, stream.fileSize - stream.filePos);
    std::memcpy(into, stream.fileData.data() + stream.filePos, copied);
    stream.filePos += static_cast<uint32_t>(copied);
    return copied;
}

int OggStream::SeekSource(void* source, int64_t offset, int origin)
{
    auto& stream = *static_cast<OggStream*>(source);
    int64_t base = 0;
    if (origin == SEEK_CUR) base = stream.filePos;
    if (origin == SEEK_END) base = stream.fileSize;
    const int64_t target = base + offset;
    const bool inside = target >= 0 && target <= static_cast<int64_t>(stream.fileSize);
    stream.filePos = inside ? static_cast<uint32_t>(target) : stream.fileSize;
    return 0;
}

int OggStream::CloseSource(void*)
{
    // The bytes stay in memory until the stream is closed.
    return 0;
}

long OggStream::TellSource(void* source)
{
    return static_cast<const OggStream*>(source)->filePos;
}
