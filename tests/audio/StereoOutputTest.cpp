/*
 * Generates a half-second tone, plays it through KSample and measures the recorded output one
 * channel at a time. A LevelCase sets the file format, the channel count and both volumes; the
 * test writes the file, PlayedAt returns the recording, and its RMS level is compared in decibels
 * with the level computed from VolumeAttenuationFor. The output pointer links the two ends: main
 * passes it to the runner, and PlayedAt reads the samples through it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "OpenAlDeviceTest.h"
#include "TestSounds.h"
#include "WaveOutput.h"
#include "audio/KSample.h"
#include "audio/SoundGlobals.h"
#include "audio/VolumeLaw.h"

// Real playback through OpenAL Soft on a stereo device, mixed into a stereo wave file: every
// sound, mono or stereo, must reach each speaker at the level the volume law gives, or the mono
// effects sit under the stereo music.
namespace {

using namespace std::chrono_literals;

WaveOutput* output = nullptr;

constexpr double Amplitude = 0.5;
constexpr int Threshold = 200;  // about -44 dB of full scale
constexpr size_t TenMs = WaveOutput::Rate / 100;

struct LevelCase {
    const char* name;
    const char* fileName;
    int channels;
    int ownVolume;
    int effectsVolume;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.name;
}

class StereoLevel : public OpenAlDeviceTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    // The sound played once at these volumes; the recording once the device has closed.
    static std::vector<int16_t> PlayedAt(const std::string& path, int ownVolume, int effectsVolume)
    {
        {
            KSample sample;
            EXPECT_TRUE(sample.Load(path.c_str(), ownVolume, false));
            // Minus one leaves the stored music volume alone. The call must come before Play,
            // which takes the effects volume current at that moment.
            KSample::SetGlobalVolumes(-1, effectsVolume);
            sample.Play();
            WaitWhilePlaying(sample);
            std::this_thread::sleep_for(50ms);
        }
        // The block above has destroyed the sample by now, so a count other than zero means that a
        // sound object outlived its scope.
        EXPECT_EQ(soundGlobals.SoundObjectCount, 0);
        return output->Samples();
    }

    testsounds::TempFolder folder;
};

TEST_P(StereoLevel, EveryChannelPlaysAtTheLevelOfTheVolumeLaw)
{
    const LevelCase& c = GetParam();
    const auto tone = testsounds::TonePcm({.channels = c.channels, .seconds = 0.5, .amplitude = Amplitude});
    const bool ogg = std::string(c.fileName).ends_with(".ogg");
    const auto bytes = ogg ? testsounds::OggFileBytes(tone, c.channels, 44100)
                           : testsounds::WaveFileBytes(tone, c.channels, 44100);
    testsounds::WriteFile(folder / c.fileName, bytes);
    const auto recording = PlayedAt((folder / c.fileName).string(), c.ownVolume, c.effectsVolume);
    // A sine's RMS is its amplitude over the square root of two, so 0.5 gives -9.03 dB. The
    // attenuation is in hundredths of a decibel: volumes 100 and 100 give 200, or 2 dB, and so
    // -11.03 dB is expected.
    const double expectedDb = 20.0 * std::log10(Amplitude / std::sqrt(2.0)) -
                              VolumeAttenuationFor(c.effectsVolume, c.ownVolume) / 100.0;
    for (int channel = 0; channel < 2; ++channel) {
        const auto heard = ChannelOf(recording, 2, channel);
        const auto stretches = SoundingStretches(heard, Threshold, TenMs);
        // Silence gives no stretch and a dropout gives several. The assertion has to stop the test
        // here, because stretches[0] is read next.
        ASSERT_EQ(stretches.size(), 1u) << "channel " << channel;
        EXPECT_NEAR(stretches[0].Length(), WaveOutput::Rate / 2, 2 * TenMs);
        // Leaves out 100 ms at both ends, so that the edges of the tone do not pull the average
        // down; about 300 ms remain.
        const double rms = testsounds::Rms(heard, stretches[0].begin + 10 * TenMs, stretches[0].end - 10 * TenMs);
        std::printf("%s, channel %d: %+.2f dB against the volume law\n", c.name, channel, 20.0 * std::log10(rms) - expectedDb);
        EXPECT_NEAR(20.0 * std::log10(rms), expectedDb, 0.5) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StereoLevel,
                         ::testing::Values(LevelCase{"mono_wave", "tone.wav", 1, 100, 100},
                                           LevelCase{"stereo_wave", "tone.wav", 2, 100, 100},
                                           LevelCase{"mono_ogg", "tone.ogg", 1, 100, 100},
                                           LevelCase{"stereo_ogg", "tone.ogg", 2, 100, 100},
                                           LevelCase{"mono_wave_half_effects", "tone.wav", 1, 100, 50},
                                           LevelCase{"mono_ogg_own_volume_80", "tone.ogg", 1, 80, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    return RunTestsWithWaveOutput(argc, argv, 2, output);
}
