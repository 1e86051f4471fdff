/*
 * Measures and reshapes a finished sound in place. The samples are interleaved, so the steps that
 * work per channel stride by the channel count, while the limiter and the tail trim judge a whole
 * frame at once. MasterLoudness combines the window measurement, Scale and Limit in a loop until
 * the target is met. CloseLoop, WrapTail and TrimTail can change the length, so positions taken
 * before them may no longer hold.
 */
#include "soundgen/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "soundgen/Filter.h"
#include "soundgen/Spectrum.h"

namespace soundgen {

namespace {

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Takes the louder channel of a frame, so that Limit can apply one gain to the channels together
// and leave the stereo balance as it is.
float FrameMagnitude(const Sound& sound, std::size_t frame) {
  float peak = 0.0f;
  for (int c = 0; c < sound.channels; ++c) peak = std::max(peak, std::fabs(sound.samples[frame * sound.channels + c]));
  return peak;
}

}  // namespace

float Peak(const Sound& sound) {
  float peak = 0.0f;
  for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The floor of 1e-9 makes silence read as -180 dB instead of minus infinity. The power
// measurements below use 1e-18, which is the same -180 dB.
float PeakDb(const Sound& sound) { return 20.0f * std::log10(std::max(Peak(sound), 1e-9f)); }

float RmsDb(const Sound& sound) {
  double sum = 0.0;
  for (float s : sound.samples) sum += double(s) * s;
  const double mean = sound.samples.empty() ? 0.0 : sum / double(sound.samples.size());
  return float(10.0 * std::log10(std::max(mean, 1e-18)));
}

// Slides the window along by adding the newest square and dropping the one that leaves, so the
// cost does not grow with the window. The sum is divided by the full window length even for
// shorter sounds: 25 ms of steady signal in a 50 ms window reads 3 dB lower.
float LoudestWindowDb(const Sound& sound, double window) {
  const std::vector<float> mono = MonoMix(sound.samples, sound.channels);
  const std::size_t length = std::max<std::size_t>(1, std::size_t(window * sound.rate));
  double sum = 0.0, loudest = 0.0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    sum += double(mono[i]) * mono[i];
    if (i >= length) sum -= double(mono[i - length]) * mono[i - length];
    loudest = std::max(loudest, sum);
  }
  return float(10.0 * std::log10(std::max(loudest / double(length), 1e-18)));
}

void Scale(Sound& sound, float factor) {
  for (float& s : sound.samples) s *= factor;
}

void NormalisePeak(Sound& sound, float peakDb) {
  const float peak = Peak(sound);
  // Silence has no peak to scale from and is left alone, which also avoids a division by zero.
  if (peak > 0.0f) Scale(sound, DbToGain(peakDb) / peak);
}

void CloseLoop(Sound& sound, std::size_t loopFrames, std::size_t fadeFrames) {
  const int ch = sound.channels;
  // The fade can use only what lies beyond loopFrames. A sound shorter than the loop gets no fade,
  // and the resize at the end pads it with silence.
  fadeFrames = std::min(fadeFrames, sound.Frames() - std::min(sound.Frames(), loopFrames));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    // The two weights are sin² and cos² and add up to 1. With four fade frames the first takes
    // about 4 % head and 96 % of frame loopFrames, which is the one that naturally follows the
    // loop's last frame.
    const double w = std::sin(0.5 * std::numbers::pi * (double(i) + 0.5) / double(fadeFrames));
    const float in = float(w * w);
    for (int c = 0; c < ch; ++c) {
      float& head = sound.samples[i * ch + c];
      head = head * in + sound.samples[(loopFrames + i) * ch + c] * (1.0f - in);
    }
  }
  sound.samples.resize(loopFrames * ch);
}

void WrapTail(Sound& sound, std::size_t loopFrames) {
  const std::size_t loopSamples = loopFrames * sound.channels;
  // The modulo lets a tail longer than the loop wrap round several times. As loopSamples is a
  // multiple of the channel count, each sample stays in its channel: in a stereo loop of 100
  // frames, sample 205 lands on 5. loopFrames must not be 0 if there are samples.
  for (std::size_t i = loopSamples; i < sound.samples.size(); ++i) sound.samples[i % loopSamples] += sound.samples[i];
  sound.samples.resize(loopSamples);
}

void RemoveMean(Sound& sound) {
  for (int c = 0; c < sound.channels; ++c) {
    double sum = 0.0;
    for (std::size_t i = c; i < sound.samples.size(); i += sound.channels) sum += sound.samples[i];
    const float mean = float(sum / double(std::max<std::size_t>(sound.Frames(), 1)));
    for (std::size_t i = c; i < sound.samples.size(); i += sound.channels) sound.samples[i] -= mean;
  }
}

void RemoveDc(Sound& sound) {
  for (int c = 0; c < sound.channels; ++c) {
    // Each channel needs its own filter, since the blocker remembers its last input and output.
    DcBlocker blocker(15.0, sound.rate);
    for (std::size_t i = c; i < sound.samples.size(); i += sound.channels)
      sound.samples[i] = blocker.Process(sound.samples[i]);
  }
}

