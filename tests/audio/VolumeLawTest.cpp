/*
 * Checks how the global and own volumes combine into an attenuation, first as plain arithmetic and
 * then as the device receives it. VolumeIndex turns the two volumes into a table index, and
 * VolumeAttenuation holds the result in hundredths of a decibel. The SampleVolume tests load a
 * tone through KSample and read the attenuation from the virtual voice, which shows when a volume
 * change takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "audio/KSample.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudioSample.h"

namespace {

TEST(VolumeAttenuationTable, MiddleEntriesFallByAHundredthOfADecade)
{
    // Each step lowers the exponent by 0.01: entry 2 is 5623, and entry 50 is 10 to the power
    // 3.27, or 1862.
    for (int i = 2; i <= 74; ++i)
        EXPECT_EQ(VolumeAttenuation[i], std::lround(std::pow(10.0, 3.75 - 0.01 * (i - 2)))) << i;
    EXPECT_EQ(VolumeAttenuation[0], 10000);
    EXPECT_EQ(VolumeAttenuation[99], 200);
}

// The expected index is the product of both volumes over 100, kept within 0 to 99. For example, 50
// and 100 give 50, while 1 and 99 give 0.99, which truncates to 0.
struct VolumeCase {
    int global;
    int own;
    int index;
    int attenuation;
};

class VolumeLaw : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeLaw, ProductOfBothVolumesPicksTheAttenuation)
{
    const VolumeCase& c = GetParam();
    EXPECT_EQ(VolumeIndex(c.global, c.own), c.index);
    EXPECT_EQ(VolumeAttenuationFor(c.global, c.own), c.attenuation);
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeLaw,
                         ::testing::Values(VolumeCase{100, 100, 99, 200},   // loudest, still -2 dB
                                           VolumeCase{50, 100, 50, 1862},   // half the effects volume
                                           VolumeCase{100, 50, 50, 1862},
                                           VolumeCase{80, 70, 56, 1622},    // truncated, not rounded
                                           VolumeCase{100, 200, 99, 200},   // the bank's 200 clamps
                                           VolumeCase{1, 99, 0, 10000},     // below 1 %: silent
                                           VolumeCase{0, 100, 0, 10000},
                                           VolumeCase{100, -30, 0, 10000},  // negative clamps to silent
                                           VolumeCase{2000000000, 2000000000, 99, 200}));  // no overflow

// The law as the device sees it: what a sample's voice is set to when it plays.
class SampleVolume : public VirtualAudioTest {
protected:
    void SetUp() override
    {
        VirtualAudioTest::SetUp();
        tonePath = WriteSound("tone.wav", testsounds::WaveFileBytes(testsounds::TonePcm({}), 1, 44100));
    }

    // The voice last in the device's list; a sample must have been loaded first, or the list may
    // be empty.
    const platform::VirtualSampleVoice& Voice() const { return *device->Samples().back(); }

    std::string tonePath;
};

TEST_F(SampleVolume, PlayAppliesTheCurrentEffectsVolume)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(tonePath.c_str(), 100, false));
    // Set between Load and Play, so a level fixed at loading time would fail here.
    KSample::SetGlobalVolumes(-1, 50);
    sample.Play();
    EXPECT_EQ(Voice().Attenuation(), 1862);
}

TEST_F(SampleVolume, AnEffectKeepsItsLevelUntilPlayedAgain)
{
    KSample loop;
    ASSERT_TRUE(loop.Load(tonePath.c_str(), 100, true));
    loop.Play();
    // Silencing the effects leaves the running loop at 200. Playing it again takes the new volume
    // and gives 10000.
    KSample::SetGlobalVolumes(100, 0);
    EXPECT_EQ(Voice().Attenuation(), 200);
    loop.Play();
    EXPECT_EQ(Voice().Attenuation(), 10000);
}

TEST_F(SampleVolume, SetVolumeAppliesAtOnce)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(tonePath.c_str(), 200, false));
    // No Play follows, so SetVolume itself has to reach the voice. It also replaces the own volume
    // of 200 given to Load.
    sample.SetVolume(70);
    EXPECT_EQ(Voice().Attenuation(), VolumeAttenuation[70]);
}

TEST_F(SampleVolume, MusicVolumeDoesNotTouchEffects)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(tonePath.c_str(), 100, false));
    KSample::SetGlobalVolumes(0, 100);
    sample.Play();
    EXPECT_EQ(Voice().Attenuation(), 200);
}

TEST_F(SampleVolume, NegativeGlobalVolumesLeaveTheStoredOnes)
{
    KSample::SetGlobalVolumes(30, 40);
    // Any negative value means "keep", not just -1, whereas zero is a real volume and is stored,
    // as the third call shows.
    KSample::SetGlobalVolumes(-1, -5);
    EXPECT_EQ(soundGlobals.MusicVolume, 30);
    EXPECT_EQ(soundGlobals.EffectsVolume, 40);
    KSample::SetGlobalVolumes(0, -1);
    EXPECT_EQ(soundGlobals.MusicVolume, 0);
    EXPECT_EQ(soundGlobals.EffectsVolume, 40);
}

}  // namespace
