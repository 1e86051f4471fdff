/*
 * Produces the finished audio files from the content folder. Generate makes one job per TOML
 * source, and the jobs run in parallel, each reading, rendering and encoding its own file and
 * keeping the decoded result beside the bytes. An exception type shared by these steps,
 * ContentError, reports unusable content. Nothing is written to disk until WriteFiles is called
 * with the results.
 */
#include "soundgen/SoundSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>

#include "soundgen/EffectRenderer.h"
#include "soundgen/InstrumentLibrary.h"
#include "soundgen/Mastering.h"
#include "soundgen/MusicRenderer.h"
#include "soundgen/OggFile.h"
#include "soundgen/Parallel.h"
#include "soundgen/RecipeReader.h"
#include "soundgen/ScoreReader.h"
#include "soundgen/TomlSource.h"
#include "soundgen/WavFile.h"

namespace soundgen {

namespace {

namespace fs = std::filesystem;

constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.4f;
constexpr float kPeakAllowanceDb = 0.2f;  // how far the decoded peak may miss the target before a re-encode

// A directory iterator gives no fixed order, so sorting makes the job order repeatable. Subfolders
// are not searched.
std::vector<fs::path> TomlFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".toml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

Sound FromPcm(const Sound& sound) {
  // Copying first keeps the rate and channel count; only the samples are then replaced by their
  // 16-bit values, 16384 becoming 0.5.
  Sound played = sound;
  const std::vector<std::int16_t> pcm = ToPcm16(sound);
  std::transform(pcm.begin(), pcm.end(), played.samples.begin(), [](std::int16_t s) { return float(s) / 32768.0f; });
  return played;
}

// Ogg Vorbis moves the peak a little either way; a corrective pass or two brings the decoded
// peak back to where mastering left it.
void EncodeOggWithin(Sound sound, float quality, GeneratedFile& out) {
  // The target is measured once, before any scaling, so the corrections below do not shift it.
  const float peakDb = PeakDb(sound);
  for (int attempt = 0; attempt < 5; ++attempt) {
    out.bytes = EncodeOgg(sound, quality);
    auto decoded = DecodeOgg(out.bytes);
    if (!decoded) throw ContentError(out.name + ": the encoded Ogg Vorbis stream does not decode");
    out.played = std::move(*decoded);
    const float miss = PeakDb(out.played) - peakDb;
    if (std::fabs(miss) <= kPeakAllowanceDb) return;
    // Corrections build up on the same sound: a decoded peak 1 dB too high scales it by about 0.89
    // before the next encode. After five attempts the last encoding is kept.
    Scale(sound, std::pow(10.0f, -miss / 20.0f));
  }
}

// The name must be set beforehand, since its extension picks the format. Quality matters for Ogg
// alone.
GeneratedFile Encode(GeneratedFile file, Sound sound, float quality) {
  const std::string extension = fs::path(file.name).extension().string();
  if (extension == ".wav") {
    file.bytes = EncodeWav(sound);
    file.played = FromPcm(sound);
  } else if (extension == ".ogg") {
    EncodeOggWithin(std::move(sound), quality, file);
  } else {
    throw ContentError(file.name + ": the output must be a .wav or an .ogg file");
  }
  return file;
}

using Job = std::function<GeneratedFile()>;

std::vector<GeneratedFile> RunJobs(const std::vector<Job>& jobs, unsigned threads) {
  // Sized up front so that each job writes its own element, without a lock or a reallocation.
  std::vector<GeneratedFile> files(jobs.size());
  ForEachInParallel(jobs.size(), threads, [&](std::size_t i) {
    const auto begin = std::chrono::steady_clock::now();
    files[i] = jobs[i]();
    // Set after the job's result is stored, because that assignment replaces the whole element.
    files[i].seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  });
  return files;
}

}  // namespace

SoundSet::SoundSet(fs::path contentFolder) : content_(std::move(contentFolder)) {}

std::vector<GeneratedFile> SoundSet::Generate(unsigned threads) const {
  const fs::path music = content_ / "music";
  const InstrumentLibrary library = ReadInstrumentLibrary(music / "instruments.toml", music / "kit");
  std::vector<Job> jobs;
  // The long music tracks go first, so the short effects fill in around them.
  for (const fs::path& path : TomlFiles(music / "scores")) {
    // The path is copied because the loop variable is gone when the job runs. The library can be
    // captured by reference, as it lives until Generate returns.
    jobs.push_back([path, &library] {
      const Score score = ReadScore(path);
      GeneratedFile file;
      file.name = score.file;
      file.loop = true;
      file.music = true;
      // Rendering also fills the track levels, so it has to come before the file is moved into
      // Encode.
      Sound sound = RenderScore(score, library, &file.tracks);
      return Encode(std::move(file), std::move(sound), kMusicQuality);
    });
  }
  for (const fs::path& path : TomlFiles(content_ / "sounds")) {
    jobs.push_back([path] {
      const Recipe recipe = ReadRecipe(path);
      if (recipe.file.empty()) throw ContentError(path.string() + ": 'file' is missing");
      GeneratedFile file;
      file.name = recipe.file;
      file.loop = recipe.loop;
      file.bankVolume = recipe.bankVolume;
      return Encode(std::move(file), RenderRecipe(recipe), kEffectQuality);
    });
  }
  std::vector<GeneratedFile> files = RunJobs(jobs, threads);
  std::sort(files.begin(), files.end(), [](const GeneratedFile& a, const GeneratedFile& b) { return a.name < b.name; });
  // Sorting has put equal names side by side, so comparing neighbours finds every clash. Otherwise
  // one file would overwrite the other.
  for (std::size_t i = 1; i < files.size(); ++i)
    if (files[i].name == files[i - 1].name) throw ContentError("two sources make " + files[i].name);
  return files;
}

void WriteFiles(const std::vector<GeneratedFile>& files, const fs::path& folder) {
  fs::create_directories(folder);
  for (const GeneratedFile& file : files) {
    std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
    // Also catches a failed open, since writing to a failed stream leaves it failed.
    if (!out) throw ContentError("cannot write " + (folder / file.name).string());
  }
}

}  // namespace soundgen
