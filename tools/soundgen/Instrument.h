#pragma once
// The music's synthesiser voices: a few oscillators through a filter with its own envelope,
// shaped by an ADSR envelope, optionally with FM and vibrato. One Instrument plays one note
// at a time into a buffer; chords are several notes.

#include <cstdint>
#include <string>
#include <vector>

#include "soundgen/Filter.h"
#include "soundgen/Oscillator.h"

namespace soundgen {

struct Adsr {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 1.0f;
  float release = 0.1f;

  // Level at time t of a note held for `gate` seconds.
  float Level(double t, double gate) const;
};

struct VoiceOscillator {
  Wave wave = Wave::Saw;
  float semitones = 0.0f;
  float detune = 0.0f;  // cents
  float level = 1.0f;
  float width = 0.5f;
};

struct Instrument {
  std::string name;
  std::vector<VoiceOscillator> oscillators;
  Adsr amp;
  bool filterOn = false;
  FilterType filterType = FilterType::Lowpass;
  float cutoff = 2000.0f;  // Hz at middle C
  float keytrack = 0.0f;   // 1: the cutoff follows the note exactly
  float envAmount = 0.0f;  // Hz added at the filter envelope's peak
  float q = 0.707f;
  Adsr filterEnv;
  float vibratoRate = 0.0f, vibratoDepth = 0.0f, vibratoDelay = 0.0f;  // Hz, semitones, seconds
  float fmRatio = 0.0f, fmIndex = 0.0f, fmDecay = 1.0f;                // FM on all oscillators
  float drive = 0.0f;
  float gain = 1.0f;

  double Tail() const { return amp.release; }
  // Adds one note into `out` from its first frame on; the note rings for gate + release.
  void Play(double midi, double gate, float velocity, std::uint32_t seed, std::vector<float>& out) const;
};

}  // namespace soundgen
