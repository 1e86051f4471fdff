// Starts the game's audio as the game does, on whatever OpenAL finds, opening and closing the
// device twice; tests/audio/no-sound-device.sh reads what it prints.
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "platform/headless/HeadlessPlatform.h"

int main()
{
    platform::headless::HeadlessPlatform headless;
    InstallAudioDevice();
    for (int run = 0; run < 2; ++run) {
        KSample first;
        KSample second;
    }
    return 0;
}
