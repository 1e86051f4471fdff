/*
 * Produces one sample per call from a phase kept in cycles, which advances by frequency over rate
 * after the sample is taken. Saw and square start from their plain shapes and have each jump
 * smoothed by a polynomial correction; the noises draw from the seeded source.
 */
#include "soundgen/Oscillator.h"

#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// The polynomial correction of a unit step at phase 0 over one sample either side.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

std::optional<Wave> WaveNamed(std::string_view name) {
  if (name == "sine") return Wave::Sine;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "square") return Wave::Square;
  if (name == "noise") return Wave::Noise;
  if (name == "stepnoise") return Wave::StepNoise;
  return std::nullopt;
}

Oscillator::Oscillator(Wave wave, std::uint32_t seed, double startPhase)
    : wave_(wave), phase_(Wrap(startPhase)), noise_(seed) {}

float Oscillator::Next(double frequency, double rate, float width, double phaseShift) {
  double dt = std::fabs(frequency) / rate;
  // At most half a cycle per sample: the corrections on both sides of an edge then cannot overlap,
  // and one subtraction is enough to wrap the phase.
  if (dt > 0.5) dt = 0.5;
  double t = phase_ + phaseShift;
  if (t >= 1.0 || t < 0.0) t = Wrap(t);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Triangle:
      value = 4.0 * std::fabs(t - 0.5) - 1.0;
      break;
    case Wave::Saw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      const double w = std::fmin(std::fmax(width, 0.02), 0.98);
      // The pulse rises at phase 0 and falls at w, so the second correction is shifted to w and
      // subtracted.
      value = (t < w ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 1.0 - w), dt);
      break;
    }
    case Wave::Noise:
      value = noise_.Next();
      break;
    case Wave::StepNoise:
      // Draws on the sample whose step completes a cycle; until the first such sample the output
      // is 0.
      if (phase_ + dt >= 1.0) held_ = noise_.Next();
      value = held_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return float(value);
}

}  // namespace soundgen
