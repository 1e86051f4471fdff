/*
 * Filters a signal sample by sample, keeping state between calls, so each signal needs its own
 * instance. Tune changes only the coefficients, which lets the cutoff move mid-signal.
 */
#include "soundgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

std::optional<FilterType> FilterTypeNamed(std::string_view name) {
  if (name == "lowpass") return FilterType::Lowpass;
  if (name == "highpass") return FilterType::Highpass;
  if (name == "bandpass") return FilterType::Bandpass;
  return std::nullopt;
}

void StateVariableFilter::Tune(double cutoff, double q, double rate) {
  // The tangent below grows without bound towards half the rate, so the cutoff stops at 0.45 of
  // it: 19845 Hz at 44.1 kHz.
  const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
  const double g = std::tan(std::numbers::pi * fc / rate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::Process(float input) {
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (type_) {
    case FilterType::Lowpass:
      return float(v2);
    case FilterType::Bandpass:
      return float(v1);
    case FilterType::Highpass:
      // Highpass is what remains of the input once the damped band and the low part are taken out.
      return float(input - k_ * v1 - v2);
  }
  return float(v2);
}

DcBlocker::DcBlocker(double cutoff, double rate) : r_(1.0 - 2.0 * std::numbers::pi * cutoff / rate) {}

// A constant input adds no difference, so the output shrinks by r_ each sample towards zero.
float DcBlocker::Process(float input) {
  lastOut_ = input - lastIn_ + r_ * lastOut_;
  lastIn_ = input;
  return float(lastOut_);
}

}  // namespace soundgen
