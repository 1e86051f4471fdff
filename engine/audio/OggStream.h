#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"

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
    // The decoding library's state, with its reading position in the bytes: libvorbisfile's in
    // OggStream.cpp, stb_vorbis's in StbOggStream.cpp.
    struct Decoder;

    std::vector<uint8_t> fileData;  // both libraries read the bytes where they lie
    std::unique_ptr<Decoder> decoder;
    bool decoderOpen = false;
    platform::PcmFormat format;
};
