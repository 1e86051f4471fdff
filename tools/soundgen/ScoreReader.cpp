/*
 * Turns one TOML score file into a Score, and stops with an error naming the file and line at the
 * first thing that does not fit. TomlSource parses the file when the parser is constructed, and
 * Parse then fills score_ one table at a time. The order matters: section parts are checked
 * against the tracks, patterns and beats already read, and the form against the sections already
 * read. Phrases are not stored in the Score but expanded into notes wherever a part refers to
 * them. The sequencer relies on these checks when it looks names up.
 */
#include "soundgen/ScoreReader.h"

#include <cmath>
#include <sstream>

#include "soundgen/Pitch.h"
#include "soundgen/TomlSource.h"

namespace soundgen {

namespace {

// Lengths such as a third of a bar have no exact binary form, so their sums drift slightly.
// Comparing beats exactly would reject parts that are right on paper.
constexpr double kBeatTolerance = 1e-6;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Measures the distance to the nearest whole number on either side, so 2.9999999 passes as 3 while
// 2.5 fails.
bool IsWhole(double value) { return std::fabs(value - std::round(value)) < kBeatTolerance; }

class ScoreParser {
 public:
  explicit ScoreParser(const std::filesystem::path& path) : source_(path) {}

  Score Parse() {
    const toml::table& root = source_.Root();
    source_.CheckKeys(root, {"file", "tempo", "beats_per_bar", "swing", "form", "mix", "track", "phrase", "pattern",
                             "beat", "section"});
    // The score's name comes from the source file, so "theme.toml" is named "theme". The "file"
    // key separately names the output.
    score_.name = source_.Path().stem().string();
    score_.file = source_.RequireString(root, "file");
    score_.tempo = source_.Number(root, "tempo", 100.0, 40.0, 240.0);
    // The range is checked before the cast, which drops any fraction.
    score_.beatsPerBar = int(source_.Number(root, "beats_per_bar", 4, 2, 12));
    score_.swing = float(source_.Number(root, "swing", 0.0, 0.0, 0.6));
    ReadMix(root);
    ReadTracks(root);
    ReadPatterns(root);
    ReadBeats(root);
    ReadSections(root);
    ReadForm(root);
    // A member is not moved from implicitly on return, hence the std::move. It leaves score_
    // emptied out, so a parser serves for one Parse.
    return std::move(score_);
  }

 private:
  // Tokens "name:beats", with "!" (accent) or "?" (soft) after the length.
  std::pair<std::string, std::pair<double, float>> Token(const toml::node& at, const std::string& word) const {
    // Splits at the first colon: "c4:1.5!" gives the name "c4", 1.5 beats and velocity 1.0. With
    // "?" the velocity would be 0.5, and with no mark 0.8. What the name means is left to the
    // caller, since patterns and written lines read it differently.
    const auto colon = word.find(':');
    if (colon == std::string::npos) source_.Fail(at, "'" + word + "' is not name:beats");
    std::string length = word.substr(colon + 1);
    float velocity = 0.8f;
    if (!length.empty() && (length.back() == '!' || length.back() == '?')) {
      velocity = length.back() == '!' ? 1.0f : 0.5f;
      length.pop_back();
    }
    double beats = 0.0;
    try {
      std::size_t used = 0;
      beats = std::stod(length, &used);
      // std::stod stops at the first character it cannot use, so "1.5x" would pass as 1.5 without
      // comparing the used length. Throwing here sends this case and stod's own exceptions to the
      // same error message.
      if (used != length.size() || beats <= 0.0) throw std::invalid_argument(length);
    } catch (const std::exception&) {
      source_.Fail(at, "'" + word + "' has no valid length");
    }
    return {word.substr(0, colon), {beats, velocity}};
  }

  void ReadMix(const toml::table& root) {
    const toml::table* mix = source_.Table(root, "mix");
    // Without a [mix] table the defaults in MixSettings stay. The fallbacks below repeat those
    // values, so a default changed in one place must be changed in the other, except for loudness,
    // which reads the member itself.
    if (!mix) return;
    source_.CheckKeys(*mix, {"reverb_room", "reverb_damping", "delay_beats", "delay_feedback", "loudness"});
    score_.mix.reverbRoom = float(source_.Number(*mix, "reverb_room", 0.6, 0.0, 1.0));
    score_.mix.reverbDamping = float(source_.Number(*mix, "reverb_damping", 0.5, 0.0, 1.0));
    score_.mix.delayBeats = float(source_.Number(*mix, "delay_beats", 0.75, 0.05, 4.0));
    score_.mix.delayFeedback = float(source_.Number(*mix, "delay_feedback", 0.35, 0.0, 0.9));
    score_.mix.loudnessDb = float(source_.Number(*mix, "loudness", score_.mix.loudnessDb, -40.0, -6.0));
  }

