#pragma once

#include <AL/al.h>

#include <memory>

#include "platform/AudioDevice.h"

namespace platform {

// One sample: its PCM in one OpenAL buffer (mono held as stereo), played by its own source.
class OpenAlSampleVoice : public SampleVoice {
public:
    // Null when OpenAL refuses the buffer or the source (or there is nothing to play).
    static std::unique_ptr<OpenAlSampleVoice> Create(const PcmFormat& format, const uint8_t* pcm,
                                                     uint32_t size);
    ~OpenAlSampleVoice() override;
    OpenAlSampleVoice(const OpenAlSampleVoice&) = delete;
    OpenAlSampleVoice& operator=(const OpenAlSampleVoice&) = delete;

    void Play(bool loop) override;
    void Stop() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;

private:
    OpenAlSampleVoice() = default;

    ALuint buffer = 0;
    ALuint source = 0;
};

// A source for flat, unpositioned playback: at the listener, no distance fall-off.
void MakeFlatSource(ALuint source);

}  // namespace platform
