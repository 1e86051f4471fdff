// What goes into the files: the exact WAV layout the game's reader expects, deterministic
// Ogg Vorbis, and recipes that render the same every time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "soundgen/EffectRenderer.h"
#include "soundgen/Mastering.h"
#include "soundgen/OggFile.h"
#include "soundgen/WavFile.h"

namespace soundgen {
namespace {

// Channels differ in pitch, 440 Hz and then 550 Hz, so mixing them up would change the data.
Sound Tone(int channels, std::size_t frames) {
  Sound sound;
  sound.channels = channels;
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      sound.samples.push_back(
          float(0.5 * std::sin(2.0 * std::numbers::pi * (440.0 + 110.0 * c) * double(f) / 44100.0)));
  return sound;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The bytes promote to signed int, so the top one is made unsigned before its shift: a value of
  // 128 or more would not fit in an int once moved up 24 bits.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

TEST(Wav, IsPlainPcmWithFmtBeforeData) {
  Sound sound = Tone(2, 1000);
  sound.samples[0] = 2.0f;  // beyond full scale: held at it
  const std::vector<std::uint8_t> bytes = EncodeWav(sound);
  // A 44-byte header and 1000 frames of 2 channels at 2 bytes each. The fixed offsets read below
  // rely on this size.
  ASSERT_EQ(bytes.size(), 44u + 4000u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own tag and size field, 8 bytes: 4044 - 8 = 4036.
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::memcmp(&bytes[8], "WAVEfmt ", 8), 0);
  EXPECT_EQ(Le32(bytes, 16), 16u);
  EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1);  // PCM
  EXPECT_EQ(bytes[22] | (bytes[23] << 8), 2);  // channels
  EXPECT_EQ(Le32(bytes, 24), 44100u);
  EXPECT_EQ(Le32(bytes, 28), 44100u * 4);
  EXPECT_EQ(bytes[32] | (bytes[33] << 8), 4);   // block alignment
  EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16);  // bits
  EXPECT_EQ(std::memcmp(&bytes[36], "data", 4), 0);
  EXPECT_EQ(Le32(bytes, 40), 4000u);
  // The first sample was set to 2.0 and has to be held at the largest 16-bit value rather than
  // wrap round.
  EXPECT_EQ(bytes[44] | (bytes[45] << 8), 32767);
}

TEST(Ogg, EncodesTheSameBytesEveryTimeUnderAFixedSerial) {
  const Sound sound = Tone(2, 44100);
  const std::vector<std::uint8_t> first = EncodeOgg(sound, 0.4f);
  EXPECT_EQ(first, EncodeOgg(sound, 0.4f));
  ASSERT_GT(first.size(), 28u);
  EXPECT_EQ(std::memcmp(first.data(), "OggS", 4), 0);
  // An Ogg page header stores the stream's serial number at byte 14. A serial that varied between
  // runs would change the bytes.
  EXPECT_EQ(Le32(first, 14), std::uint32_t(kOggSerial));
}

TEST(Ogg, DecodesBackToTheSameLengthAndShape) {
  const Sound sound = Tone(1, 30000);
  const auto decoded = DecodeOgg(EncodeOgg(sound, 0.5f));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 1);
  EXPECT_EQ(decoded->rate, 44100);
  ASSERT_EQ(decoded->Frames(), sound.Frames());
  double error = 0.0;
  for (std::size_t i = 0; i < sound.samples.size(); ++i)
    error += std::pow(double(decoded->samples[i] - sound.samples[i]), 2);
  // The mean squared error must stay below 0.0001. The tone's own power is 0.125, about -9 dB, so
  // the error lies at least 31 dB under it.
  EXPECT_LT(10.0 * std::log10(error / double(sound.samples.size())), -40.0);
  EXPECT_FALSE(DecodeOgg({'n', 'o', 't', ' ', 'o', 'g', 'g'}));
}

Recipe Blip(bool loop) {
  Recipe recipe;
  recipe.name = "blip";
  recipe.length = 0.3f;
  recipe.loop = loop;
  Layer layer;
  layer.wave = Wave::Noise;
  // The one-shot decays to nothing at 0.25 s, before its 0.3 s end, while the loop holds a
  // constant level so that its first sample can show whether a fade was applied.
  layer.amp = loop ? Curve::Constant(1.0f) : Curve({{0.0f, 1.0f}, {0.25f, 0.0f}}, CurveScale::Linear);
  recipe.layers.push_back(layer);
  return recipe;
}

TEST(RenderRecipe, IsDeterministicAndFinished) {
  const Sound first = RenderRecipe(Blip(false));
  // Each call renders a newly built recipe, so the noise has to come out the same from a fresh
  // start.
  EXPECT_EQ(first.samples, RenderRecipe(Blip(false)).samples);
  EXPECT_NEAR(PeakDb(first), -1.0f, 0.01f);
  EXPECT_EQ(first.samples.front(), 0.0f) << "the start is faded in";
  EXPECT_EQ(first.samples.back(), 0.0f) << "the end is faded out";
}

TEST(RenderRecipe, LoopsComeOutExactlyTheirLength) {
  const Sound loop = RenderRecipe(Blip(true));
  // 0.3 s at 44100 Hz is 13230 frames, with no extra tail left on.
  EXPECT_EQ(loop.Frames(), std::size_t(0.3f * 44100));
  EXPECT_NE(loop.samples.front(), 0.0f) << "a loop is not faded";
}

}  // namespace
}  // namespace soundgen
