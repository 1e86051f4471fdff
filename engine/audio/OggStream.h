#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"

struct OggVorbis_File;

// A whole Ogg Vorbis file held in memory and decoded piece by piece into the halves of a stream.
// Used by one thread at a time: the streaming thread while it runs, the main thread otherwise.
class OggStream {
public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Takes the file's bytes and opens the decoder on them. False when they are not Ogg Vorbis.
    bool Open(std::vector<uint8_t> bytes);
    // Closes the decoder and releases the bytes.
    void Close();
    bool IsOpen() const { return decoderOpen; }
    // 16-bit PCM at the file's channels and rate; valid while open.
    const platform::PcmFormat& Format() const { return format; }
    // Back to the first sample. A stream that cannot seek there is damaged and closes.
    void Rewind();

    // Fills one half from where decoding stands, the rest of the half left silent. At the end of
    // the track a looping stream rewinds for the next half and a non-looping one reports the end
    // (true). A decoding error silences the whole half and counts as the end of the track; any
    // error but a hole in the data also closes the stream, whose halves are silent from then on.
    bool FillHalf(uint8_t* half, uint32_t size, bool loop);

private:
    // The in-memory source, with the stdio-like contract the decoder expects.
    static size_t ReadSource(void* into, size_t size, size_t count, void* source);
    static int SeekSource(void* source, int64_t offset, int origin);
    static int CloseSource(void* source);
    static long TellSource(void* source);

    std::vector<uint8_t> fileData;
    uint32_t fileSize = 0;
    uint32_t filePos = 0;
    std::unique_ptr<OggVorbis_File> decoder;
    bool decoderOpen = false;
    platform::PcmFormat format;
};
