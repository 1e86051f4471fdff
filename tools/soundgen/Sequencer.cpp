/*
 * Walks the form of a score for one track and collects timed note events. Each section is played
 * from its start beat, either as a written line or as a sequence of patterns or beats that is
 * repeated until the section is full. Positions inside a section are relative to it, and the
 * section's start is added when an event is made. Swing is applied last, as the event is stored,
 * so it does not disturb any of the counting.
 */
#include "soundgen/Sequencer.h"

#include <cmath>

namespace soundgen {

namespace {

// Absorbs rounding in added beats. Without it a position a hair below a section's end would start
// another pattern there.
constexpr double kEpsilon = 1e-9;

// Needs at least one chord, with spans in rising order. A beat on a boundary belongs to the later
// chord: with spans 0 to 4 and 4 to 6, beat 4 gives the second.
const ChordSpan& ChordAt(const Section& section, double beat) {
  for (const ChordSpan& span : section.chords)
    if (beat < span.start + span.beats - kEpsilon) return span;
  return section.chords.back();
}

// Off-beat sixteenths come late by the score's swing.
double Swung(const Score& score, double beat) {
  // Only odd sixteenths move. With swing 0.5, beat 0.25 becomes 0.375, while 0.5 stays, as does a
  // triplet at 1/3, which is off the grid.
  const double sixteenths = beat * 4.0;
  const double whole = std::round(sixteenths);
  if (std::fabs(sixteenths - whole) > kEpsilon || std::fmod(whole, 2.0) == 0.0) return beat;
  return beat + score.swing * 0.25;
}

class TrackSequencer {
 public:
  TrackSequencer(const Score& score, const Track& track) : score_(score), track_(track) {}

  std::vector<NoteEvent> Run() {
    double start = 0.0;
    for (const std::string& name : score_.form) {
      const Section& section = score_.sections.at(name);
      const auto part = section.parts.find(track_.name);
      if (part != section.parts.end()) PlaySection(section, part->second, start);
      // Advances even when the track has no part here, keeping it aligned with the others.
      start += section.beats;
    }
    return std::move(events_);
  }

 private:
  void Add(double beat, double beats, int midi, float velocity, float pan, std::string drum = {}) {
    events_.push_back({Swung(score_, beat), beats, midi, velocity, pan, std::move(drum)});
  }

  void PlaySection(const Section& section, const SectionPart& part, double start) {
    if (track_.style == TrackStyle::Notes) {
      PlayWritten(part, start);
      return;
    }
    double position = 0.0;
    // Names wrap around: two 4-beat patterns in 12 beats play first, second, first.
    for (std::size_t i = 0; position < section.beats - kEpsilon; ++i) {
      const std::string& name = part.sequence[i % part.sequence.size()];
      position += track_.style == TrackStyle::Drums ? PlayBeat(section, score_.beats.at(name), start, position)
                                                    : PlayPattern(section, name, start, position);
    }
  }

  void PlayWritten(const SectionPart& part, double start) {
    double beat = start;
    for (const WrittenNote& note : part.notes) {
      // Legato changes how long the note sounds, not when the next one starts.
      if (note.midi >= 0) Add(beat, note.beats * track_.legato, note.midi, note.velocity, track_.pan);
      beat += note.beats;
    }
  }

  double PlayBeat(const Section& section, const DrumBeat& beat, double start, double position) {
    for (const DrumHit& hit : beat.hits) {
      if (position + hit.beat < section.beats - kEpsilon)
        Add(start + position + hit.beat, 0.25, 0, hit.velocity, track_.pan, hit.drum);
    }
    // The full length is returned even when hits past the section's end were dropped, which ends
    // the caller's loop.
    return beat.beats;
  }

  // "hold": every chord that begins in this bar, held for its whole length.
  double PlayHold(const Section& section, double start, double position) {
    const double bar = score_.beatsPerBar;
    for (const ChordSpan& span : section.chords) {
      // A chord that began in an earlier bar is not struck again.
      if (span.start >= position - kEpsilon && span.start < position + bar - kEpsilon)
        PlayTones(Voicing(span.chord), start + span.start, span.beats * track_.legato, 0.75f);
    }
    return bar;
  }

  double PlayPattern(const Section& section, const std::string& name, double start, double position) {
    if (name == "hold") return PlayHold(section, start, position);
    const Pattern& pattern = score_.patterns.at(name);
    double beat = position;
    for (const PatternStep& step : pattern.steps) {
      if (beat >= section.beats - kEpsilon) break;
      // Looked up at every step, so a pattern follows chord changes midway.
      const std::vector<int> tones = Voicing(ChordAt(section, beat).chord);
      const double held = step.beats * track_.legato;
      if (step.kind == PatternStep::Kind::WholeChord) PlayTones(tones, start + beat, held, step.velocity);
      if (step.kind == PatternStep::Kind::Tone)
        Add(start + beat, held, ToneAt(tones, step.tone), step.velocity, track_.pan);
      beat += step.beats;
    }
    return pattern.beats;
  }

  void PlayTones(const std::vector<int>& tones, double beat, double beats, float velocity) {
    const float n = float(tones.size());
    for (std::size_t i = 0; i < tones.size(); ++i) {
      // Three notes with spread 0.5 get offsets -0.5, 0 and 0.5. A single note stays centred,
      // avoiding a division by zero.
      const float fan = n > 1 ? track_.spread * (2.0f * float(i) / (n - 1.0f) - 1.0f) : 0.0f;
      Add(beat, beats, tones[i], velocity, std::fmax(-1.0f, std::fmin(1.0f, track_.pan + fan)));
    }
  }

  std::vector<int> Voicing(const Chord& chord) const {
    return track_.style == TrackStyle::Bass ? BassTones(chord, track_.low) : VoiceChord(chord, track_.low);
  }

  const Score& score_;
  const Track& track_;
  std::vector<NoteEvent> events_;
};

}  // namespace

std::vector<NoteEvent> SequenceTrack(const Score& score, const Track& track) {
  return TrackSequencer(score, track).Run();
}

}  // namespace soundgen
