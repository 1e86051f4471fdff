// Recipes and scores as text: what they say is read exactly, and every mistake is reported
// with its file and line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "soundgen/RecipeReader.h"
#include "soundgen/ScoreReader.h"
#include "soundgen/TomlSource.h"

namespace soundgen {
namespace {

// Puts small recipe and score texts through the real readers by way of files on disk, since both
// readers take a path. Write saves a text and remembers its path, the test reads it back with
// ReadRecipe or ReadScore, and TearDown deletes whatever was written. Correct texts are checked
// value by value. Each broken text goes through ErrorOf, which turns the thrown ContentError into
// a string that must hold the file's name and the expected words.
class ContentFile : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes running at the same time from
  // overwriting each other's files.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto folder = std::filesystem::temp_directory_path() / ("quorvex-readers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a reader can open the path.
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& path : written_) std::filesystem::remove(path);
  }

  // The message of the ContentError that reading throws, or "" when it reads.
  template <typename Reader>
  std::string ErrorOf(Reader read, const std::filesystem::path& path) {
    // Only ContentError is turned into text; an exception of another type leaves the helper and
    // fails the test.
    try {
      read(path);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "";
  }

  std::vector<std::filesystem::path> written_;
};

// One layer has a pitch curve and the other has notes, because a layer may not have both. No peak
// is given, so the test can also see its default.
constexpr const char* kRecipe = R"(file = "zap.wav"
length = 0.5
loop = true
bank_volume = 70
loudness = -5.5

[effects]
echo = { time = 0.1, feedback = 0.5, mix = 0.25 }

[[layer]]
wave = "saw"
pitch = [[0, 800], [0.4, 200]]
level = -6
voices = 3
filter = { type = "highpass", cutoff = 300, q = 2 }

[[layer]]
wave = "sine"
notes = "a4:0.1 r:0.1 e5:0.2"
amp = [[0, 1], [0.1, 0]]
)";

TEST_F(ContentFile, RecipeIsReadAsWritten) {
  const Recipe recipe = ReadRecipe(Write("zap.toml", kRecipe));
  EXPECT_EQ(recipe.name, "zap");
  EXPECT_EQ(recipe.file, "zap.wav");
  EXPECT_TRUE(recipe.loop);
  EXPECT_EQ(recipe.bankVolume, 70);
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(recipe.loudnessDb);
  EXPECT_FLOAT_EQ(*recipe.loudnessDb, -5.5f);
  // The text sets no peak, so -1 dB is the reader's default.
  EXPECT_FLOAT_EQ(recipe.peakDb, -1.0f);
  EXPECT_FLOAT_EQ(recipe.echo.feedback, 0.5f);
  ASSERT_EQ(recipe.layers.size(), 2u);
  const Layer& saw = recipe.layers[0];
  EXPECT_EQ(saw.wave, Wave::Saw);
  // Pitch runs on a logarithmic scale: halfway in time from 800 to 200 Hz is sqrt(800 * 200) =
  // 400, where a straight line would give 500.
  EXPECT_NEAR(saw.pitch.At(0.2f), 400.0f, 0.1f);
  // The level of -6 is in decibels and is stored as a factor: 10^(-6/20) = 0.501.
  EXPECT_NEAR(saw.gain, 0.501f, 0.001f);
  EXPECT_EQ(saw.voices, 3);
  EXPECT_TRUE(saw.filter.enabled);
  EXPECT_EQ(saw.filter.type, FilterType::Highpass);
  const Layer& tune = recipe.layers[1];
  // The rest makes no note but still takes its time, so three items give two notes and the second
  // starts at 0.1 + 0.1 = 0.2.
  ASSERT_EQ(tune.notes.size(), 2u);
  EXPECT_FLOAT_EQ(tune.notes[1].start, 0.2f);
  EXPECT_NEAR(tune.notes[1].frequency, 659.26, 0.01);
}

// Shared by the recipe and the score cases. `what` also becomes part of the test's name, so it
// must be unique within its suite.
struct BrokenCase {
  const char* what;
  const char* text;
  const char* message;  // part of the error
};

