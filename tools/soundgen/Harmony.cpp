/*
 * Turns a chord symbol into pitch classes and intervals, and lays a chord out as note numbers,
 * twelve to the octave. ParseChord looks the suffix up in a table that is built on first use.
 * VoiceChord and BassTones both go through TonesFrom, which folds the chord into one octave, and
 * ToneAt repeats such a list above and below it.
 */
#include "soundgen/Harmony.h"

#include <algorithm>
#include <array>
#include <string>

#include "soundgen/Pitch.h"

namespace soundgen {

namespace {

struct Quality {
  std::string_view suffix;
  std::vector<int> intervals;
};

// Longest suffixes first, so that "maj7" is not read as "m" followed by junk.
const std::array<Quality, 24>& Qualities() {
  static const std::array<Quality, 24> table = {{
      {"maj9", {0, 4, 7, 11, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"7sus4", {0, 5, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7b5", {0, 3, 6, 10}},
      {"dim7", {0, 3, 6, 9}},
      {"add9", {0, 4, 7, 14}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"7b9", {0, 4, 7, 10, 13}},
      {"m7", {0, 3, 7, 10}},
      {"m9", {0, 3, 7, 10, 14}},
      {"m6", {0, 3, 7, 9}},
      {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},
      {"M7", {0, 4, 7, 11}},
      {"69", {0, 4, 7, 9, 14}},
      {"7", {0, 4, 7, 10}},
      {"9", {0, 4, 7, 10, 14}},
      {"6", {0, 4, 7, 9}},
      {"5", {0, 7}},
      {"m", {0, 3, 7}},
      {"+", {0, 4, 8}},
      {"", {0, 4, 7}},
  }};
  return table;
}

// Folds the intervals and the bass to distinct pitch classes, then counts each one up from the
// first `startClass` at or above `low`. C/E with startClass 4 and low 48 starts at 48 + 4 = 52 and
// gives 52, 55, 60.
std::vector<int> TonesFrom(const Chord& chord, int startClass, int low) {
  std::vector<int> classes;
  for (int interval : chord.intervals) classes.push_back((chord.root + interval) % 12);
  if (std::find(classes.begin(), classes.end(), chord.bass) == classes.end()) classes.push_back(chord.bass);
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  // The % operator keeps the sign of its left side, hence the + 12 and the second %: (4 - 48) % 12
  // is -8, which becomes 4.
  const int first = low + ((startClass - low) % 12 + 12) % 12;
  std::vector<int> tones;
  for (int c : classes) tones.push_back(first + ((c - startClass) % 12 + 12) % 12);
  std::sort(tones.begin(), tones.end());
  return tones;
}

}  // namespace

std::optional<Chord> ParseChord(std::string_view symbol) {
  Chord chord;
  std::string_view body = symbol;
  const auto slash = symbol.find('/');
  if (slash != std::string_view::npos) body = symbol.substr(0, slash);
  const std::size_t rootLength = body.size() > 1 && (body[1] == '#' || body[1] == 'b') ? 2 : 1;
  const auto root = ParsePitchClass(body.substr(0, rootLength));
  if (!root) return std::nullopt;
  chord.root = *root;
  chord.bass = *root;
  const std::string_view suffix = body.substr(rootLength);
  const auto& qualities = Qualities();
  // The whole suffix has to match, case included: an empty one is a major triad, while "Cmaj"
  // finds no entry and fails.
  const auto quality =
      std::find_if(qualities.begin(), qualities.end(), [&](const Quality& q) { return q.suffix == suffix; });
  if (quality == qualities.end()) return std::nullopt;
  chord.intervals = quality->intervals;
  if (slash != std::string_view::npos) {
    const auto bass = ParsePitchClass(symbol.substr(slash + 1));
    if (!bass) return std::nullopt;
    chord.bass = *bass;
  }
  return chord;
}

std::vector<int> VoiceChord(const Chord& chord, int low) {
  std::vector<int> tones = TonesFrom(chord, low % 12, low);
  // A slash bass belongs under the chord, not inside the pad.
  if (chord.bass != chord.root && std::find(chord.intervals.begin(), chord.intervals.end(),
                                            ((chord.bass - chord.root) % 12 + 12) % 12) == chord.intervals.end()) {
    // In Am/G the bass lies 10 above the root, which is no interval of Am, so G is dropped here
    // while BassTones keeps it.
    tones.erase(std::remove_if(tones.begin(), tones.end(), [&](int t) { return t % 12 == chord.bass; }), tones.end());
  }
  return tones;
}

std::vector<int> BassTones(const Chord& chord, int low) { return TonesFrom(chord, chord.bass, low); }

// The octave is rounded down for negative indices too: with three tones, index 3 is the first tone
// an octave up and index -1 the last one an octave down. The list must not be empty, since its
// size is the divisor.
int ToneAt(const std::vector<int>& tones, int index) {
  const int n = int(tones.size());
  const int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
  return tones[index - octave * n] + 12 * octave;
}

}  // namespace soundgen
