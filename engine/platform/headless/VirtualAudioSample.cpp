/*
 * Imitates a playing sample by comparing the time since Play with the sample's length. No timer
 * runs: a one-shot sample is found to have ended only when IsPlaying is asked, while a looping one
 * plays until Stop.
 */
#include "platform/headless/VirtualAudioSample.h"

#include <chrono>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/headless/VirtualAudio.h"

namespace platform {

uint32_t EngineMilliseconds()
{
    if (Clock* clock = Current().clock) return clock->Milliseconds();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace {

// Rounded up, so that even the shortest sound is playing on the frame it starts.
uint32_t LengthInMs(const PcmFormat& format, uint32_t size)
{
    // Widened to 64 bits, since size * 1000 would overflow 32 bits from about 4.3 MB. At 22050
    // bytes per second, 100 bytes last 4.54 ms and give 5.
    const uint64_t scaled = static_cast<uint64_t>(size) * 1000;
    return static_cast<uint32_t>((scaled + format.bytesPerSecond - 1) / format.bytesPerSecond);
}

}  // namespace

VirtualSampleVoice::VirtualSampleVoice(VirtualAudio& device, const PcmFormat& format, uint32_t size)
    : device(device), format(format), size(size), lengthMs(LengthInMs(format, size))
{
}

VirtualSampleVoice::~VirtualSampleVoice()
{
    device.Forget(this);
}

void VirtualSampleVoice::Play(bool loop)
{
    playing = true;
    looping = loop;
    startedAt = EngineMilliseconds();
    ++timesPlayed;
}

void VirtualSampleVoice::Stop()
{
    playing = false;
}

void VirtualSampleVoice::SetAttenuation(int hundredthsOfDb)
{
    attenuation = hundredthsOfDb;
}

bool VirtualSampleVoice::IsPlaying()
{
    // Unsigned subtraction stays right when the millisecond counter wraps: started at 4294967290
    // and now 10 gives 16.
    if (playing && !looping && EngineMilliseconds() - startedAt >= lengthMs) playing = false;
    return playing;
}

}  // namespace platform
