#pragma once
// One rendered sound: interleaved float samples in -1..1 at a fixed rate.

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

struct Sound {
  int rate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / channels; }
  double Seconds() const { return double(Frames()) / rate; }
};

}  // namespace soundgen
