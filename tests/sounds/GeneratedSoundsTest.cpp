// The sound set the build generated: every file the game names exists under data/audio,
// decodes as the game decodes it, is as long as its use needs, and plays cleanly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DecodedSound.h"
#include "audio/VolumeLaw.h"
#include "soundgen/Filter.h"
#include "soundgen/Spectrum.h"

namespace {

enum class Use {
  Blip,    // fired or struck many times a second
  Effect,  // an ordinary event
  Long,    // big explosions, trumpets, sweeps
  Jingle,  // the game-over tune
  Loop,    // continuous: started looping at volume 0, raised by its user
  Music,   // streamed, looping
};

struct Expected {
  const char* file;
  Use use;
  int bankVolume;  // 0: not an ordinary sound-bank effect
  bool played;     // the game plays it (two bank entries are loaded but never played)
};

// Every file the game loads from data\audio, with the volume its sound bank plays it at.
const std::vector<Expected> kFiles = {
    {"insectexplo.wav", Use::Effect, 70, true}, {"simplealienhit.ogg", Use::Blip, 70, true},
    {"explowolf.wav", Use::Long, 70, true},     {"snakedead.ogg", Use::Long, 70, true},
    {"wavestart.ogg", Use::Long, 70, true},     {"shot.wav", Use::Blip, 50, true},
    {"fireballhit.wav", Use::Effect, 40, true}, {"explowe.ogg", Use::Long, 75, true},
    {"elephantevil.ogg", Use::Long, 100, true}, {"mante.wav", Use::Effect, 75, true},
    {"killship.ogg", Use::Long, 50, false},     {"firewolf.ogg", Use::Effect, 75, true},
    {"eyegloup.wav", Use::Effect, 85, true},    {"firesnake.wav", Use::Effect, 50, true},
    {"laser.wav", Use::Effect, 70, true},       {"laserguntiny2.ogg", Use::Blip, 60, true},
    {"missile.ogg", Use::Effect, 70, true},     {"tir2.ogg", Use::Blip, 45, true},
    {"weirdxplo.ogg", Use::Effect, 95, true},   {"oeuf.wav", Use::Effect, 65, true},
    {"alert.ogg", Use::Effect, 80, true},       {"worm.ogg", Use::Effect, 80, true},
    {"flyshot.ogg", Use::Effect, 60, true},     {"birth.ogg", Use::Effect, 70, true},
    {"teleport.ogg", Use::Long, 80, true},      {"gotbonus.wav", Use::Effect, 50, true},
    {"teleportback.ogg", Use::Long, 80, true},  {"elephant.ogg", Use::Long, 100, true},
    {"laserelph.ogg", Use::Long, 90, true},     {"gameover.ogg", Use::Jingle, 100, true},
    {"fireball.wav", Use::Effect, 40, false},   {"razor2.ogg", Use::Effect, 80, true},
    {"electric.wav", Use::Loop, 0, true},       {"pump.ogg", Use::Loop, 0, true},
    {"beaming.wav", Use::Loop, 0, true},        {"tchoo.wav", Use::Loop, 0, true},
    {"octopus.wav", Use::Loop, 0, true},        {"razorlaser.ogg", Use::Loop, 0, true},
    {"intro.ogg", Use::Music, 0, true},         {"congrats.ogg", Use::Music, 0, true},
    {"jungle.ogg", Use::Music, 0, true},        {"sea.ogg", Use::Music, 0, true},
    {"volcano.ogg", Use::Music, 0, true},       {"boss.ogg", Use::Music, 0, true},
};

struct LengthRange {
  double min, max;
};

LengthRange Range(Use use) {
  switch (use) {
    case Use::Blip:
      return {0.04, 0.3};
    case Use::Effect:
      return {0.08, 1.0};
    case Use::Long:
      return {0.5, 2.5};
    case Use::Jingle:
      return {1.5, 5.0};
    case Use::Loop:
      return {0.5, 4.0};
    case Use::Music:
      return {60.0, 120.0};
  }
  return {0, 0};
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double RmsDb(const std::vector<float>& s, std::size_t first, std::size_t count) {
  double sum = 0.0;
  count = std::min(count, s.size() - std::min(first, s.size()));
  for (std::size_t i = first; i < first + count; ++i) sum += double(s[i]) * s[i];
  return 10.0 * std::log10(std::max(sum / double(std::max<std::size_t>(count, 1)), 1e-18));
}

// How loud the loudest 50 ms of an effect are, in dBFS.
double LoudestDb(const std::vector<float>& s, int rate) {
  const std::size_t window = rate / 20;
  double sum = 0.0, loudest = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    loudest = std::max(loudest, sum);
  }
  return 10.0 * std::log10(std::max(loudest / double(window), 1e-18));
}

// Test names say which file failed; the parameter itself prints as its file name.
void PrintTo(const Expected& e, std::ostream* out) { *out << e.file; }

class GeneratedSounds : public ::testing::TestWithParam<Expected> {
 protected:
  void SetUp() override {
    std::string error;
    auto sound = DecodeFile(std::filesystem::path(QUORVEX_AUDIO_DIR) / GetParam().file, error);
    ASSERT_TRUE(sound) << GetParam().file << ": " << error;
    sound_ = std::move(*sound);
    ASSERT_GT(sound_.Frames(), 0u);
  }
  DecodedSound sound_;
};

bool IsLoop(const Expected& e) { return e.use == Use::Loop || e.use == Use::Music; }

std::vector<Expected> Where(bool (*wanted)(const Expected&)) {
  std::vector<Expected> files;
  std::copy_if(kFiles.begin(), kFiles.end(), std::back_inserter(files), wanted);
  return files;
}

std::string FileTestName(const ::testing::TestParamInfo<Expected>& info) {
  std::string name = info.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

using OneShots = GeneratedSounds;
using Loops = GeneratedSounds;

TEST_P(GeneratedSounds, HasTheFormatAndLengthItsUseNeeds) {
  EXPECT_EQ(sound_.rate, 44100);
  EXPECT_EQ(sound_.channels, GetParam().use == Use::Music ? 2 : 1);
  const LengthRange range = Range(GetParam().use);
  EXPECT_GE(sound_.Seconds(), range.min);
  EXPECT_LE(sound_.Seconds(), range.max);
}

// Effects peak near -1 dB; the music is mastered to a loudness of its own (about -20 dB RMS),
// well under its peaks, so that the effects are heard above it.
TEST_P(GeneratedSounds, PeaksNearMinusOneDecibelOrMusicAtItsLoudnessWithoutClippingOrDc) {
  float peak = 0.0f;
  for (float s : sound_.samples) peak = std::max(peak, std::fabs(s));
  EXPECT_EQ(sound_.clippedSamples, 0);
  EXPECT_LE(Db(peak), -0.5);
  const double rms = RmsDb(sound_.samples, 0, sound_.samples.size());
  if (GetParam().use == Use::Music) {
    EXPECT_GT(rms, -22.0);
    EXPECT_LT(rms, -19.0);
  } else {
    EXPECT_GE(Db(peak), -2.0);
  }
  EXPECT_GT(rms, -40.0) << "nearly silent";
  for (int c = 0; c < sound_.channels; ++c) {
    const std::vector<float> channel = sound_.Channel(c);
    double sum = 0.0;
    for (float s : channel) sum += s;
    EXPECT_LT(std::fabs(sum / double(channel.size())), 0.002) << "DC offset on channel " << c;
  }
}

TEST_P(OneShots, StartAndEndInSilence) {
  const std::vector<float> s = sound_.Channel(0);
  const std::size_t ms = std::size_t(sound_.rate / 1000);
  // The codec smears a little of a sharp attack back to the first sample; -34 dBFS is no click.
  EXPECT_LT(std::fabs(s.front()), 0.02);
  EXPECT_LT(std::fabs(s.back()), 0.02);
  EXPECT_LT(RmsDb(s, 0, ms / 2), -30.0) << "clicks in";
  EXPECT_LT(RmsDb(s, s.size() - 3 * ms, 3 * ms), -40.0) << "is cut off";
}

// Played over and over, the last sample must lead into the first as any two neighbours do,
// and the level must carry on across the join.
TEST_P(Loops, JoinTheirStartWithoutAJump) {
  const std::size_t around = 256;
  for (int c = 0; c < sound_.channels; ++c) {
    const std::vector<float> s = sound_.Channel(c);
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < around; ++i) {
      largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      largestStep = std::max(largestStep, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep + 1e-4f) << "channel " << c;
    // Music begins on a downbeat after a quieter last beat, so it is compared over a second.
    const bool music = GetParam().use == Use::Music;
    const std::size_t window = music ? sound_.rate : sound_.rate / 10;
    EXPECT_NEAR(RmsDb(s, 0, window), RmsDb(s, s.size() - window, window), music ? 6.0 : 4.0) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, GeneratedSounds, ::testing::ValuesIn(kFiles), FileTestName);
INSTANTIATE_TEST_SUITE_P(EveryOneShot, OneShots,
                         ::testing::ValuesIn(Where([](const Expected& e) { return !IsLoop(e); })), FileTestName);
INSTANTIATE_TEST_SUITE_P(EveryLoop, Loops, ::testing::ValuesIn(Where(IsLoop)), FileTestName);

// Balance at the sound bank's volumes: no effect is lost under the others, the frequent shots
// and hits stay below the big events they accompany.
TEST(GeneratedSoundBalance, EffectsSitTogetherAtTheirBankVolumes) {
  std::map<std::string, double> level;
  for (const Expected& e : kFiles) {
    if (e.bankVolume == 0 || !e.played) continue;
    std::string error;
    const auto sound = DecodeFile(std::filesystem::path(QUORVEX_AUDIO_DIR) / e.file, error);
    ASSERT_TRUE(sound) << e.file << ": " << error;
    level[e.file] = LoudestDb(sound->samples, sound->rate) + 0.01 * -VolumeAttenuationFor(100, e.bankVolume);
    EXPECT_GT(level[e.file], -31.0) << e.file << " is lost under the other effects";
    EXPECT_LT(level[e.file], -6.0) << e.file << " drowns the other effects";
  }
  for (const char* big : {"explowolf.wav", "explowe.ogg", "elephant.ogg", "elephantevil.ogg", "gameover.ogg"})
    for (const char* blip : {"shot.wav", "tir2.ogg", "laserguntiny2.ogg", "simplealienhit.ogg"})
      EXPECT_GT(level[big], level[blip] + 3.0) << big << " against " << blip;
}

// The level of a band, averaged over frames spread through the sound, in dB.
double BandDb(const std::vector<float>& s, int rate, double lowHz, double highHz) {
  constexpr std::size_t kSize = 4096;
  double sum = 0.0;
  int frames = 0;
  for (std::size_t first = 0; first + kSize <= s.size(); first += s.size() / 40 + 1, ++frames) {
    const std::vector<double> m = soundgen::MagnitudeSpectrum(s, first, kSize);
    for (std::size_t bin = std::size_t(lowHz * kSize / rate); bin <= std::size_t(highHz * kSize / rate); ++bin)
      sum += m[bin] * m[bin];
  }
  return 10.0 * std::log10(std::max(sum / std::max(frames, 1), 1e-18));
}

std::vector<float> Highpassed(std::vector<float> s, double cutoff) {
  soundgen::StateVariableFilter filter(soundgen::FilterType::Highpass);
  filter.Tune(cutoff, 0.707, 44100.0);
  for (float& v : s) v = filter.Process(v);
  return s;
}

// Music: real stereo, a full range from bass to treble, and never a silent stretch.
TEST(GeneratedMusic, EveryTrackIsStereoFullRangeAndNeverSilent) {
  for (const Expected& e : kFiles) {
    if (e.use != Use::Music) continue;
    std::string error;
    const auto sound = DecodeFile(std::filesystem::path(QUORVEX_AUDIO_DIR) / e.file, error);
    ASSERT_TRUE(sound) << e.file << ": " << error;
    const std::vector<float> left = sound->Channel(0), right = sound->Channel(1);
    // The bass belongs in the middle; the width is measured above it.
    const std::vector<float> highLeft = Highpassed(left, 300.0), highRight = Highpassed(right, 300.0);
    double same = 0.0, all = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      same += double(highLeft[i]) * highRight[i];
      all += 0.5 * (double(highLeft[i]) * highLeft[i] + double(highRight[i]) * highRight[i]);
    }
    EXPECT_LT(same / all, 0.95) << e.file << " is mono in effect (correlation " << same / all << ")";
    const double middle = BandDb(left, sound->rate, 250.0, 2000.0);
    EXPECT_GT(BandDb(left, sound->rate, 40.0, 160.0), middle - 20.0) << e.file << " has no bass";
    EXPECT_GT(BandDb(left, sound->rate, 2500.0, 8000.0), middle - 35.0) << e.file << " has no treble";
    EXPECT_LT(BandDb(left, sound->rate, 2500.0, 8000.0), middle) << e.file << " is shrill";
    // No stretch of ten seconds falls silent.
    const std::size_t ten = std::size_t(sound->rate) * 10;
    for (std::size_t first = 0; first + ten <= left.size(); first += ten)
      EXPECT_GT(RmsDb(left, first, ten), -30.0) << e.file << " at " << first / sound->rate << " s";
  }
}

// Generating the set again gives the same bytes, file for file.
TEST(GeneratedSoundSet, IsTheSameEveryTime) {
  const std::filesystem::path again =
      std::filesystem::temp_directory_path() / ("quorvex-soundgen-" + std::to_string(::getpid()));
  std::filesystem::remove_all(again);
  const std::string command = std::string("\"") + QUORVEX_SOUNDGEN + "\" \"" + QUORVEX_CONTENT_DIR + "\" \"" +
                              (again / "audio").string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::size_t compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(again / "audio")) {
    std::ifstream a(entry.path(), std::ios::binary);
    std::ifstream b(std::filesystem::path(QUORVEX_AUDIO_DIR) / entry.path().filename(), std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string second((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(first == second) << entry.path().filename() << " differs between two runs";
    ++compared;
  }
  EXPECT_GE(compared, kFiles.size());
  std::filesystem::remove_all(again);
}

}  // namespace
