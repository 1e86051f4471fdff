// The generated set played through the game's own audio engine: loaded the way the sound bank
// loads it, streamed the way the music is, and mixed by OpenAL Soft into a wave file (its
// file-writing backend) for a stereo device, as a player's, where the result is measured.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "DecodedSound.h"
#include "OpenAlDeviceTest.h"
#include "WaveOutput.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "audio/VolumeLaw.h"

namespace {

using namespace std::chrono_literals;

WaveOutput* output = nullptr;

constexpr int kThreshold = 100;                     // about -50 dB of full scale
constexpr std::size_t kGap = WaveOutput::Rate / 8;  // 125 ms of quiet ends a sound

std::string AudioPath(const std::string& name) { return (std::filesystem::path(QUORVEX_AUDIO_DIR) / name).string(); }

struct BankEntry {
  const char* file;
  int volume;
  bool continuous;
};

// The sound bank's files with the volumes it loads them at.
const std::vector<BankEntry> kBank = {
    {"insectexplo.wav", 70, false},
    {"simplealienhit.ogg", 70, false},
    {"explowolf.wav", 70, false},
    {"snakedead.ogg", 70, false},
    {"wavestart.ogg", 70, false},
    {"shot.wav", 50, false},
    {"fireballhit.wav", 40, false},
    {"explowe.ogg", 75, false},
    {"elephantevil.ogg", 100, false},
    {"mante.wav", 75, false},
    {"mante.wav", 80, false},
    {"killship.ogg", 50, false},
    {"firewolf.ogg", 75, false},
    {"eyegloup.wav", 85, false},
    {"firesnake.wav", 50, false},
    {"laser.wav", 70, false},
    {"laserguntiny2.ogg", 60, false},
    {"missile.ogg", 70, false},
    {"tir2.ogg", 45, false},
    {"weirdxplo.ogg", 95, false},
    {"oeuf.wav", 65, false},
    {"alert.ogg", 80, false},
    {"worm.ogg", 80, false},
    {"flyshot.ogg", 60, false},
    {"birth.ogg", 70, false},
    {"teleport.ogg", 80, false},
    {"gotbonus.wav", 50, false},
    {"teleportback.ogg", 80, false},
    {"elephant.ogg", 100, false},
    {"laserelph.ogg", 90, false},
    {"gameover.ogg", 100, false},
    {"electric.wav", 0, true},
    {"pump.ogg", 0, true},
    {"beaming.wav", 0, true},
    {"tchoo.wav", 0, true},
    {"fireball.wav", 40, false},
    {"fireball.wav", 40, false},
    {"fireball.wav", 40, false},
    {"octopus.wav", 0, true},
    {"razorlaser.ogg", 0, true},
    {"razor2.ogg", 80, false},
};

class GeneratedSetPlayback : public OpenAlDeviceTest {
 protected:
  // What the left speaker was given: complete once the last sound object is gone and the
  // device closed.
  static std::vector<int16_t> Recording() {
    EXPECT_EQ(soundGlobals.SoundObjectCount, 0);
    return ChannelOf(output->Samples(), 2, 0);
  }
};

std::unique_ptr<KSample> LoadLikeTheBank(const BankEntry& entry) {
  auto sample = std::make_unique<KSample>();
  const std::string path = AudioPath(entry.file);
  EXPECT_TRUE(sample->Load(path.c_str(), entry.continuous ? 0 : 200, entry.continuous)) << entry.file;
  sample->SetVolume(entry.volume);
  if (entry.continuous) sample->Play();
  return sample;
}

float FilePeak(const char* file) {
  std::string error;
  const auto sound = DecodeFile(AudioPath(file), error);
  EXPECT_TRUE(sound) << file << ": " << error;
  float peak = 0.0f;
  for (float s : sound->samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST_F(GeneratedSetPlayback, TheWholeBankLoadsAndItsLoopsRunSilentlyAtVolumeZero) {
  {
    std::vector<std::unique_ptr<KSample>> bank;
    for (const BankEntry& entry : kBank) bank.push_back(LoadLikeTheBank(entry));
    std::this_thread::sleep_for(300ms);
    for (std::size_t i = 0; i < kBank.size(); ++i)
      EXPECT_EQ(bank[i]->IsPlaying(), kBank[i].continuous) << kBank[i].file;
  }
  const auto recording = Recording();
  EXPECT_TRUE(SoundingStretches(recording, kThreshold, kGap).empty()) << "a loop at volume 0 was heard";
}

// Effects of each kind, one after another at their bank volumes: each is heard once, whole,
// at the level its file and the volume law give.
TEST_F(GeneratedSetPlayback, EffectsPlayAtTheirBankLevels) {
  const std::vector<BankEntry> played = {{"shot.wav", 50, false}, {"alert.ogg", 80, false}, {"explowe.ogg", 75, false}};
  {
    // All loaded first, as the bank is: the device closes with the last sound object.
    std::vector<std::unique_ptr<KSample>> samples;
    for (const BankEntry& entry : played) samples.push_back(LoadLikeTheBank(entry));
    for (std::size_t i = 0; i < played.size(); ++i) {
      samples[i]->Play();
      EXPECT_TRUE(samples[i]->IsPlaying()) << played[i].file;
      WaitWhilePlaying(*samples[i]);
      std::this_thread::sleep_for(400ms);
    }
  }
  const auto recording = Recording();
  const auto heard = SoundingStretches(recording, kThreshold, kGap);
  ASSERT_EQ(heard.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    int peak = 0;
    for (std::size_t s = heard[i].begin; s < heard[i].end; ++s) peak = std::max(peak, std::abs(int(recording[s])));
    const double expected =
        FilePeak(played[i].file) * std::pow(10.0, -VolumeAttenuationFor(100, played[i].volume) / 2000.0);
    EXPECT_NEAR(20.0 * std::log10(peak / 32768.0 / expected), 0.0, 1.0) << played[i].file;
  }
}

// A continuous sound raised from 0 by its user plays on across its loop point with no gap.
TEST_F(GeneratedSetPlayback, ContinuousSoundsLoopWithoutAGap) {
  {
    auto shield = LoadLikeTheBank({"electric.wav", 0, true});
    shield->SetVolume(70);
    std::this_thread::sleep_for(4500ms);  // two loop points of the 2 s loop
    shield->SetVolume(0);
    std::this_thread::sleep_for(100ms);
  }
  const auto heard = SoundingStretches(Recording(), kThreshold, WaveOutput::Rate / 200);
  ASSERT_EQ(heard.size(), 1u) << "the hum broke off";
  EXPECT_GT(heard[0].Length(), std::size_t(4 * WaveOutput::Rate));
}

TEST_F(GeneratedSetPlayback, EveryMusicTrackStreamsAndTheMenuMusicPlays) {
  {
    KSample keeper;  // holds the device open across the tracks opened one by one
    for (const char* track : {"intro.ogg", "congrats.ogg", "jungle.ogg", "sea.ogg", "volcano.ogg", "boss.ogg"}) {
      KSample music;
      EXPECT_TRUE(music.OpenStream(AudioPath(track).c_str())) << track;
    }
    PlayMusic(AudioPath("intro.ogg").c_str());
    std::this_thread::sleep_for(2000ms);
    EXPECT_TRUE(musicGlobals.CurrentMusic->IsPlaying());
    delete musicGlobals.CurrentMusic;
    musicGlobals.CurrentMusic = nullptr;
  }
  const auto heard = SoundingStretches(Recording(), kThreshold, kGap);
  ASSERT_FALSE(heard.empty());
  EXPECT_GT(heard.front().Length(), std::size_t(WaveOutput::Rate * 3 / 2)) << "the music should play on";
}

}  // namespace

int main(int argc, char** argv) { return RunTestsWithWaveOutput(argc, argv, 2, output); }
