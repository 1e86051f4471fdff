#pragma once
// Spectra for checking sounds by numbers: a radix-2 FFT and the magnitude of a windowed frame.

#include <complex>
#include <cstddef>
#include <vector>

namespace soundgen {

// In place; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& data);

// Magnitudes (0 .. size/2) of `size` samples from `first` (Hann window; missing samples are 0).
std::vector<double> MagnitudeSpectrum(const std::vector<float>& mono, std::size_t first, std::size_t size);

// Mono mix-down of interleaved samples.
std::vector<float> MonoMix(const std::vector<float>& samples, int channels);

}  // namespace soundgen
