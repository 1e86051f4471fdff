#pragma once
// Deterministic noise: the same seed gives the same samples on every machine, so the
// generated files are byte for byte reproducible.

#include <cstdint>
#include <string_view>

namespace soundgen {

class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  // Uniform in [0, 1).
  float Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (1.0f / 16777216.0f);
  }
  // Uniform in [-1, 1).
  float Next() { return Uniform() * 2.0f - 1.0f; }

 private:
  std::uint32_t state_;
};

// A stable seed from a name (FNV-1a), so each sound or track has noise of its own.
std::uint32_t SeedFromName(std::string_view name);

}  // namespace soundgen
