/*
 * Turns a sound's float samples into the bytes of a 16-bit PCM WAV file, built in memory. Samples
 * are converted first, because the header's size fields depend on their count. Small helpers then
 * append each field in file order, low byte first whatever the host's byte order.
 */
#include "soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundgen {

namespace {

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const Sound& sound) {
  std::vector<std::int16_t> pcm(sound.samples.size());
  // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5
  // (16383.5) rounds away from zero to 16384.
  std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(),
                 [](float s) { return std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return pcm;
}

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
  const std::vector<std::int16_t> pcm = ToPcm16(sound);
  const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
  const std::uint16_t blockAlign = std::uint16_t(sound.channels * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size: 4 for "WAVE", 24 for the "fmt " chunk
  // and 8 for the "data" header make 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, std::uint16_t(sound.channels));
  Put32(out, std::uint32_t(sound.rate));
  // Bytes per second: 44100 Hz stereo has a blockAlign of 4, giving 176400.
  Put32(out, std::uint32_t(sound.rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The unsigned cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE
  // FF.
  for (std::int16_t s : pcm) Put16(out, std::uint16_t(s));
  return out;
}

}  // namespace soundgen
