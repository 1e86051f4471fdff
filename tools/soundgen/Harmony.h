#pragma once
// Chord symbols and how a chord is laid out on the keyboard.

#include <optional>
#include <string_view>
#include <vector>

namespace soundgen {

struct Chord {
  int root = 0;                // pitch class
  int bass = 0;                // pitch class of the lowest note ("C/E": E)
  std::vector<int> intervals;  // above the root, ascending, starting with 0
};

// "Am7", "F#", "Bbmaj7", "Dsus4", "G/B", "Em9", "Cadd9", "Bdim", "E7b9" ...
std::optional<Chord> ParseChord(std::string_view symbol);

// The chord's notes from the first chord tone at or above `low`, one octave's worth, ascending:
// the close voicing a pad or an arpeggio uses. A fixed window keeps the voices moving little.
std::vector<int> VoiceChord(const Chord& chord, int low);
// The same, but starting from the chord's bass note: what a bass line walks on.
std::vector<int> BassTones(const Chord& chord, int low);
// Tone `index` of a voicing, continuing into the octaves above and below.
int ToneAt(const std::vector<int>& tones, int index);

}  // namespace soundgen
