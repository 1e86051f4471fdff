/*
 * Measures 16-bit recordings in three ways. For the two loudness figures, BlockPowers filters each
 * channel and reduces the recording to overlapping block powers, GatedMean averages those above a
 * gate, and Lufs turns the average into decibels. The integrated figure gates twice, the second
 * gate depending on the result of the first; the mean figure sets its gate too low to drop
 * anything. The peak is read from the raw samples, unfiltered. Nothing is kept between calls.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kRate = 44100.0;
constexpr double kFloorLufs = -70.0;

// One second-order section, normalised.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double Process(double x)
    {
        const double y = b0 * x + z1;
        // z1 needs the old z2, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // The list leaves out z1 and z2, so every new filter starts from silence.
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The filters of the standard, designed for this rate (as derived by B. De Man, which gives the
// published 48 kHz coefficients exactly).
// The head's high shelf: +4 dB above about 1.7 kHz.
Biquad Shelf()
{
    const double gainDb = 3.999843853973347, q = 0.7071752369554196, hz = 1681.974450955533;
    const double k = std::tan(std::numbers::pi * hz / kRate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Normalised(vh + vb * k / q + k * k, 2.0 * (k * k - vh), vh - vb * k / q + k * k, a0,
                      2.0 * (k * k - 1.0), 1.0 - k / q + k * k);
}

// The deep bass that carries energy but little loudness: off below about 38 Hz.
Biquad HighPass()
{
    const double q = 0.5003270373238773, hz = 38.13547087602444;
    const double k = std::tan(std::numbers::pi * hz / kRate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator a0, -2 * a0, a0 becomes 1, -2, 1, which sums to zero and so blocks any
    // constant offset.
    return Normalised(a0, -2.0 * a0, a0, a0, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k);
}

double Lufs(double meanSquare)
{
    // The floor avoids the logarithm of zero; digital silence reads about -300.7.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30));
}

// The summed mean square of the K-weighted channels in each 400 ms block, one every 100 ms.
std::vector<double> BlockPowers(const std::vector<int16_t>& interleaved, int channels)
{
    // The channel count must not be zero. Samples beyond the last whole frame are ignored, as are
    // frames beyond the last whole step of 4410.
    const size_t frames = interleaved.size() / channels;
    const size_t step = static_cast<size_t>(kRate / 10);
    std::vector<double> stepPower(frames / step, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = Shelf(), highPass = HighPass();
        for (size_t f = 0; f < stepPower.size() * step; ++f) {
            const double s = highPass.Process(shelf.Process(interleaved[f * channels + c] / 32768.0));
            // Channels are added, not averaged: the same tone in two channels reads 3 dB above
            // one.
            stepPower[f / step] += s * s / static_cast<double>(step);
        }
    }
    std::vector<double> blocks;
    // A block needs four steps, so one second, 10 steps, gives 7 blocks and anything under 400 ms
    // gives none.
    for (size_t i = 3; i < stepPower.size(); ++i)
        blocks.push_back((stepPower[i - 3] + stepPower[i - 2] + stepPower[i - 1] + stepPower[i]) / 4.0);
    return blocks;
}

double GatedMean(const std::vector<double>& blocks, double gateLufs)
{
    double sum = 0.0;
    size_t count = 0;
    for (double power : blocks) {
        if (Lufs(power) > gateLufs) {
            sum += power;
            ++count;
        }
    }
    // Zero means that no block passed, which IntegratedLoudness takes as silence.
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace

double IntegratedLoudness(const std::vector<int16_t>& interleaved, int channels)
{
    const std::vector<double> blocks = BlockPowers(interleaved, channels);
    const double ungated = GatedMean(blocks, kFloorLufs);
    if (ungated <= 0.0) return kFloorLufs;
    return Lufs(GatedMean(blocks, Lufs(ungated) - 10.0));
}

double MeanLoudness(const std::vector<int16_t>& interleaved, int channels)
{
    return Lufs(GatedMean(BlockPowers(interleaved, channels), -1000.0));
}

double PeakDb(const std::vector<int16_t>& samples)
{
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Counting the peak as at least 1 keeps silence finite, at about -90.3 dB.
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}
