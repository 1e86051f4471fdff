#include "audio/AudioInstall.h"

#include "platform/Platform.h"
#include "platform/headless/VirtualAudio.h"
#include "platform/openal/OpenAlAudio.h"

namespace {

platform::OpenAlAudio& SoundCard()
{
    static platform::OpenAlAudio device;
    return device;
}

platform::VirtualAudio& Virtual()
{
    static platform::VirtualAudio device;
    return device;
}

}  // namespace

bool InstallAudioDevice()
{
    if (platform::OpenAlAudio::DeviceAvailable()) {
        platform::Current().audio = &SoundCard();
        return true;
    }
    InstallVirtualAudioDevice();
    return false;
}

platform::VirtualAudio& InstallVirtualAudioDevice()
{
    platform::Current().audio = &Virtual();
    return Virtual();
}