  TrackStyle Style(const toml::table& table) const {
    const std::string style = source_.RequireString(table, "style");
    if (style == "notes") return TrackStyle::Notes;
    if (style == "chords") return TrackStyle::Chords;
    if (style == "arpeggio") return TrackStyle::Arpeggio;
    if (style == "bass") return TrackStyle::Bass;
    if (style == "drums") return TrackStyle::Drums;
    // Fail throws, so the function does not run off its end without a value.
    source_.Fail(table, "unknown track style '" + style + "'");
  }

  void ReadTracks(const toml::table& root) {
    const toml::table* tracks = source_.Table(root, "track");
    if (!tracks) source_.Fail(root, "a score needs at least one [track.NAME]");
    for (const auto& [key, node] : *tracks) {
      if (!node.is_table()) source_.Fail(node, "a track must be a table");
      const toml::table& table = *node.as_table();
      source_.CheckKeys(table, {"style", "instrument", "level", "pan", "spread", "reverb", "delay", "low", "legato"});
      Track track;
      track.name = std::string(key.str());
      track.style = Style(table);
      // Drum hits carry the name of their drum, so a drum track needs no instrument. The key is
      // accepted on such a track but not read.
      if (track.style != TrackStyle::Drums) track.instrument = source_.RequireString(table, "instrument");
      // The level is in decibels and the gain is a plain factor: 0 gives 1.0, -6 gives about 0.5
      // and 12 gives about 4.
      track.gain = std::pow(10.0f, float(source_.Number(table, "level", 0.0, -60.0, 12.0)) / 20.0f);
      track.pan = float(source_.Number(table, "pan", 0.0, -1.0, 1.0));
      track.spread = float(source_.Number(table, "spread", 0.0, 0.0, 1.0));
      track.reverb = float(source_.Number(table, "reverb", 0.0, 0.0, 2.0));
      track.delay = float(source_.Number(table, "delay", 0.0, 0.0, 2.0));
      track.legato = float(source_.Number(table, "legato", 0.9, 0.05, 1.5));
      const std::string low = source_.String(table, "low", "c3");
      // "low" is written as a note name, not a number, and is parsed for every style, so a bad
      // name fails even on a track whose notes do not use it.
      const auto midi = ParseNoteName(low);
      if (!midi) source_.Fail(table, "'" + low + "' is not a note");
      track.low = *midi;
      score_.tracks.push_back(track);
    }
  }

  void ReadPatterns(const toml::table& root) {
    const toml::table* patterns = source_.Table(root, "pattern");
    if (!patterns) return;
    for (const auto& [key, node] : *patterns) {
      if (!node.is_string()) source_.Fail(node, "a pattern is a text of steps");
      Pattern pattern;
      for (const std::string& word : Words(node.as_string()->get())) {
        // The text "0:0.5 2:0.5 c:1! r:2" becomes four steps, namely two chord tones, an accented
        // whole chord and a rest, 4 beats in all. The structured binding holds the name, then the
        // pair of beats and velocity.
        const auto [name, length] = Token(node, word);
        PatternStep step;
        step.beats = length.first;
        step.velocity = length.second;
        if (name == "r") {
          step.kind = PatternStep::Kind::Rest;
        } else if (name == "c") {
          step.kind = PatternStep::Kind::WholeChord;
        } else {
          step.kind = PatternStep::Kind::Tone;
          try {
            step.tone = std::stoi(name);
          } catch (const std::exception&) {
            source_.Fail(node, "'" + word + "' is not a chord tone, c or r");
          }
        }
        // The running total becomes the pattern's length, by which the sequencer moves on to the
        // next entry of a part.
        pattern.beats += step.beats;
        pattern.steps.push_back(step);
      }
      // Token refuses lengths of zero or less, so one step is enough to give the pattern a
      // positive length. The sequencer needs that to move forward through a section.
      if (pattern.steps.empty()) source_.Fail(node, "a pattern needs at least one step");
      score_.patterns[std::string(key.str())] = pattern;
    }
  }

