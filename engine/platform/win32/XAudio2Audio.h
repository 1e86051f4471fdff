#pragma once

#include <xaudio2.h>

#include "platform/AudioDevice.h"

namespace platform::win32 {

// The sound card through XAudio2 2.8: one engine and mastering voice for all sound objects, one
// source voice per sample, one per stream. Opening first asks the system whether it has an
// output device at all, since creating the mastering voice without one may crash (under Wine
// without a sound card it does); without one, Open fails and the virtual device takes over.
class XAudio2Audio : public AudioDevice {
public:
    ~XAudio2Audio() override;

    static bool HasOutputDevice();

    bool Open() override;
    void Close() override;
    std::unique_ptr<SampleVoice> CreateSample(const PcmFormat& format, const uint8_t* pcm, uint32_t size) override;
    std::unique_ptr<StreamVoice> CreateStream(const PcmFormat& format) override;

private:
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
    bool comStarted = false;
};

// The PCM layout as XAudio2 takes it.
WAVEFORMATEX WaveFormatOf(const PcmFormat& format);

// An attenuation in hundredths of a decibel as a voice's volume (an amplitude factor).
float VolumeOf(int hundredthsOfDb);

}  // namespace platform::win32
