// Chord symbols and voicings, and how the sequencer lays a score's tracks over them.

#include <gtest/gtest.h>

#include "soundgen/Harmony.h"
#include "soundgen/Sequencer.h"

namespace soundgen {
namespace {

// Roots and basses count semitones up from C, so C is 0 and B is 11. Intervals are measured from
// the root, not from the bass.
struct ChordCase {
  const char* symbol;
  int root, bass;
  std::vector<int> intervals;
};

class ChordSymbols : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordSymbols, ReadAsRootBassAndIntervals) {
  const auto chord = ParseChord(GetParam().symbol);
  ASSERT_TRUE(chord) << GetParam().symbol;
  EXPECT_EQ(chord->root, GetParam().root);
  EXPECT_EQ(chord->bass, GetParam().bass);
  EXPECT_EQ(chord->intervals, GetParam().intervals);
}

// An accidental moves the letter by one semitone: Bb is 11 - 1 = 10 and F# is 5 + 1 = 6. In G/B
// the bass differs from the root, yet the intervals stay those of a plain G triad.
INSTANTIATE_TEST_SUITE_P(Symbols, ChordSymbols,
                         ::testing::Values(ChordCase{"C", 0, 0, {0, 4, 7}}, ChordCase{"Am7", 9, 9, {0, 3, 7, 10}},
                                           ChordCase{"Bbmaj7", 10, 10, {0, 4, 7, 11}},
                                           ChordCase{"F#m", 6, 6, {0, 3, 7}}, ChordCase{"G/B", 7, 11, {0, 4, 7}},
                                           ChordCase{"Dsus4", 2, 2, {0, 5, 7}},
                                           ChordCase{"A7sus4", 9, 9, {0, 5, 7, 10}},
                                           ChordCase{"Bdim", 11, 11, {0, 3, 6}}));

TEST(ChordSymbols, RejectWhatIsNoChord) {
  for (const char* bad : {"H", "Cxyz", "", "C/", "m7"}) EXPECT_FALSE(ParseChord(bad)) << bad;
}

TEST(Voicing, KeepsAChordInsideItsWindowSoVoicesMoveLittle) {
  // C major from G3 up: G3 C4 E4, not C4 E4 G4.
  EXPECT_EQ(VoiceChord(*ParseChord("C"), 55), (std::vector<int>{55, 60, 64}));
  // The window is exactly one octave, 57 to 68, so each pitch class has a single place in it.
  for (const char* symbol : {"Am7", "F", "Bbmaj7", "E7", "G/B"}) {
    for (int tone : VoiceChord(*ParseChord(symbol), 57)) {
      EXPECT_GE(tone, 57);
      EXPECT_LT(tone, 69);
    }
  }
  // A slash bass stays out of the pad.
  EXPECT_EQ(VoiceChord(*ParseChord("C/D"), 60), (std::vector<int>{60, 64, 67}));
}

TEST(Voicing, BassStartsOnTheBassNoteAndTonesContinueIntoOtherOctaves) {
  const std::vector<int> tones = BassTones(*ParseChord("G/B"), 28);
  EXPECT_EQ(tones.front(), 35);  // B1: the lowest B at or above E1
  EXPECT_EQ(ToneAt(tones, 0), 35);
  // A triad has three tones, so index 3 is the first one again an octave up, 35 + 12 = 47, and
  // index -1 is the last one an octave down.
  EXPECT_EQ(ToneAt(tones, 3), 47);
  EXPECT_EQ(ToneAt(tones, -1), tones.back() - 12);
}

Score TwoBarScore() {
  Score score;
  score.name = "test";
  score.tempo = 120;
  Section section;
  section.name = "a";
  section.chords = {{*ParseChord("C"), 0.0, 4.0}, {*ParseChord("G"), 4.0, 4.0}};
  section.beats = 8.0;
  Track bass;
  bass.name = "bass";
  bass.style = TrackStyle::Bass;
  bass.low = 28;
  bass.legato = 1.0f;
  score.tracks.push_back(bass);
  Track drums;
  drums.name = "drums";
  drums.style = TrackStyle::Drums;
  score.tracks.push_back(drums);
  // Steps pick a tone by its index in the current chord, not by pitch, so one pattern serves both
  // chords. Two steps of 2 beats fill its 4 beats, and it runs twice in the section.
  score.patterns["roots"] = {{{PatternStep::Kind::Tone, 0, 2.0, 0.8f}, {PatternStep::Kind::Tone, 1, 2.0, 0.8f}}, 4.0};
  score.beats["beat"] = {{{0.0, "kick", 1.0f}, {0.25, "hat", 0.5f}}, 1.0};
  section.parts["bass"].sequence = {"roots"};
  section.parts["drums"].sequence = {"beat"};
  // This copies the section, so its parts have to be filled in before this line.
  score.sections["a"] = section;
  score.form = {"a", "a"};
  return score;
}

TEST(Sequencer, PatternsFollowTheChordsThroughTheForm) {
  const Score score = TwoBarScore();
  const std::vector<NoteEvent> bass = SequenceTrack(score, score.tracks[0]);
  // Two steps, two chords and two passes of the form make 8. Asserting it also keeps the loop
  // below from reading past the end of expected.
  ASSERT_EQ(bass.size(), 8u);
  // C2 then its third E2, G1 then its third B1; the form plays the section twice.
  const std::vector<int> expected = {36, 40, 31, 35, 36, 40, 31, 35};
  for (std::size_t i = 0; i < bass.size(); ++i) {
    EXPECT_EQ(bass[i].midi, expected[i]);
    EXPECT_DOUBLE_EQ(bass[i].beat, 2.0 * double(i));
  }
}

TEST(Sequencer, DrumBeatsRepeatToFillTheSectionAndSwingTheOffbeats) {
  Score score = TwoBarScore();
  score.swing = 0.4f;
  const std::vector<NoteEvent> drums = SequenceTrack(score, score.tracks[1]);
  ASSERT_EQ(drums.size(), 32u);  // two hits a beat, 16 beats
  EXPECT_EQ(drums[0].drum, "kick");
  // Swing delays the offbeat by 0.4 of a quarter beat, from 0.25 to 0.35. The tolerance absorbs
  // the rounding of 0.4f, which is not exactly 0.4 as a double.
  EXPECT_NEAR(drums[1].beat, 0.25 + 0.4 * 0.25, 1e-6);
  EXPECT_DOUBLE_EQ(drums[2].beat, 1.0);
}

}  // namespace
}  // namespace soundgen