  // Step lines: one character a sixteenth. X loud, x normal, o soft, . nothing.
  void ReadBeats(const toml::table& root) {
    const toml::table* beats = source_.Table(root, "beat");
    if (!beats) return;
    for (const auto& [key, node] : *beats) {
      if (!node.is_table()) source_.Fail(node, "a beat is a table of step lines");
      DrumBeat beat;
      std::size_t steps = 0;
      for (const auto& [drum, line] : *node.as_table()) {
        if (!line.is_string()) source_.Fail(line, "a step line is text");
        const std::string& text = line.as_string()->get();
        // A count of 0 means no line has been read yet, so the first line sets the length that the
        // others must match.
        if (steps != 0 && text.size() != steps) source_.Fail(line, "all step lines of a beat must be equally long");
        if (text.empty() || text.size() % 4 != 0) source_.Fail(line, "a step line has four steps a beat");
        steps = text.size();
        // The position in the text is the time: in "X...x.o." the hits fall on beats 0, 1 and 1.5,
        // and the eight characters make a beat 2 beats long.
        for (std::size_t i = 0; i < text.size(); ++i) {
          const char c = text[i];
          if (c == '.') continue;
          if (c != 'X' && c != 'x' && c != 'o') source_.Fail(line, std::string("unknown step '") + c + "'");
          beat.hits.push_back({double(i) / 4.0, std::string(drum.str()), c == 'X' ? 1.0f : c == 'x' ? 0.75f : 0.45f});
        }
      }
      beat.beats = double(steps) / 4.0;
      score_.beats[std::string(key.str())] = beat;
    }
  }

  std::vector<ChordSpan> ReadChords(const toml::table& section) const {
    const toml::node* node = section.get("chords");
    if (!node || !node->is_string()) source_.Fail(section, "a section needs its chords, bar by bar");
    std::vector<ChordSpan> spans;
    std::istringstream bars(node->as_string()->get());
    double start = 0.0;
    // A leading bar line, or two in a row, leaves a bar without symbols, which is refused below
    // instead of being taken as a silent bar.
    for (std::string bar; std::getline(bars, bar, '|');) {
      const std::vector<std::string> symbols = Words(bar);
      if (symbols.empty()) source_.Fail(*node, "an empty bar in the chords");
      // The chords of a bar share it equally. With 4 beats to the bar, one symbol in the first bar
      // and two in the second give spans starting at 0, 4 and 6 that last 4, 2 and 2 beats. The
      // spans therefore follow each other without gaps, in rising order, which the sequencer's
      // chord lookup depends on.
      const double each = double(score_.beatsPerBar) / double(symbols.size());
      for (const std::string& symbol : symbols) {
        const auto chord = ParseChord(symbol);
        if (!chord) source_.Fail(*node, "'" + symbol + "' is not a chord");
        spans.push_back({*chord, start, each});
        start += each;
      }
    }
    return spans;
  }

  // Expands a written line into notes, calling itself for each "@name" phrase. Notes and beats are
  // passed by reference through every level, so the count runs on across phrases. A bar line
  // inside a phrase is thus checked against its place in the section, not in the phrase: one after
  // 4 beats fails in a 4-beat bar if the phrase starts at beat 2, because 6 beats are not whole
  // bars.
  void AppendWritten(const toml::node& at, const std::string& text, int depth, std::vector<WrittenNote>& notes,
                     double& beats) const {
    // The part itself is depth 0, so phrases may nest eight levels deep. A circle is not traced as
    // such; it is recognised by exceeding that depth, and so a longer chain without a circle gets
    // the same message.
    if (depth > 8) source_.Fail(at, "phrases refer to each other in a circle");
    const toml::table* phrases = source_.Table(source_.Root(), "phrase");
    for (const std::string& word : Words(text)) {
      // A bar line adds no time and is purely a check. It must stand alone between spaces, because
      // Words splits on whitespace and anything attached to it goes to Token.
      if (word == "|") {
        if (!IsWhole(beats / score_.beatsPerBar)) {
          std::ostringstream message;
          message << "a bar line after " << beats << " beats, which is not a whole number of bars";
          source_.Fail(at, message.str());
        }
        continue;
      }
      if (word[0] == '@') {
        const toml::node* phrase = phrases ? phrases->get(word.substr(1)) : nullptr;
        if (!phrase || !phrase->is_string()) source_.Fail(at, "no phrase '" + word.substr(1) + "'");
        // Passing the phrase's own node makes errors inside it point to the line where the phrase
        // is written, not where it is used.
        AppendWritten(*phrase, phrase->as_string()->get(), depth + 1, notes, beats);
        continue;
      }
      const auto [name, length] = Token(at, word);
      // A rest keeps midi at -1 but is stored and counted like a note, so what follows it stays in
      // time.
      WrittenNote note{-1, length.first, length.second};
      if (name != "r") {
        const auto midi = ParseNoteName(name);
        if (!midi) source_.Fail(at, "'" + name + "' is not a note");
        note.midi = *midi;
      }
      beats += note.beats;
      notes.push_back(note);
    }
  }