void TrimTail(Sound& sound, float thresholdDb, double minimumSeconds) {
  const float threshold = Peak(sound) * DbToGain(thresholdDb);
  std::size_t last = 0;
  for (std::size_t f = 0; f < sound.Frames(); ++f) {
    if (FrameMagnitude(sound, f) > threshold) last = f;
  }
  // The cut follows the last frame above the threshold, so quiet gaps before it survive. With
  // thresholdDb at -60 and a peak of 0.5, the threshold is 0.0005.
  const std::size_t keep = std::max<std::size_t>(last + 1, std::size_t(minimumSeconds * sound.rate));
  if (keep < sound.Frames()) sound.samples.resize(keep * sound.channels);
}

void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t frames = sound.Frames();
  const std::size_t in = std::min(frames, std::size_t(fadeInSeconds * sound.rate));
  const std::size_t out = std::min(frames, std::size_t(fadeOutSeconds * sound.rate));
  std::vector<float> envelope(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double gain = 1.0;
    if (f < in) gain *= double(f) / double(in);
    if (f + out >= frames) gain *= double(frames - 1 - f) / double(std::max<std::size_t>(out, 1));
    // Bends the straight ramp into an S-curve that is flat at both ends: 0.25 becomes about 0.16,
    // and 0.5 stays 0.5. Where the fades overlap in a short sound, their ramps have already been
    // multiplied.
    envelope[f] = float(gain * gain * (3.0 - 2.0 * gain));
  }
  double envelopeSum = 0.0;
  for (float e : envelope) envelopeSum += e;
  for (int c = 0; c < sound.channels; ++c) {
    double sum = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
      float& s = sound.samples[f * sound.channels + c];
      s *= envelope[f];
      sum += s;
    }
    // Whatever DC is left is taken out under the same envelope, so the ends stay at zero.
    const float offset = float(sum / std::max(envelopeSum, 1e-9));
    // Subtracting offset times the envelope takes away exactly `sum` in total, up to rounding,
    // which leaves the channel with a mean of zero.
    for (std::size_t f = 0; f < frames; ++f) sound.samples[f * sound.channels + c] -= offset * envelope[f];
  }
}

void Limit(Sound& sound, float ceilingDb, double lookaheadSeconds, double releaseSeconds, bool circular) {
  const std::size_t frames = sound.Frames();
  if (frames == 0) return;
  const float ceiling = DbToGain(ceilingDb);
  std::vector<float> gain(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    const float magnitude = FrameMagnitude(sound, f);
    gain[f] = magnitude > ceiling ? ceiling / magnitude : 1.0f;
  }
  // Backwards: the gain slides down to each peak's value over the look-ahead.
  const float attackStep = float(1.0 / std::max(1.0, lookaheadSeconds * sound.rate));
  // A loop is walked twice, so that a peak near its start can also lower the gain at its end, and
  // the other way round in the forward pass.
  const std::size_t passes = circular ? 2 * frames : frames;
  for (std::size_t n = 1; n < passes; ++n) {
    const std::size_t i = (frames - 1 - n % frames);
    const std::size_t next = (i + 1) % frames;
    if (!circular && i + 1 >= frames) continue;
    // The slope is fixed, so the look-ahead is the time for a fall from 1 to 0. With 2 ms at 44100
    // Hz, a peak that needs 0.5 starts the fall about 44 frames ahead.
    gain[i] = std::min(gain[i], gain[next] + attackStep);
  }
  // Forwards: after a peak the gain recovers smoothly.
  const float release = float(1.0 - std::exp(-1.0 / std::max(1.0, releaseSeconds * sound.rate)));
  for (std::size_t n = 1; n < passes; ++n) {
    const std::size_t i = n % frames;
    const std::size_t prev = (i + frames - 1) % frames;
    if (!circular && i == 0) continue;
    // Both passes only ever lower the gain, so no frame rises above what its own peak allows and
    // the ceiling holds.
    gain[i] = std::min(gain[i], gain[prev] + (1.0f - gain[prev]) * release);
  }
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < sound.channels; ++c) sound.samples[f * sound.channels + c] *= gain[f];
  }
}

void MasterLoudness(Sound& sound, float windowDb, float ceilingDb, bool circular) {
  constexpr double kWindow = 0.05;
  constexpr float kCloseEnoughDb = 0.2f;
  // Limiting takes back some of the loudness it was given: a few more passes make it up.
  for (int pass = 0; pass < 8; ++pass) {
    const float miss = windowDb - LoudestWindowDb(sound, kWindow);
    // The first pass runs even when the loudness already fits, because the peaks must still be
    // limited. As each pass ends with Limit, running out of passes can miss the loudness target
    // but not the ceiling.
    if (pass > 0 && std::fabs(miss) < kCloseEnoughDb) break;
    Scale(sound, DbToGain(miss));
    Limit(sound, ceilingDb, 0.002, 0.05, circular);
  }
}

}  // namespace soundgen
