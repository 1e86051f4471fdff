#include "soundgen/Pitch.h"

#include <cctype>
#include <cmath>

namespace soundgen {

namespace {

constexpr int kNaturalClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

// Reads a letter and an optional accidental; returns the pitch class and its length.
std::optional<std::pair<int, std::size_t>> ReadClass(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char letter = char(std::tolower(static_cast<unsigned char>(text[0])));
  if (letter < 'a' || letter > 'g') return std::nullopt;
  int pitchClass = kNaturalClasses[letter - 'a'];
  std::size_t used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    pitchClass += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  return std::make_pair((pitchClass + 12) % 12, used);
}

}  // namespace

std::optional<int> ParsePitchClass(std::string_view name) {
  auto read = ReadClass(name);
  if (!read || read->second != name.size()) return std::nullopt;
  return read->first;
}

std::optional<int> ParseNoteName(std::string_view name) {
  auto read = ReadClass(name);
  if (!read) return std::nullopt;
  // "b" alone would be read as a flat; a flat needs a letter before it, which it has here.
  std::string_view rest = name.substr(read->second);
  bool negative = false;
  if (!rest.empty() && rest[0] == '-') {
    negative = true;
    rest.remove_prefix(1);
  }
  if (rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest[0]))) return std::nullopt;
  const int octave = (rest[0] - '0') * (negative ? -1 : 1);
  // The letter's own octave: c-flat belongs to the octave below, b-sharp to the one above.
  const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
  const int natural = kNaturalClasses[letter - 'a'];
  const int offset = read->second == 2 ? (name[1] == '#' ? 1 : -1) : 0;
  return (octave + 1) * 12 + natural + offset;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace soundgen
