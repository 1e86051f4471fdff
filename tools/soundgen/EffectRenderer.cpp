/*
 * Renders a recipe into one mono buffer in three stages: layers are added in, effects over the
 * whole mix rewrite it in place, and mastering finishes it. A layer plays as a single span, or as
 * one span per note. Each span starts with new oscillators and a new filter, and reads the layer's
 * curves from its own beginning. The buffer's length is fixed before the layers are rendered, so
 * notes and echo or reverb tails that run past it are cut.
 */
#include "soundgen/EffectRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundgen/Ambience.h"
#include "soundgen/Mastering.h"
#include "soundgen/Noise.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Tuning takes a tangent, so it is not done per sample; 16 samples at 44.1 kHz is about 0.36 ms.
constexpr int kFilterTuneInterval = 16;  // samples between cutoff updates

// A stretch of one layer's output: [begin, end) in frames, played at a fixed base note or
// along the layer's pitch curve.
struct ToneSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  double noteHz = 0.0;  // 0: follow the pitch curve
};

// Dividing by tanh(1 + drive) keeps an input of 1 at exactly 1, so more drive bends the shape
// without moving full scale.
float Saturate(float x, float drive) {
  if (drive <= 0.0f) return x;
  return std::tanh(x * (1.0f + drive)) / std::tanh(1.0f + drive);
}

class ToneRenderer {
 public:
  ToneRenderer(const Layer& layer, std::uint32_t seed, int rate) : layer_(layer), seed_(seed), rate_(rate) {}

  // Adds to out rather than replacing it, so layers and overlapping notes mix. A span reaching
  // past the buffer is clipped.
  void Render(const ToneSpan& span, std::vector<float>& out) const {
    std::vector<Oscillator> voices;
    for (int v = 0; v < layer_.voices; ++v) voices.emplace_back(layer_.wave, seed_ + 7919u * v, 0.37 * v);
    Oscillator modulator(Wave::Sine, seed_ ^ 0xA5A5u);
    StateVariableFilter filter(layer_.filter.type);
    // Power, not amplitude, adds up across unrelated voices, so four voices are scaled by 0.5 to
    // stay about as loud as one.
    const float voiceGain = 1.0f / std::sqrt(float(layer_.voices));
    for (std::size_t i = span.begin; i < span.end && i < out.size(); ++i) {
      const float t = float(double(i - span.begin) / rate_);
      const double hz = Frequency(span, t);
      // The modulator follows the bent and wobbled pitch, and its one value shifts all voices
      // alike.
      const double shift =
          layer_.fm.ratio > 0.0f ? layer_.fm.index.At(t) * modulator.Next(hz * layer_.fm.ratio, rate_) : 0.0;
      float x = 0.0f;
      for (int v = 0; v < layer_.voices; ++v) x += voices[v].Next(hz * Spread(v), rate_, layer_.width, shift);
      x *= voiceGain;
      if (layer_.filter.enabled) {
        // Counting from span.begin makes the first sample tune the filter before it is used.
        if ((i - span.begin) % kFilterTuneInterval == 0)
          filter.Tune(layer_.filter.cutoff.At(t), layer_.filter.q, rate_);
        x = filter.Process(x);
      }
      // Saturation comes before the level, so a fading note gets quieter without losing its
      // distortion.
      out[i] += Saturate(x, layer_.drive) * Level(t);
    }
  }

 private:
  double Frequency(const ToneSpan& span, float t) const {
    // Bend is in semitones and applies only to fixed notes: 440 Hz with a bend of 12 gives 880 Hz.
    double hz = span.noteHz > 0.0 ? span.noteHz * std::pow(2.0, layer_.bend.At(t) / 12.0) : layer_.pitch.At(t);
    if (layer_.vibrato.rate > 0.0f)
      hz *= std::pow(2.0, layer_.vibrato.depth * std::sin(kTwoPi * layer_.vibrato.rate * t) / 12.0);
    return hz;
  }

  // The frequency factor of unison voice v, spread evenly over the detune width.
  double Spread(int v) const {
    if (layer_.voices < 2) return 1.0;
    // Detune is the full width in cents: three voices at 20 sit at -10, 0 and +10. The early
    // return for one voice avoids a division by zero.
    const double cents = layer_.detune * (double(v) / (layer_.voices - 1) - 0.5);
    return std::pow(2.0, cents / 1200.0);
  }

