#pragma once
// Note names and equal temperament: "a4" is 440 Hz, "c4" middle C (MIDI 60).

#include <optional>
#include <string_view>

namespace soundgen {

// "c4", "f#3", "bb5" → MIDI note number; nothing for anything else.
std::optional<int> ParseNoteName(std::string_view name);
// "c", "f#", "Bb" → pitch class 0..11.
std::optional<int> ParsePitchClass(std::string_view name);
double MidiToHz(double midi);

}  // namespace soundgen
