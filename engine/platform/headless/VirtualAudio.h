#pragma once

#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

class VirtualSampleVoice;
class VirtualStreamVoice;

// The audio device of headless runs and of machines without a sound card: it plays nothing, but a
// sample is "playing" for its length on the engine clock (or until stopped, when it loops), so the
// game, which starts some sounds only while they are not playing, behaves as with a sound card.
// A stream's ring advances in real time, as a sound card's would, because its thread reads it.
// The live voices are listed for tests.
class VirtualAudio : public AudioDevice {
public:
    bool Open() override;
    void Close() override;
    std::unique_ptr<SampleVoice> CreateSample(const PcmFormat& format, const uint8_t* pcm,
                                              uint32_t size) override;
    std::unique_ptr<StreamVoice> CreateStream(const PcmFormat& format) override;

    bool IsOpen() const { return open; }
    int TimesOpened() const { return timesOpened; }
    // Live voices in creation order.
    const std::vector<VirtualSampleVoice*>& Samples() const { return samples; }
    const std::vector<VirtualStreamVoice*>& Streams() const { return streams; }

private:
    friend class VirtualSampleVoice;
    friend class VirtualStreamVoice;
    void Forget(VirtualSampleVoice* voice);
    void Forget(VirtualStreamVoice* voice);

    bool open = false;
    int timesOpened = 0;
    std::vector<VirtualSampleVoice*> samples;
    std::vector<VirtualStreamVoice*> streams;
};

}  // namespace platform
