// Effects heard above the music: the real game played by the autopilot with its sound on OpenAL
// Soft (a stereo device writing a wave file, in real time), once with the music alone, once with
// the effects alone and once with both, at the game's default volumes (music 100, effects 80).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "Loudness.h"
#include "OpenAlDeviceTest.h"
#include "SimRunner.h"
#include "WaveOutput.h"
#include "audio/SoundGlobals.h"

namespace {

WaveOutput* output = nullptr;

constexpr int kMusic = 100;
constexpr int kEffects = 80;
constexpr int64_t kFrames = 1500;             // 21 s of play, 14 ms a frame
constexpr size_t kSettle = 2 * WaveOutput::Rate;  // the first seconds: the device and the music starting

TEST(LoudnessMeter, ReadsAToneAsBroadcastersDo)
{
    // A full-scale 997 Hz tone in one of two channels is -3.01 LUFS; at -20 dB in both, -20.0.
    for (const auto& [amplitude, both, lufs] : {std::tuple{1.0, false, -3.01}, std::tuple{0.1, true, -20.0}}) {
        std::vector<int16_t> tone(2 * WaveOutput::Rate * 2);
        for (size_t f = 0; f < tone.size() / 2; ++f) {
            const double s = 32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * 997.0 * f / WaveOutput::Rate);
            tone[2 * f] = static_cast<int16_t>(s);
            tone[2 * f + 1] = both ? static_cast<int16_t>(s) : 0;
        }
        EXPECT_NEAR(IntegratedLoudness(tone, 2), lufs, 0.1);
    }
}

struct Scene {
    const char* name;
    int16_t route;
    int32_t level;
};

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class PlayLoudness : public ::testing::TestWithParam<Scene> {
protected:
    // What the stereo device was given during a stretch of play at these volumes, less its start.
    std::vector<int16_t> Capture(int music, int effects)
    {
        sim::SimOptions options;
        options.dataFolder = QUORVEX_DATA_DIR;
        options.game.route = GetParam().route;
        options.game.level = GetParam().level;
        options.game.seed = 1234;
        options.autopilot = true;
        options.frames = kFrames;
        options.sound = true;
        options.musicVolume = static_cast<int16_t>(music);
        options.effectsVolume = static_cast<int16_t>(effects);
        {
            sim::SimRunner runner(options);
            EXPECT_NE(runner.Run(), sim::exitError) << runner.Problem();
        }
        EXPECT_EQ(soundGlobals.SoundObjectCount, 0) << "the device is still open";
        std::vector<int16_t> recording = output->Samples();
        recording.erase(recording.begin(), recording.begin() + std::min(recording.size(), 2 * kSettle));
        return recording;
    }
};

TEST_P(PlayLoudness, EffectsAloneAreAtLeastAsLoudAsTheMusicAloneAndNothingClips)
{
    const auto musicAlone = Capture(kMusic, 0);
    const auto effectsAlone = Capture(0, kEffects);
    const auto both = Capture(kMusic, kEffects);
    ASSERT_GT(musicAlone.size(), 10u * WaveOutput::Rate) << "the music did not play";
    const double music = IntegratedLoudness(musicAlone, 2);
    const double effects = IntegratedLoudness(effectsAlone, 2);
    const double mixed = IntegratedLoudness(both, 2);
    std::printf("%s: music alone %.1f LUFS, effects alone %.1f LUFS, both %.1f LUFS (ungated %.1f, %.1f, %.1f); "
                "peaks %.1f, %.1f, %.1f dBFS\n",
                GetParam().name, music, effects, mixed, MeanLoudness(musicAlone, 2), MeanLoudness(effectsAlone, 2),
                MeanLoudness(both, 2), PeakDb(musicAlone), PeakDb(effectsAlone), PeakDb(both));
    EXPECT_GE(effects, music);
    // OpenAL Soft's output limiter holds the mix just under full scale: a clipping mix shows as
    // peaks at its ceiling.
    for (const auto* capture : {&musicAlone, &effectsAlone, &both}) EXPECT_LT(PeakDb(*capture), -1.0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayLoudness,
                         ::testing::Values(Scene{"jungle", 1, 1}, Scene{"sea", 2, 1}, Scene{"volcano", 3, 1},
                                           Scene{"boss", 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    return RunTestsWithWaveOutput(argc, argv, 2, output);
}
