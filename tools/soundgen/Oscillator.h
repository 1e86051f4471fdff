#pragma once
// Band-limited oscillators (PolyBLEP edges on saw and square, so high notes do not alias
// into whistles) and the two noise waves the effects are built from.

#include <cstdint>
#include <optional>
#include <string_view>

#include "soundgen/Noise.h"

namespace soundgen {

enum class Wave {
  Sine,
  Triangle,
  Saw,
  Square,     // pulse; width 0.5 is a square
  Noise,      // white noise, one new value per sample
  StepNoise,  // a new random value once per cycle: pitched, gritty noise
};

// "sine", "triangle", "saw", "square", "noise", "stepnoise": the names the recipes use.
std::optional<Wave> WaveNamed(std::string_view name);

class Oscillator {
 public:
  Oscillator(Wave wave, std::uint32_t seed, double startPhase = 0.0);

  // One sample at the given frequency. phaseShift (in cycles) is added for FM.
  float Next(double frequency, double rate, float width = 0.5f, double phaseShift = 0.0);

 private:
  Wave wave_;
  double phase_;
  NoiseSource noise_;
  float held_ = 0.0f;
};

}  // namespace soundgen