  // Expands repeat counts, so "a*3 b" becomes a, a, a, b. A count of zero or less adds nothing,
  // and a part left with no names at all is refused at the end.
  std::vector<std::string> ReadSequence(const toml::node& at, const Track& track, const std::string& text) const {
    std::vector<std::string> sequence;
    for (const std::string& word : Words(text)) {
      const auto star = word.find('*');
      // Without a star, find returns npos and substr takes the whole word.
      const std::string name = word.substr(0, star);
      int count = 1;
      if (star != std::string::npos) {
        try {
          count = std::stoi(word.substr(star + 1));
        } catch (const std::exception&) {
          source_.Fail(at, "'" + word + "' has no valid repeat count");
        }
      }
      // Drum tracks choose from the beats and all other styles from the patterns. "hold" needs no
      // pattern, but is accepted without one on Chords tracks alone. The sequencer later fetches
      // these names with at(), which would throw on an unknown one.
      const bool known = track.style == TrackStyle::Drums ? score_.beats.count(name) != 0
                                                          : score_.patterns.count(name) != 0 ||
                                                                (track.style == TrackStyle::Chords && name == "hold");
      if (!known) source_.Fail(at, "track '" + track.name + "' has no pattern '" + name + "'");
      for (int i = 0; i < count; ++i) sequence.push_back(name);
    }
    if (sequence.empty()) source_.Fail(at, "an empty part");
    return sequence;
  }

  // Returns null for an unknown name. The pointer leads into score_.tracks, so no track may be
  // added while it is in use; ReadTracks has finished by then.
  const Track* FindTrack(std::string_view name) const {
    for (const Track& track : score_.tracks)
      if (track.name == name) return &track;
    return nullptr;
  }

  void ReadSections(const toml::table& root) {
    const toml::table* sections = source_.Table(root, "section");
    if (!sections) source_.Fail(root, "a score needs at least one [section.NAME]");
    for (const auto& [key, node] : *sections) {
      if (!node.is_table()) source_.Fail(node, "a section must be a table");
      const toml::table& table = *node.as_table();
      Section section;
      section.name = std::string(key.str());
      section.chords = ReadChords(table);
      // The chords alone decide how long a section is, and the parts have to fit that length.
      section.beats = section.chords.back().start + section.chords.back().beats;
      for (const auto& [part, value] : table) {
        // Chords and parts share one table, so this key is taken as the chord line even if a track
        // has the same name.
        if (part.str() == "chords") continue;
        const Track* track = FindTrack(part.str());
        if (!track) source_.Fail(value, "no track '" + std::string(part.str()) + "'");
        if (!value.is_string()) source_.Fail(value, "a part is text");
        const std::string& text = value.as_string()->get();
        SectionPart& out = section.parts[track->name];
        // No length check is needed here, since the sequencer repeats a sequence, or cuts it off,
        // to fill the section.
        if (track->style != TrackStyle::Notes) {
          out.sequence = ReadSequence(value, *track, text);
          continue;
        }
        double beats = 0.0;
        AppendWritten(value, text, 0, out.notes, beats);
        // A written line is not repeated or cut, so it must fill the section: in two bars of 4
        // beats, a line adding up to 7.5 is an error.
        if (std::fabs(beats - section.beats) > kBeatTolerance) {
          std::ostringstream message;
          message << "track '" << track->name << "' plays " << beats << " beats in a section of " << section.beats;
          source_.Fail(value, message.str());
        }
      }
      // std::move is only a cast here. The name is read for the key before the move assignment
      // empties the section.
      score_.sections[section.name] = std::move(section);
    }
  }

  void ReadForm(const toml::table& root) {
    const toml::array* form = root.get_as<toml::array>("form");
    // get_as gives null both for a missing key and for one that is not an array, so one message
    // covers these and the empty list.
    if (!form || form->empty()) source_.Fail(root, "a score needs its form, a list of sections");
    for (const toml::node& item : *form) {
      // The same section may appear several times. Checking each name here lets the sequencer
      // fetch sections with at().
      if (!item.is_string() || !score_.sections.count(item.as_string()->get()))
        source_.Fail(item, "the form names a section that does not exist");
      score_.form.push_back(item.as_string()->get());
    }
  }

  TomlSource source_;
  Score score_;
};

}  // namespace

Score ReadScore(const std::filesystem::path& path) { return ScoreParser(path).Parse(); }

}  // namespace soundgen
