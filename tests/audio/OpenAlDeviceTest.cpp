/*
 * Prepares tests that play through the real OpenAL path: the wave output is made before any test
 * runs, then each test resets the sound state and installs the device.
 */
#include "OpenAlDeviceTest.h"

#include <thread>

#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "platform/Platform.h"
#include "platform/openal/OpenAlAudio.h"

int RunTestsWithWaveOutput(int argc, char** argv, int channels, WaveOutput*& output)
{
    WaveOutput wave(channels);
    output = &wave;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

void OpenAlDeviceTest::SetUp()
{
    soundGlobals = {};
    musicGlobals = {};
    // Checked first because InstallAudioDevice would otherwise fall back to the silent virtual
    // device.
    ASSERT_TRUE(platform::OpenAlAudio::DeviceAvailable()) << "OpenAL's wave backend did not open";
    InstallAudioDevice();
}

void OpenAlDeviceTest::TearDown()
{
    platform::Current().audio = nullptr;
}

void OpenAlDeviceTest::WaitWhilePlaying(KSample& sound, std::chrono::milliseconds limit)
{
    const auto start = std::chrono::steady_clock::now();
    // Reaching the limit just returns, without failing the test.
    while (sound.IsPlaying() && std::chrono::steady_clock::now() - start < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
