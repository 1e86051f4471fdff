#pragma once
// The whole sound set: every effect recipe under content/sounds and every score under
// content/music/scores, rendered on several threads, encoded as WAV or Ogg Vorbis by the
// output's extension, and checked back as the game will decode it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "soundgen/MusicRenderer.h"
#include "soundgen/Sound.h"

namespace soundgen {

struct GeneratedFile {
  std::string name;  // "alert.ogg": the file under data/audio
  bool loop = false;
  bool music = false;
  int bankVolume = -1;
  std::vector<std::uint8_t> bytes;
  Sound played;                    // what the game gets when it decodes the bytes
  double seconds = 0.0;            // time spent making it
  std::vector<TrackLevel> tracks;  // music: how loud each track plays in the mix
};

class SoundSet {
 public:
  explicit SoundSet(std::filesystem::path contentFolder);

  // Every file, sorted by name. Throws ContentError for a broken source.
  std::vector<GeneratedFile> Generate(unsigned threads) const;

 private:
  std::filesystem::path content_;
};

// Writes each file into `folder` (created if needed).
void WriteFiles(const std::vector<GeneratedFile>& files, const std::filesystem::path& folder);

}  // namespace soundgen
