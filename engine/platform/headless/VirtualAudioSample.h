#pragma once

#include <cstdint>

#include "platform/AudioDevice.h"

namespace platform {

class VirtualAudio;

// A sample on the virtual device: its length in milliseconds and play state on the engine clock.
class VirtualSampleVoice : public SampleVoice {
public:
    VirtualSampleVoice(VirtualAudio& device, const PcmFormat& format, uint32_t size);
    ~VirtualSampleVoice() override;
    VirtualSampleVoice(const VirtualSampleVoice&) = delete;
    VirtualSampleVoice& operator=(const VirtualSampleVoice&) = delete;

    void Play(bool loop) override;
    void Stop() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;

    const PcmFormat& Format() const { return format; }
    uint32_t Size() const { return size; }
    uint32_t LengthMs() const { return lengthMs; }
    int Attenuation() const { return attenuation; }
    bool Looping() const { return looping; }
    int TimesPlayed() const { return timesPlayed; }

private:
    VirtualAudio& device;
    PcmFormat format;
    uint32_t size;
    uint32_t lengthMs;
    int attenuation = 0;
    bool playing = false;
    bool looping = false;
    uint32_t startedAt = 0;
    int timesPlayed = 0;
};

// The engine clock, or the machine's steady clock when no clock is installed.
uint32_t EngineMilliseconds();

}  // namespace platform
