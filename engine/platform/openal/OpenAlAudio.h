#pragma once

#include <AL/alc.h>

#include "platform/AudioDevice.h"

namespace platform {

// The OpenAL Soft device: one device and context for all sound objects, one buffer and one source
// per sample, one source with a queue of two half-sized buffers per stream.
class OpenAlAudio : public AudioDevice {
public:
    ~OpenAlAudio() override;

    // Whether a default device can be opened at all (OpenAL Soft does not fall back to a null
    // device when there is no sound card).
    static bool DeviceAvailable();

    bool Open() override;
    void Close() override;
    std::unique_ptr<SampleVoice> CreateSample(const PcmFormat& format, const uint8_t* pcm,
                                              uint32_t size) override;
    std::unique_ptr<StreamVoice> CreateStream(const PcmFormat& format) override;

private:
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

// The OpenAL buffer format for a playable PCM layout.
int OpenAlFormat(const PcmFormat& format);

// An attenuation in hundredths of a decibel as an OpenAL gain.
float OpenAlGain(int hundredthsOfDb);

}  // namespace platform
