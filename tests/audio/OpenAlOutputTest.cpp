#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "OpenAlDeviceTest.h"
#include "TestSounds.h"
#include "WaveOutput.h"
#include "audio/KSample.h"
#include "audio/SoundGlobals.h"
#include "platform/Platform.h"

// Real playback through OpenAL Soft, mixed into a wave file and measured there.
namespace {

using namespace std::chrono_literals;
using testsounds::TonePcm;

WaveOutput* output = nullptr;

constexpr double Amplitude = 0.5;
constexpr int Threshold = 200;                           // about -44 dB of full scale
constexpr size_t TenMs = WaveOutput::Rate / 100;

double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

class OpenAlOutput : public OpenAlDeviceTest {
protected:
    std::string WriteSound(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        testsounds::WriteFile(folder / name, bytes);
        return (folder / name).string();
    }

    // What was mixed: complete once the last sound object is gone and the device closed.
    std::vector<int16_t> Recording()
    {
        EXPECT_EQ(soundGlobals.SoundObjectCount, 0);
        return output->Samples();
    }

    // Until the device has mixed this many seconds into its file. It mixes in step with the
    // clock, but a busy machine holds its thread back and lets the sound start late.
    static void WaitUntilMixed(double seconds, std::chrono::milliseconds limit = 30s)
    {
        const auto start = std::chrono::steady_clock::now();
        while (output->SamplesMixedSoFar() < seconds * WaveOutput::Rate &&
               std::chrono::steady_clock::now() - start < limit)
            std::this_thread::sleep_for(10ms);
    }

    testsounds::TempFolder folder;
};

// The levels of the volume law are measured on a stereo device (StereoOutputTest.cpp); a mono
// device sums a stereo sound's channels, and must treat a mono effect and the stereo music alike.
TEST_F(OpenAlOutput, MonoAndStereoSoundsKeepTheirBalanceOnAMonoDevice)
{
    const auto mono = WriteSound("mono.wav", testsounds::WaveFileBytes(TonePcm({.seconds = 0.5, .amplitude = Amplitude / 2}), 1, 44100));
    const auto stereo = WriteSound("stereo.ogg", testsounds::OggFileBytes(TonePcm({.channels = 2, .seconds = 0.5, .amplitude = Amplitude / 2}), 2, 44100));
    {
        KSample effect;
        KSample music;
        ASSERT_TRUE(effect.Load(mono.c_str(), 100, false));
        ASSERT_TRUE(music.Load(stereo.c_str(), 100, false));
        KSample::SetGlobalVolumes(-1, 100);
        for (KSample* sound : {&effect, &music}) {
            sound->Play();
            WaitWhilePlaying(*sound);
            std::this_thread::sleep_for(200ms);
        }
    }
    const auto recording = Recording();
    const auto heard = SoundingStretches(recording, Threshold, TenMs);
    ASSERT_EQ(heard.size(), 2u);
    double rms[2];
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(heard[i].Length(), WaveOutput::Rate / 2, 2 * TenMs);
        rms[i] = testsounds::Rms(recording, heard[i].begin + 10 * TenMs, heard[i].end - 10 * TenMs);
    }
    EXPECT_NEAR(Decibels(rms[0] / rms[1]), 0.0, 0.5);
}

TEST_F(OpenAlOutput, EffectsVolumeZeroSilences)
{
    const auto path = WriteSound("tone.wav", testsounds::WaveFileBytes(TonePcm({.seconds = 0.3}), 1, 44100));
    {
        KSample sample;
        ASSERT_TRUE(sample.Load(path.c_str(), 100, false));
        KSample::SetGlobalVolumes(-1, 0);
        sample.Play();
        WaitWhilePlaying(sample);
    }
    EXPECT_TRUE(SoundingStretches(Recording(), Threshold, TenMs).empty());
}

// A half of the stream ring: 16384 bytes of 16-bit stereo.
constexpr size_t HalfFrames = 16384 / 4;

