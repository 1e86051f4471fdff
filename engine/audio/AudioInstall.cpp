#include "audio/AudioInstall.h"

#include <cstdio>

#include "audio/KSample.h"
#include "platform/NativeBackends.h"
#include "platform/Platform.h"
#include "platform/headless/VirtualAudio.h"

namespace {

// The devices live to the program's end. A stream still playing then (music nobody deleted) is
// stopped and joined first, so that its thread never calls a device that has gone.
class VirtualDevice : public platform::VirtualAudio {
public:
    ~VirtualDevice() override { KSample::StopEveryStream(); }
};

platform::VirtualAudio& Virtual()
{
    static VirtualDevice device;
    return device;
}

// Neither OpenAL Soft 1.19 nor XAudio2 has a null device to fall back on when there is no sound
// card (or it is busy), so this opens the virtual device in its place, and says so once.
class SoundCardOrVirtual : public platform::AudioDevice {
public:
    // The sound card closes itself after this; the virtual device may be gone already.
    ~SoundCardOrVirtual() override { KSample::StopEveryStream(); }

    bool Open() override
    {
        if (soundCard->Open()) {
            opened = soundCard.get();
            return true;
        }
        if (!toldSilent)
            std::fputs("no sound device: playing without sound\n", stderr);
        toldSilent = true;
        opened = &Virtual();
        return opened->Open();
    }

    void Close() override
    {
        KSample::StopEveryStream();
        if (opened) opened->Close();
        opened = nullptr;
    }

    std::unique_ptr<platform::SampleVoice> CreateSample(const platform::PcmFormat& format,
                                                        const uint8_t* pcm, uint32_t size) override
    {
        return opened ? opened->CreateSample(format, pcm, size) : nullptr;
    }

    std::unique_ptr<platform::StreamVoice> CreateStream(const platform::PcmFormat& format) override
    {
        return opened ? opened->CreateStream(format) : nullptr;
    }

private:
    std::unique_ptr<platform::AudioDevice> soundCard = platform::MakeSoundCard();
    platform::AudioDevice* opened = nullptr;
    bool toldSilent = false;
};

}  // namespace

void InstallAudioDevice()
{
    static SoundCardOrVirtual device;
    platform::Current().audio = &device;
}

platform::VirtualAudio& InstallVirtualAudioDevice()
{
    platform::Current().audio = &Virtual();
    return Virtual();
}
