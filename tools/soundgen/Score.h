#pragma once
// A piece of music as its score describes it: tracks (who plays), sections (chords and what
// each track plays over them) and the form (the order of the sections). The piece loops: the
// last section leads back into the first.

#include <map>
#include <string>
#include <vector>

#include "soundgen/Harmony.h"

namespace soundgen {

enum class TrackStyle {
  Notes,     // a written line: melody or counter-melody
  Chords,    // the section's chords, held or in a rhythm
  Arpeggio,  // chord tones one after another in a pattern
  Bass,      // chord tones from the bass note up, in a pattern
  Drums,     // the kit, in step patterns
};

struct Track {
  std::string name;
  TrackStyle style = TrackStyle::Notes;
  std::string instrument;
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left .. 1 right
  float spread = 0.0f;  // chords: how far the chord's notes fan out across the stereo field
  float reverb = 0.0f;  // send levels
  float delay = 0.0f;
  int low = 48;         // lowest note of the chord window or the bass
  float legato = 0.9f;  // pattern notes sound for this share of their step
};

// One step of a chord pattern: a chord tone, the whole chord, or a rest.
struct PatternStep {
  enum class Kind { Rest, Tone, WholeChord };
  Kind kind = Kind::Rest;
  int tone = 0;
  double beats = 1.0;
  float velocity = 0.8f;
};

struct Pattern {
  std::vector<PatternStep> steps;
  double beats = 0.0;
};

struct DrumHit {
  double beat = 0.0;
  std::string drum;
  float velocity = 0.8f;
};

struct DrumBeat {
  std::vector<DrumHit> hits;
  double beats = 0.0;
};

struct WrittenNote {
  int midi = -1;  // -1: rest
  double beats = 1.0;
  float velocity = 0.8f;
};

struct ChordSpan {
  Chord chord;
  double start = 0.0;  // beats from the section's start
  double beats = 0.0;
};

struct SectionPart {
  std::vector<WrittenNote> notes;     // Notes tracks
  std::vector<std::string> sequence;  // other tracks: pattern or beat names in order ("hold": the chords)
};

struct Section {
  std::string name;
  double beats = 0.0;
  std::vector<ChordSpan> chords;
  std::map<std::string, SectionPart> parts;  // by track name; a missing track rests
};

struct MixSettings {
  float reverbRoom = 0.6f;
  float reverbDamping = 0.5f;
  float delayBeats = 0.75f;
  float delayFeedback = 0.35f;
  // RMS of the whole mix going into its limiter, in dBFS: the effects must be heard above it.
  float loudnessDb = -21.0f;
};

struct Score {
  std::string name;
  std::string file;
  double tempo = 100.0;  // beats per minute
  int beatsPerBar = 4;
  float swing = 0.0f;  // share of a sixteenth by which the off-beat sixteenths are late
  std::vector<std::string> form;
  std::map<std::string, Section> sections;
  std::vector<Track> tracks;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, DrumBeat> beats;
  MixSettings mix;

  double BeatSeconds() const { return 60.0 / tempo; }
  double TotalBeats() const;
};

}  // namespace soundgen
