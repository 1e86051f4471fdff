/*
 * Synthesises one note and adds it to what the caller's buffer already holds. Play builds its
 * oscillators, modulator and filter afresh on each call, so no state passes from note to note. It
 * sets pitch, cutoff and FM depth once per block of 16 samples, then runs each sample through
 * oscillators, filter, drive and level ramp. Adsr::Level serves both envelopes and depends only on
 * its settings and arguments.
 */
#include "soundgen/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundgen/Pitch.h"
#include "soundgen/Sound.h"

namespace soundgen {

namespace {

constexpr int kControlInterval = 16;  // samples between pitch and cutoff updates
constexpr double kMiddleC = 261.6256;

}  // namespace

float Adsr::Level(double t, double gate) const {
  // After the attack the level nears sustain exponentially: exp(-4) leaves about 2 % of the
  // distance after `decay` seconds. The lower bounds keep both divisions off zero.
  const auto held = [this](double x) {
    const double a = std::max<double>(attack, 0.002);
    if (x < a) return x / a;
    return sustain + (1.0 - sustain) * std::exp(-4.0 * (x - a) / std::max<double>(decay, 0.001));
  };
  if (t < gate) return float(held(t));
  const double r = (t - gate) / std::max<double>(release, 0.005);
  if (r >= 1.0) return 0.0f;
  // The release starts from the level reached at the gate, so a note let go during its attack does
  // not jump. Halfway through, a quarter of that level is left.
  return float(held(gate) * (1.0 - r) * (1.0 - r));
}

void Instrument::Play(double midi, double gate, float velocity, std::uint32_t seed, std::vector<float>& out) const {
  const double hz = MidiToHz(midi);
  const std::size_t frames =
      std::min(std::size_t((gate + std::max<double>(amp.release, 0.005)) * kSampleRate), out.size());
  std::vector<Oscillator> oscs;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < oscillators.size(); ++i) {
    oscs.emplace_back(oscillators[i].wave, seed + 977u * std::uint32_t(i), 0.0);
    ratios.push_back(std::pow(2.0, (oscillators[i].semitones + oscillators[i].detune / 100.0) / 12.0));
  }
  Oscillator modulator(Wave::Sine, seed ^ 0x5bd1u);
  StateVariableFilter filter(filterType);
  // With keytrack 0.5, a note an octave above middle C raises the cutoff by 2^0.5, about 1.41
  // times.
  const double keyCutoff = cutoff * std::pow(hz / kMiddleC, keytrack);
  const auto levelAt = [&](double t) { return amp.Level(t, gate) * velocity * gain; };
  // Pitch, cutoff and FM depth move at the control rate; the level is ramped between control
  // points so that it moves smoothly from sample to sample.
  for (std::size_t block = 0; block < frames; block += kControlInterval) {
    const double t = double(block) / kSampleRate;
    double pitch = hz;
    if (vibratoDepth > 0.0f) {
      const double fadeIn = std::clamp((t - vibratoDelay) / 0.4, 0.0, 1.0);
      pitch *= std::pow(2.0, fadeIn * vibratoDepth * std::sin(2.0 * std::numbers::pi * vibratoRate * t) / 12.0);
    }
    if (filterOn)
      filter.Tune(keyCutoff + envAmount * filterEnv.Level(t, gate) * (0.5 + 0.5 * velocity), q, kSampleRate);
    const double fmDepth = fmRatio > 0.0f ? fmIndex * velocity * std::exp(-t / fmDecay) : 0.0;
    const float levelStart = levelAt(t);
    // The ramp heads for the value at which the next block starts, so the level has no step
    // between blocks.
    const float levelStep = (levelAt(t + double(kControlInterval) / kSampleRate) - levelStart) / kControlInterval;
    const std::size_t end = std::min(frames, block + kControlInterval);
    for (std::size_t f = block; f < end; ++f) {
      const double shift = fmDepth > 0.0 ? fmDepth * modulator.Next(pitch * fmRatio, kSampleRate) : 0.0;
      float x = 0.0f;
      for (std::size_t i = 0; i < oscs.size(); ++i)
        x += oscillators[i].level * oscs[i].Next(pitch * ratios[i], kSampleRate, oscillators[i].width, shift);
      if (filterOn) x = filter.Process(x);
      // Dividing by tanh(1 + drive) keeps an input of 1 at 1, while quieter input is lifted: with
      // drive 3, 0.5 becomes about 0.96. The envelope comes afterwards and so does not change the
      // amount of distortion.
      if (drive > 0.0f) x = std::tanh(x * (1.0f + drive)) / std::tanh(1.0f + drive);
      out[f] += x * (levelStart + levelStep * float(f - block));
    }
  }
}

}  // namespace soundgen
