// The finishing steps: closed loops, wrapped tails, clean edges, the limiter and the level.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "soundgen/Mastering.h"

namespace soundgen {
namespace {

Sound SineOf(double hz, std::size_t frames, int channels = 1) {
  Sound sound;
  sound.channels = channels;
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      sound.samples.push_back(float(0.5 * std::sin(2.0 * std::numbers::pi * hz * double(f) / sound.rate)));
  return sound;
}

float LargestStep(const Sound& s) {
  float step = 0.0f;
  for (std::size_t i = 1; i < s.samples.size(); ++i) step = std::max(step, std::fabs(s.samples[i] - s.samples[i - 1]));
  return step;
}

TEST(CloseLoop, JoinsAnyWaveSmoothlyAcrossTheLoopPoint) {
  // 101.3 Hz does not fit a whole number of times into the loop: cut plainly, it would jump.
  Sound sound = SineOf(101.3, 44100 + 4410);
  const float step = LargestStep(sound);
  CloseLoop(sound, 44100, 4410);
  ASSERT_EQ(sound.Frames(), 44100u);
  EXPECT_LE(std::fabs(sound.samples.front() - sound.samples.back()), step * 1.01f);
}

TEST(CloseLoop, KeepsEveryChannelInStep) {
  Sound sound = SineOf(220.0, 2000, 2);
  CloseLoop(sound, 1500, 300);
  ASSERT_EQ(sound.Frames(), 1500u);
  for (std::size_t f = 0; f < sound.Frames(); ++f) EXPECT_EQ(sound.samples[2 * f], sound.samples[2 * f + 1]);
}

TEST(WrapTail, AddsWhatRingsPastTheEndOntoTheStart) {
  Sound sound;
  sound.samples = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  WrapTail(sound, 4);
  EXPECT_EQ(sound.samples, (std::vector<float>{0.6f, 0.8f, 0.3f, 0.4f}));
}

TEST(RemoveMean, LeavesNoDcOnAnyChannel) {
  Sound sound = SineOf(100.0, 4410, 2);
  for (std::size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] += i % 2 ? -0.2f : 0.3f;
  RemoveMean(sound);
  double left = 0.0, right = 0.0;
  for (std::size_t f = 0; f < sound.Frames(); ++f) {
    left += sound.samples[2 * f];
    right += sound.samples[2 * f + 1];
  }
  EXPECT_NEAR(left / double(sound.Frames()), 0.0, 1e-5);
  EXPECT_NEAR(right / double(sound.Frames()), 0.0, 1e-5);
}

TEST(FadeEdges, BringsBothEndsToSilenceAndLeavesNoDc) {
  Sound sound = SineOf(50.0, 4851);  // five and a half cycles: the cut leaves DC behind
  double before = 0.0;
  for (float s : sound.samples) before += s;
  ASSERT_GT(before / double(sound.Frames()), 0.01);
  const float middle = sound.samples[2205];
  FadeEdges(sound, 0.002, 0.01);
  EXPECT_EQ(sound.samples.front(), 0.0f);
  EXPECT_EQ(sound.samples.back(), 0.0f);
  double sum = 0.0;
  for (float s : sound.samples) sum += s;
  EXPECT_NEAR(sum / double(sound.Frames()), 0.0, 1e-6);
  EXPECT_NEAR(sound.samples[2205], middle, 0.1f) << "the body is kept";
}

TEST(TrimTail, CutsWhatHasFadedAwayButKeepsTheMinimum) {
  Sound sound;
  sound.samples.assign(1000, 0.0f);
  sound.samples[10] = 1.0f;
  sound.samples[500] = 0.01f;  // -40 dB: still audible
  TrimTail(sound, -60.0f, 0.0);
  EXPECT_EQ(sound.Frames(), 501u);
  TrimTail(sound, -30.0f, 100.0 / 44100.0);
  EXPECT_EQ(sound.Frames(), 100u);
}

TEST(Limit, HoldsPeaksUnderTheCeilingAndLeavesQuietPartsAlone) {
  Sound sound = SineOf(200.0, 44100);
  for (std::size_t i = 20000; i < 20200; ++i) sound.samples[i] *= 2.0f;  // a burst to 0 dBFS
  const float quiet = sound.samples[2000];
  Limit(sound, -3.0f, 0.003, 0.05, false);
  EXPECT_LE(PeakDb(sound), -3.0f + 0.01f);
  EXPECT_FLOAT_EQ(sound.samples[2000], quiet);
}

// A short burst with a quiet, spiky attack: brought up where it is loudest, its peaks held.
TEST(MasterLoudness, RaisesTheLoudestFiftyMillisecondsAndHoldsThePeaks) {
  Sound sound = SineOf(220.0, 22050);
  Scale(sound, 0.1f);
  for (std::size_t i = 100; i < 140; ++i) sound.samples[i] = 0.9f;  // a click far above the tone
  MasterLoudness(sound, -6.0f, -1.0f, false);
  EXPECT_NEAR(LoudestWindowDb(sound, 0.05), -6.0f, 0.3f);
  EXPECT_LE(PeakDb(sound), -1.0f + 0.01f);
}

TEST(NormalisePeak, SetsThePeakLevel) {
  Sound sound = SineOf(300.0, 4410);
  NormalisePeak(sound, -1.0f);
  EXPECT_NEAR(PeakDb(sound), -1.0f, 0.01f);
  EXPECT_NEAR(RmsDb(sound), -1.0f - 3.01f, 0.05f);
}

}  // namespace
}  // namespace soundgen
