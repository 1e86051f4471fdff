#include "audio/AudioInstall.h"

#include "platform/NativeBackends.h"
#include "platform/Platform.h"
#include "platform/headless/VirtualAudio.h"

namespace {

platform::VirtualAudio& Virtual()
{
    static platform::VirtualAudio device;
    return device;
}

// Neither OpenAL Soft 1.19 nor XAudio2 has a null device to fall back on when there is no sound
// card (or it is busy), so this opens the virtual device in its place.
class SoundCardOrVirtual : public platform::AudioDevice {
public:
    bool Open() override
    {
        opened = soundCard->Open() ? soundCard.get() : &Virtual();
        return opened == soundCard.get() || opened->Open();
    }

    void Close() override
    {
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
