#pragma once
// The generated files read back the way the game reads them: WAV by searching for the "fmt "
// and "data" tags, Ogg Vorbis whole through libvorbisfile at 16 bits.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved, -1..1
  int clippedSamples = 0;      // samples at full scale

  std::size_t Frames() const { return samples.size() / channels; }
  double Seconds() const { return double(Frames()) / rate; }
  std::vector<float> Channel(int c) const;
};

std::optional<DecodedSound> DecodeFile(const std::filesystem::path& path, std::string& error);
