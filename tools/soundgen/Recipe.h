#pragma once
// A sound effect as its recipe describes it: layers of tones and noises, each with its own
// pitch, level and filter movement, mixed and passed through a short chain of effects.

#include <optional>
#include <string>
#include <vector>

#include "soundgen/Curve.h"
#include "soundgen/Filter.h"
#include "soundgen/Oscillator.h"

namespace soundgen {

struct Wobble {
  float rate = 0.0f;   // Hz
  float depth = 0.0f;  // semitones for vibrato, 0..1 for tremolo
};

struct FilterSweep {
  bool enabled = false;
  FilterType type = FilterType::Lowpass;
  Curve cutoff;  // Hz
  float q = 0.707f;
};

struct FrequencyModulation {
  float ratio = 0.0f;  // modulator frequency / carrier frequency; 0 is off
  Curve index;         // peak phase deviation in cycles
};

// One note of a layer that plays a tune: start and length in seconds.
struct ToneNote {
  float start = 0.0f;
  float length = 0.0f;
  double frequency = 0.0;
};

struct Layer {
  Wave wave = Wave::Sine;
  Curve pitch;                  // Hz; unused when notes are given
  std::vector<ToneNote> notes;  // a tune: the amp curve restarts at every note
  Curve bend;                   // semitones, relative to each note
  Curve amp;                    // 0..1
  float gain = 1.0f;
  float start = 0.0f;  // seconds
  float decay = 0.0f;  // exponential fall time constant in seconds; 0 holds the level
  float width = 0.5f;
  int voices = 1;
  float detune = 0.0f;  // cents between the outermost unison voices
  Wobble vibrato;
  Wobble tremolo;
  FrequencyModulation fm;
  FilterSweep filter;
  float drive = 0.0f;
};

struct EchoSettings {
  float time = 0.0f;
  float feedback = 0.0f;
  float mix = 0.0f;
};

struct ReverbSettings {
  float room = 0.5f;
  float damping = 0.5f;
  float mix = 0.0f;
};

struct Recipe {
  std::string name;  // the recipe's file stem
  std::string file;  // the output's name, its extension choosing WAV or Ogg; empty for drums
  float length = 0.0f;
  bool loop = false;
  float crossfade = 0.05f;  // loops: how much of the end is blended into the start
  float peakDb = -1.0f;
  std::optional<float> loudnessDb;  // the loudest 50 ms; the peak is then the limiter's ceiling
  int bankVolume = -1;  // the game's volume for this sound, for the review listing
  std::vector<Layer> layers;
  float drive = 0.0f;
  FilterSweep filter;
  EchoSettings echo;
  ReverbSettings reverb;
};

}  // namespace soundgen
