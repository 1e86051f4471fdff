#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSounds.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/SoundGlobals.h"
#include "platform/headless/HeadlessPlatform.h"

// A machine without a sound card: OpenAL finds no device, the game's audio falls back to the
// virtual device and plays the same, silently.
namespace {

using testsounds::TonePcm;

TEST(NoSoundCard, SoundsStillPlayForTheirLengthOnTheEngineClock)
{
    platform::headless::HeadlessPlatform headless;
    InstallAudioDevice();
    testsounds::TempFolder folder;
    testsounds::WriteFile(folder / "egg.wav", testsounds::WaveFileBytes(TonePcm({.seconds = 0.2}), 1, 44100));
    testsounds::WriteFile(folder / "music.ogg", testsounds::OggFileBytes(TonePcm({.seconds = 0.5}), 1, 44100));

    KSample egg, music;
    EXPECT_EQ(soundGlobals.SoundObjectCount, 2);
    ASSERT_TRUE(egg.Load((folder / "egg.wav").c_str(), 65, false));
    egg.Play();
    EXPECT_TRUE(egg.IsPlaying());
    headless.clock.Advance(200);
    EXPECT_FALSE(egg.IsPlaying());

    ASSERT_TRUE(music.OpenStream((folder / "music.ogg").c_str()));
    music.PlayStream(true);
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace

int main(int argc, char** argv)
{
    // No such OpenAL backend: no device opens, as on a machine without sound.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
