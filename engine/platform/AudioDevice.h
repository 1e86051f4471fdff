#pragma once

#include <cstdint>
#include <memory>

// The audio seam. KSample keeps the rules (which file, which volume, when to refill); a backend
// only holds PCM and plays it. Two backends: OpenAL Soft, and a virtual device that plays nothing
// but keeps play state on the engine clock, so the game behaves the same without a sound card.
namespace platform {

// A PCM layout as a wave file's format record gives it (all fields little-endian in the file).
struct PcmFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

inline constexpr uint16_t PcmFormatTag = 1;

// The 16-bit format of decoded Ogg data.
PcmFormat Pcm16Format(int channels, int samplesPerSecond);

// Plain PCM, mono or stereo, 8 or 16 bits, with a consistent block size and byte rate: what both
// backends accept. Anything else leaves the sound silent.
bool IsPlayablePcm(const PcmFormat& format);

// One short sound, its PCM held by the device.
class SampleVoice {
public:
    virtual ~SampleVoice() = default;
    // From the start, once or looping.
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    // Hundredths of a decibel below full level (0 = full, 10000 = silent).
    virtual void SetAttenuation(int hundredthsOfDb) = 0;
    virtual bool IsPlaying() = 0;
};

// A ring of two halves that plays round and round while the streaming thread refills the half
// playback has just left. All operations may be called from the main and the streaming thread.
class StreamVoice {
public:
    static constexpr uint32_t HalfBytes = 0x4000;

    virtual ~StreamVoice() = default;
    // Plays the ring from its current position.
    virtual void Play() = 0;
    // Stops; the position stays.
    virtual void Stop() = 0;
    // Position back to the start of half 0; forgets pending half signals.
    virtual void Rewind() = 0;
    virtual void SetAttenuation(int hundredthsOfDb) = 0;
    virtual bool IsPlaying() = 0;
    // Waits up to timeoutMs for playback to have entered the given half since the last time this
    // reported it; true when it did. Called by the streaming thread only.
    virtual bool WaitForHalf(int half, int timeoutMs) = 0;
    // Replaces the given half with HalfBytes bytes.
    virtual void FillHalf(int half, const uint8_t* bytes) = 0;
    // Both halves silent.
    virtual void Silence() = 0;
};

// One process-wide device. Open and Close bracket the life of the sound objects: the first
// KSample opens it, the last one closes it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Null when the device cannot hold this sound (unplayable format, no memory).
    virtual std::unique_ptr<SampleVoice> CreateSample(const PcmFormat& format, const uint8_t* pcm,
                                                      uint32_t size) = 0;
    // A silent ring of two halves of 16-bit PCM; null when the device cannot stream this format.
    virtual std::unique_ptr<StreamVoice> CreateStream(const PcmFormat& format) = 0;
};

}  // namespace platform
