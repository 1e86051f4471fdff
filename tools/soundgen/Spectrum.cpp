/*
 * Measures how strong each frequency is in a stretch of sound. Interleaved samples can first be
 * mixed to mono, then a frame is windowed, transformed in place and reduced to magnitudes.
 */
#include "soundgen/Spectrum.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace soundgen {

void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Reorders the data by reversed index bits, with j counting in that order. For n = 8, 1 swaps
  // with 4 and 3 with 6; i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Joins transforms of half the length into longer ones until one spans all the data.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / double(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> u = data[i + k];
        const std::complex<double> v = data[i + k + length / 2] * w;
        data[i + k] = u + v;
        data[i + k + length / 2] = u - v;
        w *= step;
      }
    }
  }
}

std::vector<double> MagnitudeSpectrum(const std::vector<float>& mono, std::size_t first, std::size_t size) {
  std::vector<std::complex<double>> frame(size);
  for (std::size_t i = 0; i < size; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(size));
    const double sample = first + i < mono.size() ? mono[first + i] : 0.0;
    frame[i] = sample * window;
  }
  Fft(frame);
  std::vector<double> magnitudes(size / 2 + 1);
  // Doubling covers the mirrored half, and doubling again the window's mean of 0.5, so a
  // full-scale sine centred on a bin reads 1.
  for (std::size_t i = 0; i < magnitudes.size(); ++i) magnitudes[i] = std::abs(frame[i]) * 4.0 / double(size);
  return magnitudes;
}

std::vector<float> MonoMix(const std::vector<float>& samples, int channels) {
  std::vector<float> mono(samples.size() / channels);
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
    mono[f] = sum / float(channels);
  }
  return mono;
}

}  // namespace soundgen