  float Level(float t) const {
    float level = layer_.amp.At(t) * layer_.gain;
    if (layer_.decay > 0.0f) level *= std::exp(-t / layer_.decay);
    // Tremolo only dips: the factor starts at 1 and swings down to 1 - depth.
    if (layer_.tremolo.rate > 0.0f)
      level *= 1.0f - layer_.tremolo.depth * 0.5f * (1.0f - float(std::cos(kTwoPi * layer_.tremolo.rate * t)));
    return level;
  }

  const Layer& layer_;
  std::uint32_t seed_;
  int rate_;
};

void RenderLayer(const Layer& layer, std::uint32_t seed, std::vector<float>& out) {
  const ToneRenderer renderer(layer, seed, kSampleRate);
  // Negative times are raised to 0 first, as converting a negative double to an unsigned size is
  // undefined.
  const auto frameAt = [](double seconds) { return std::size_t(std::max(0.0, seconds) * kSampleRate); };
  if (layer.notes.empty()) {
    renderer.Render({frameAt(layer.start), out.size(), 0.0}, out);
    return;
  }
  for (const ToneNote& note : layer.notes) {
    const double begin = layer.start + note.start;
    // A note lasts at least as long as the amp curve, so its release is not cut: a 0.1 s note
    // under a 0.5 s curve renders 0.5 s.
    const double length = std::max<double>(note.length, layer.amp.EndTime());
    renderer.Render({frameAt(begin), frameAt(begin + length), note.frequency}, out);
  }
}

void ApplyEffects(const Recipe& recipe, std::vector<float>& mix) {
  if (recipe.filter.enabled) {
    StateVariableFilter filter(recipe.filter.type);
    for (std::size_t i = 0; i < mix.size(); ++i) {
      if (i % kFilterTuneInterval == 0)
        filter.Tune(recipe.filter.cutoff.At(float(i) / kSampleRate), recipe.filter.q, kSampleRate);
      mix[i] = filter.Process(mix[i]);
    }
  }
  if (recipe.drive > 0.0f) {
    // The mix is scaled to a peak of 1 before driving, so the distortion doesn't depend on how
    // loud the layers summed. The tiny floor keeps a silent mix from dividing by zero.
    float peak = 1e-6f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    for (float& s : mix) s = Saturate(s / peak, recipe.drive);
  }
  if (recipe.echo.mix > 0.0f) {
    Echo echo(int(recipe.echo.time * kSampleRate), recipe.echo.feedback, 0.3f);
    for (float& s : mix) s += recipe.echo.mix * echo.Process(s);
  }
  if (recipe.reverb.mix > 0.0f) {
    Reverb reverb(recipe.reverb.room, recipe.reverb.damping);
    for (float& s : mix) {
      float left = 0.0f, right = 0.0f;
      reverb.Process(s, left, right);
      s += recipe.reverb.mix * 0.5f * (left + right);
    }
  }
}

// The loudness is set before the DC, the tail and the edges are cleaned up, since the limiter
// may bend all three; the final peak normalisation only tidies up after them.
void Master(const Recipe& recipe, Sound& sound) {
  if (recipe.loop) {
    CloseLoop(sound, std::size_t(recipe.length * kSampleRate), std::size_t(recipe.crossfade * kSampleRate));
    if (recipe.loudnessDb) MasterLoudness(sound, *recipe.loudnessDb, recipe.peakDb, true);
    RemoveMean(sound);
  } else {
    RemoveDc(sound);
    if (recipe.loudnessDb) MasterLoudness(sound, *recipe.loudnessDb, recipe.peakDb, false);
    TrimTail(sound, -60.0f, 0.02);
    FadeEdges(sound, 0.004, 0.012);
  }
  NormalisePeak(sound, recipe.peakDb);
}

}  // namespace

Sound RenderRecipe(const Recipe& recipe) {
  Sound sound;
  // A loop is rendered longer by its crossfade, which Master passes on to CloseLoop: 2 s with a
  // 0.1 s crossfade makes 2.1 s.
  const double seconds = recipe.length + (recipe.loop ? recipe.crossfade : 0.0f);
  sound.samples.assign(std::size_t(seconds * kSampleRate), 0.0f);
  const std::uint32_t seed = SeedFromName(recipe.name);
  for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    RenderLayer(recipe.layers[i], seed + 104729u * i, sound.samples);
  ApplyEffects(recipe, sound.samples);
  Master(recipe, sound);
  return sound;
}

}  // namespace soundgen