// ContentFile is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenRecipe : public ContentFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRecipe, IsRefusedWithFileAndLine) {
  const std::string error = ErrorOf([](const auto& p) { ReadRecipe(p); }, Write("broken.toml", GetParam().text));
  // A text that is read without complaint gives ErrorOf nothing to report, so both searches fail
  // and the test with them.
  EXPECT_NE(error.find("broken.toml:"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Several texts have no `file` key and still expect a different mistake, so the reader must not
// stop at the missing file name first. Lines count from 1: 'wav' stands on the fourth line of its
// text.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenRecipe,
    ::testing::Values(BrokenCase{"misspelt key", "file = \"a.wav\"\nlength = 1\n[[layer]]\nwav = \"saw\"\n",
                                 "broken.toml:4: unknown key 'wav'"},
                      BrokenCase{"no layer", "file = \"a.wav\"\nlength = 1\n", "at least one [[layer]]"},
                      BrokenCase{"no length", "file = \"a.wav\"\n[[layer]]\n", "'length' is missing"},
                      BrokenCase{"bad wave", "length = 1\n[[layer]]\nwave = \"buzz\"\n", "broken.toml:3: unknown wave"},
                      BrokenCase{"time going back", "length = 1\n[[layer]]\namp = [[0.5, 1], [0.2, 0]]\n",
                                 "must not go back"},
                      BrokenCase{"out of range", "length = 1\n[[layer]]\nlevel = 40\n", "outside"},
                      BrokenCase{"loudness above its ceiling", "length = 1\nloudness = 0\n[[layer]]\n", "outside"},
                      BrokenCase{"pitch and notes", "length = 1\n[[layer]]\npitch = 100\nnotes = \"c4:1\"\n",
                                 "either a pitch or notes"},
                      BrokenCase{"bad note", "length = 1\n[[layer]]\nnotes = \"x4:1\"\n", "'x4' is not a note"},
                      BrokenCase{"tune cut off", "length = 1\n[[layer]]\nnotes = \"c4:1\"\namp = [[0, 1]]\n",
                                 "must end at 0"},
                      BrokenCase{"syntax", "length = = 1\n", "broken.toml:1:"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      // gtest allows only letters, digits and underscores in a parameter's name, so the spaces are
      // replaced.
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// Has no section, so each test adds its own. The text ends inside the [phrase] table, so whatever
// is appended must open with a table header or its keys would become phrases.
constexpr const char* kScoreHead = R"(file = "t.ogg"
tempo = 120
form = ["a", "a"]

[track.lead]
style = "notes"
instrument = "lead"

[track.bass]
style = "bass"
instrument = "bass"
low = "e1"

[pattern]
pulse = "0:1 2:1"

[phrase]
hook = "c5:1 e5:1 g5:2"
)";

TEST_F(ContentFile, ScoreIsReadWithItsSectionsAndPhrases) {
  const Score score = ReadScore(Write("t.toml", std::string(kScoreHead) + R"(
[section.a]
chords = "C | Am F"
lead = "@hook | c6:4!"
bass = "pulse*2"
)"));
  EXPECT_EQ(score.file, "t.ogg");
  // Two bars of four beats make 8, and the form plays section a twice: 16.
  EXPECT_DOUBLE_EQ(score.TotalBeats(), 16.0);
  const Section& a = score.sections.at("a");
  ASSERT_EQ(a.chords.size(), 3u);
  // Chords in one bar share it equally: C fills beats 0 to 4, then Am starts at 4 and F at 6 with
  // two beats each.
  EXPECT_DOUBLE_EQ(a.chords[2].start, 6.0);
  EXPECT_DOUBLE_EQ(a.chords[2].beats, 2.0);
  const auto& lead = a.parts.at("lead").notes;
  // The phrase is expanded in place: three notes from @hook, filling the first bar with 1 + 1 + 2
  // beats, and then c6.
  ASSERT_EQ(lead.size(), 4u);
  EXPECT_EQ(lead[3].midi, 84);
  // The exclamation mark after c6:4 is an accent, read as full velocity.
  EXPECT_FLOAT_EQ(lead[3].velocity, 1.0f);
  // A repeated pattern is kept as a list of names, one for each time it plays, and not as notes.
  EXPECT_EQ(a.parts.at("bass").sequence, (std::vector<std::string>{"pulse", "pulse"}));
}

class BrokenScore : public ContentFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScore, IsRefusedWithFileAndLine) {
  // The good head comes first, so the only mistake is in the case's own text, and reported lines
  // count from the top of the head.
  const std::string error =
      ErrorOf([](const auto& p) { ReadScore(p); }, Write("song.toml", std::string(kScoreHead) + GetParam().text));
  EXPECT_NE(error.find("song.toml:"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// "C | G" makes a section of 8 beats. The line c5:4 | d5:2 adds up to only 6, while c5:3 | d5:5
// does reach 8 but has its bar line at beat 3. In the last case the head's form asks for a, and
// only b is defined.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenScore,
    ::testing::Values(
        BrokenCase{"short line", "[section.a]\nchords = \"C | G\"\nlead = \"c5:4 | d5:2\"\n",
                   "plays 6 beats in a section of 8"},
        BrokenCase{"bar line inside a bar", "[section.a]\nchords = \"C | G\"\nlead = \"c5:3 | d5:5\"\n",
                   "not a whole number of bars"},
        BrokenCase{"unknown pattern", "[section.a]\nchords = \"C\"\nbass = \"walk\"\n", "no pattern 'walk'"},
        BrokenCase{"unknown phrase", "[section.a]\nchords = \"C\"\nlead = \"@nope\"\n", "no phrase 'nope'"},
        BrokenCase{"unknown chord", "[section.a]\nchords = \"C | Hm\"\n", "'Hm' is not a chord"},
        BrokenCase{"unknown track", "[section.a]\nchords = \"C\"\ndrums = \"x\"\n", "no track 'drums'"},
        BrokenCase{"form names nothing", "[section.b]\nchords = \"C\"\n", "a section that does not exist"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
}  // namespace soundgen
