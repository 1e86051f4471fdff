// Oscillators, filters and curves: the raw material every sound is made from.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "soundgen/Curve.h"
#include "soundgen/Filter.h"
#include "soundgen/Oscillator.h"
#include "soundgen/Pitch.h"
#include "soundgen/Spectrum.h"

namespace soundgen {
namespace {

// Measures the synthesiser's building blocks by numbers rather than by ear. Oscillators are
// rendered into a buffer by Render and judged by their spectrum, with PeakBin finding the
// strongest partial, or by comparing samples. Filters are judged by the energy of a sine before
// and after them, and curves and note names by the values they return. Seeds are fixed, so every
// run sees the same samples.
constexpr double kRate = 44100.0;
// At 44100 Hz this makes each spectrum bin about 5.4 Hz wide, which limits how exactly a frequency
// can be read.
constexpr std::size_t kFft = 8192;

// The oscillator is taken by value, so rendering moves on a copy and leaves the caller's where it
// was.
std::vector<float> Render(Oscillator osc, double hz, std::size_t frames, float width = 0.5f) {
  std::vector<float> out(frames);
  for (float& s : out) s = osc.Next(hz, kRate, width);
  return out;
}

// Starts at bin 1 so that a constant offset, which lands in bin 0, can't pass for the pitch. The
// spectrum must have at least two bins.
std::size_t PeakBin(const std::vector<double>& m) {
  std::size_t best = 1;
  for (std::size_t i = 1; i < m.size(); ++i)
    if (m[i] > m[best]) best = i;
  return best;
}

class PitchedWave : public ::testing::TestWithParam<Wave> {};

TEST_P(PitchedWave, SoundsAtTheAskedFrequencyWithinFullScale) {
  const std::vector<float> s = Render(Oscillator(GetParam(), 1), 440.0, kFft);
  const std::vector<double> m = MagnitudeSpectrum(s, 0, kFft);
  // 440 Hz falls between bins, at 81.7, so the nearest bin reads 441.4 Hz; one bin's width is the
  // tolerance.
  EXPECT_NEAR(double(PeakBin(m)) * kRate / kFft, 440.0, kRate / kFft);
  for (float v : s) EXPECT_LE(std::fabs(v), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Waves, PitchedWave, ::testing::Values(Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square));

// A high saw must not fold its upper harmonics back down as loud whistles between its own
// harmonics: every strong partial below the fundamental would be an alias.
TEST(Oscillator, HighSawKeepsAliasesFarBelowTheFundamental) {
  // Harmonics above 22050 Hz fold back: the eighth, at 40000, would land at 44100 - 40000 = 4100
  // Hz, just below the fundamental.
  const double hz = 5000.0;
  const std::vector<double> m = MagnitudeSpectrum(Render(Oscillator(Wave::Saw, 1), hz, kFft), 0, kFft);
  const double fundamental = m[PeakBin(m)];
  double strongestBelow = 0.0;
  // Searches from about 108 Hz to 4700 Hz, leaving out the lowest bins and the skirt of the
  // fundamental itself.
  for (std::size_t bin = 20; bin < std::size_t((hz - 300.0) * kFft / kRate); ++bin)
    strongestBelow = std::max(strongestBelow, m[bin]);
  EXPECT_LT(20.0 * std::log10(strongestBelow / fundamental), -30.0);
}

TEST(Oscillator, StepNoiseTakesOneNewValuePerCycle) {
  // One second at 441 Hz is 441 cycles of 100 samples, and the value may change only once in each.
  const std::vector<float> s = Render(Oscillator(Wave::StepNoise, 7), 441.0, 44100);
  int changes = 0;
  for (std::size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1];
  EXPECT_NEAR(changes, 441, 3);
}

TEST(Oscillator, TheSameSeedGivesTheSameNoise) {
  // Whole buffers are compared for exact equality, so the noise may depend on nothing but its
  // seed.
  EXPECT_EQ(Render(Oscillator(Wave::Noise, 42), 0.0, 1000), Render(Oscillator(Wave::Noise, 42), 0.0, 1000));
  EXPECT_NE(Render(Oscillator(Wave::Noise, 42), 0.0, 1000), Render(Oscillator(Wave::Noise, 43), 0.0, 1000));
}

// At its cutoff a low-pass is 3 dB down, and so is the band-pass with q 0.707 at its centre.
struct FilterCase {
  FilterType type;
  double cutoff;
  double toneHz;
  // For a tone that should be stopped, minDb is -200, in effect no lower limit, and only maxDb
  // counts.
  double minDb, maxDb;  // the tone's level after the filter
};

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, PassesAndStopsTheRightTones) {
  const FilterCase c = GetParam();
  StateVariableFilter filter(c.type);
  // With this q the gain at the cutoff equals q itself: 20 * log10(0.707) is about -3 dB.
  filter.Tune(c.cutoff, 0.707, kRate);
  Oscillator sine(Wave::Sine, 1);
  double in = 0.0, out = 0.0;
  for (int i = 0; i < 44100; ++i) {
    const float x = sine.Next(c.toneHz, kRate);
    const float y = filter.Process(x);
    // Skips the first 0.1 s; the 0.9 s left holds 90 whole cycles even of the 100 Hz tone.
    if (i < 4410) continue;  // let the filter settle
    in += double(x) * x;
    out += double(y) * y;
  }
  // These are sums of squares, so the factor is 10 and not 20; both cover the same samples, so
  // their number cancels out.
  const double db = 10.0 * std::log10(out / in);
  EXPECT_GE(db, c.minDb);
  EXPECT_LE(db, c.maxDb);
}

// Low-pass and high-pass fall by about 12 dB an octave, so 8000 Hz, three octaves above the
// cutoff, is some 36 dB down. The band-pass falls half as steeply on each side, about 20 dB at ten
// times its centre, hence its looser limit.
INSTANTIATE_TEST_SUITE_P(Types, FilterResponse,
                         ::testing::Values(FilterCase{FilterType::Lowpass, 1000, 100, -1, 0.5},
                                           FilterCase{FilterType::Lowpass, 1000, 8000, -200, -30},
                                           FilterCase{FilterType::Lowpass, 1000, 1000, -4, -2},
                                           FilterCase{FilterType::Highpass, 1000, 8000, -1, 0.5},
                                           FilterCase{FilterType::Highpass, 1000, 100, -200, -35},
                                           FilterCase{FilterType::Bandpass, 1000, 1000, -3.5, -2.5},
                                           FilterCase{FilterType::Bandpass, 1000, 10000, -200, -15}));

TEST(DcBlocker, RemovesAConstantOffset) {
  DcBlocker blocker;
  float y = 0.0f;
  // Only the last output is kept: after one second the 0.5 must have decayed below a thousandth.
  for (int i = 0; i < 44100; ++i) y = blocker.Process(0.5f);
  EXPECT_LT(std::fabs(y), 1e-3f);
}

TEST(Curve, InterpolatesOnItsScaleAndHoldsItsEnds) {
  const Curve pitch({{0.0f, 100.0f}, {1.0f, 400.0f}}, CurveScale::Logarithmic);
  // Halfway on the logarithmic scale is sqrt(100 * 400) = 200; linear would give 250.
  EXPECT_NEAR(pitch.At(0.5f), 200.0f, 0.01f);
  EXPECT_FLOAT_EQ(pitch.At(-1.0f), 100.0f);
  EXPECT_FLOAT_EQ(pitch.At(5.0f), 400.0f);
  const Curve level({{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.2f}, {2.0f, 0.2f}}, CurveScale::Linear);
  EXPECT_NEAR(level.At(0.5f), 0.5f, 1e-6f);
  // At the shared time the later point wins, so the curve is already at 0.2.
  EXPECT_FLOAT_EQ(level.At(1.0f), 0.2f) << "two points at one time make a jump";
  EXPECT_FLOAT_EQ(level.EndTime(), 2.0f);
}

// A negative number marks a name that must be refused.
struct NoteCase {
  const char* name;
  int midi;
};

class NoteNames : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, ReadAsMidiNumbers) {
  const auto midi = ParseNoteName(GetParam().name);
  if (GetParam().midi < 0) {
    EXPECT_FALSE(midi);
  } else {
    ASSERT_TRUE(midi);
    EXPECT_EQ(*midi, GetParam().midi);
  }
}

// The octave belongs to the letter, before the accidental is applied: cb4 is one below c4, at 59,
// and b#3 is one above b3, at 60, the same key as c4. In bb3 the first b is the note and the
// second the flat.
INSTANTIATE_TEST_SUITE_P(Names, NoteNames,
                         ::testing::Values(NoteCase{"c4", 60}, NoteCase{"a4", 69}, NoteCase{"c#5", 73},
                                           NoteCase{"bb3", 58}, NoteCase{"cb4", 59}, NoteCase{"b#3", 60},
                                           NoteCase{"e1", 28}, NoteCase{"h4", -1}, NoteCase{"c", -1},
                                           NoteCase{"c44", -1}));

TEST(Pitch, TuningIsConcertPitch) {
  EXPECT_DOUBLE_EQ(MidiToHz(69), 440.0);
  // Middle C is nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(MidiToHz(60), 261.6256, 1e-3);
}

}  // namespace
}  // namespace soundgen
