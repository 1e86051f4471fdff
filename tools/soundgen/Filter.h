#pragma once
// Filters: a state-variable filter (the topology-preserving form, stable under fast cutoff
// sweeps) and a one-pole high-pass that keeps DC out of the one-shots.

#include <optional>
#include <string_view>

namespace soundgen {

enum class FilterType { Lowpass, Highpass, Bandpass };

// "lowpass", "highpass", "bandpass".
std::optional<FilterType> FilterTypeNamed(std::string_view name);

class StateVariableFilter {
 public:
  explicit StateVariableFilter(FilterType type = FilterType::Lowpass) : type_(type) {}

  // Cutoff in Hz (kept below 45 % of the rate), q 0.5 (soft) .. 20 (ringing).
  void Tune(double cutoff, double q, double rate);
  float Process(float input);

 private:
  FilterType type_;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.4;
  double ic1_ = 0.0, ic2_ = 0.0;
};

class DcBlocker {
 public:
  explicit DcBlocker(double cutoff = 15.0, double rate = 44100.0);
  float Process(float input);

 private:
  double r_;
  double lastIn_ = 0.0, lastOut_ = 0.0;
};

}  // namespace soundgen
