#pragma once

#include <xaudio2.h>

#include <memory>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform::win32 {

// One sample: a source voice and the PCM it plays, which XAudio2 reads where it lies.
class XAudio2SampleVoice : public SampleVoice {
public:
    static std::unique_ptr<XAudio2SampleVoice> Create(IXAudio2& engine, const PcmFormat& format, const uint8_t* pcm,
                                                      uint32_t size);
    ~XAudio2SampleVoice() override;
    XAudio2SampleVoice(const XAudio2SampleVoice&) = delete;
    XAudio2SampleVoice& operator=(const XAudio2SampleVoice&) = delete;

    void Play(bool loop) override;
    void Stop() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;

private:
    XAudio2SampleVoice() = default;

    IXAudio2SourceVoice* voice = nullptr;
    std::vector<uint8_t> samples;
    bool started = false;
};

}  // namespace platform::win32
