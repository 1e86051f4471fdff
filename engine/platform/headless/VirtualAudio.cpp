/*
 * Hands out silent voices and keeps a list of those still alive. The caller owns each voice, while
 * the lists hold plain pointers that the voice's destructor removes through Forget. Voices keep a
 * reference to this device, so it must outlive them.
 */
#include "platform/headless/VirtualAudio.h"

#include <algorithm>

#include "platform/headless/VirtualAudioSample.h"
#include "platform/headless/VirtualAudioStream.h"

namespace platform {

bool VirtualAudio::Open()
{
    open = true;
    ++timesOpened;
    return true;
}

void VirtualAudio::Close()
{
    open = false;
}

std::unique_ptr<SampleVoice> VirtualAudio::CreateSample(const PcmFormat& format, const uint8_t*,
                                                        uint32_t size)
{
    // Drops a trailing partial block: 10 bytes with a blockAlign of 4 leave 8. Less than one block
    // leaves 0, which gives no voice.
    const uint32_t playable = IsPlayablePcm(format) ? size - size % format.blockAlign : 0;
    if (playable == 0) return nullptr;
    auto voice = std::make_unique<VirtualSampleVoice>(*this, format, playable);
    samples.push_back(voice.get());
    return voice;
}

std::unique_ptr<StreamVoice> VirtualAudio::CreateStream(const PcmFormat& format)
{
    if (!IsPlayablePcm(format) || format.bitsPerSample != 16) return nullptr;
    auto voice = std::make_unique<VirtualStreamVoice>(*this, format);
    streams.push_back(voice.get());
    return voice;
}

void VirtualAudio::Forget(VirtualSampleVoice* voice)
{
    samples.erase(std::remove(samples.begin(), samples.end(), voice), samples.end());
}

void VirtualAudio::Forget(VirtualStreamVoice* voice)
{
    streams.erase(std::remove(streams.begin(), streams.end(), voice), streams.end());
}

}  // namespace platform