TEST_F(OpenAlOutput, LoopingStreamPlaysPastItsEndWithoutALongGap)
{
    // 0.6 s: the loop point falls inside a half, whose rest is silent.
    const auto track = testsounds::OggFileBytes(TonePcm({.channels = 2, .seconds = 0.6, .amplitude = Amplitude}), 2, 44100);
    const auto path = WriteSound("loop.ogg", track);
    {
        KSample music;
        ASSERT_TRUE(music.OpenStream(path.c_str()));
        music.SetVolume(100);
        const size_t before = output->SamplesMixedSoFar();
        music.PlayStream(true);
        WaitUntilMixed(static_cast<double>(before) / WaveOutput::Rate + 2.0);
        EXPECT_TRUE(music.IsPlaying());
    }
    const auto heard = SoundingStretches(Recording(), Threshold, TenMs / 5);
    ASSERT_GE(heard.size(), 3u) << "the track should have restarted at least twice";
    for (size_t i = 1; i < heard.size(); ++i) {
        const size_t gap = heard[i].begin - heard[i - 1].end;
        EXPECT_LE(gap, HalfFrames + TenMs) << "gap " << i;
        EXPECT_NEAR(heard[i - 1].Length(), 0.6 * WaveOutput::Rate, 2 * TenMs) << "pass " << i;
    }
}

TEST_F(OpenAlOutput, NonLoopingStreamPlaysOnceWholeAndAgainWhenAsked)
{
    const auto path = WriteSound("once.ogg", testsounds::OggFileBytes(TonePcm({.seconds = 0.4, .amplitude = Amplitude}), 1, 44100));
    {
        KSample music;
        ASSERT_TRUE(music.OpenStream(path.c_str()));
        music.SetVolume(100);
        for (int round = 0; round < 2; ++round) {
            music.PlayStream(false);
            WaitWhilePlaying(music);
            EXPECT_FALSE(music.IsPlaying());
            std::this_thread::sleep_for(150ms);
        }
    }
    const auto heard = SoundingStretches(Recording(), Threshold, TenMs);
    ASSERT_EQ(heard.size(), 2u);
    for (const Stretch& once : heard) EXPECT_NEAR(once.Length(), 0.4 * WaveOutput::Rate, 2 * TenMs);
}

TEST_F(OpenAlOutput, StoppingAndDestroyingStreamsRepeatedlyIsClean)
{
    const auto path = WriteSound("track.ogg", testsounds::OggFileBytes(TonePcm({.channels = 2, .seconds = 0.5}), 2, 44100));
    const auto effect = WriteSound("effect.wav", testsounds::WaveFileBytes(TonePcm({.seconds = 0.1}), 1, 44100));
    KSample shot;
    ASSERT_TRUE(shot.Load(effect.c_str(), 100, false));
    for (int round = 0; round < 16; ++round) {
        auto music = std::make_unique<KSample>();
        ASSERT_TRUE(music->OpenStream(path.c_str()));
        music->PlayStream(round % 3 != 0);
        shot.Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
        if (round % 2) music->Stop();
        if (round % 4 == 1) music->PlayStream(true);
        const auto start = std::chrono::steady_clock::now();
        music.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << round;
    }
    EXPECT_EQ(soundGlobals.SoundObjectCount, 1);
}

// Music still playing when the program ends (nobody deleted it): the device stops and joins every
// stream's thread before its context and device go, so no thread calls OpenAL while they close.
TEST_F(OpenAlOutput, ClosingTheDeviceStopsEveryStreamFirst)
{
    const auto path = WriteSound("track.ogg", testsounds::OggFileBytes(TonePcm({.channels = 2, .seconds = 0.5}), 2, 44100));
    std::unique_ptr<KSample> streams[2];
    for (auto& music : streams) {
        music = std::make_unique<KSample>();
        ASSERT_TRUE(music->OpenStream(path.c_str()));
        music->PlayStream(true);
    }
    WaitUntilMixed(0.2);
    platform::Current().audio->Close();
    for (auto& music : streams) EXPECT_FALSE(music->IsPlaying());
    for (auto& music : streams) music.reset();
    EXPECT_EQ(soundGlobals.SoundObjectCount, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunTestsWithWaveOutput(argc, argv, 1, output);
}
