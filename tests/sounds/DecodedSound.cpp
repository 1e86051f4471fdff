/*
 * Turns a sound file into interleaved float samples for the sound tests. DecodeFile sends .ogg
 * files to libvorbisfile and reads all others as WAV; both ways end in AddPcm16, which scales the
 * 16-bit samples and counts those at full scale. A failure gives no sound and a reason in error.
 */
#include "DecodedSound.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t Read32(const std::vector<unsigned char>& b, std::size_t at) {
  // The top byte is widened to unsigned first, as shifting 0x80 or more by 24 would not fit an
  // int. Bytes 44 AC 00 00 give 0xAC44 = 44100.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t Read16(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}

// Takes the first match at any offset instead of walking the chunks; npos means that the tag is
// absent.
std::size_t Find(const std::vector<unsigned char>& bytes, const char* tag) {
  for (std::size_t i = 0; i + 4 <= bytes.size(); ++i)
    if (std::memcmp(&bytes[i], tag, 4) == 0) return i;
  return std::string::npos;
}

void AddPcm16(DecodedSound& sound, const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const auto s = std::int16_t(bytes[i] | (bytes[i + 1] << 8));
    if (s == 32767 || s == -32768) ++sound.clippedSamples;
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    sound.samples.push_back(float(s) / 32768.0f);
  }
}

std::optional<DecodedSound> DecodeWav(const std::vector<unsigned char>& bytes, std::string& error) {
  const std::size_t data = Find(bytes, "data");
  const std::size_t fmt = Find(bytes, "fmt ");
  if (data == std::string::npos || fmt == std::string::npos || fmt > data || data + 8 > bytes.size()) {
    error = "no \"fmt \" before \"data\"";
    return std::nullopt;
  }
  // Skips the 4-byte tag and the 4-byte chunk length.
  const std::size_t format = fmt + 8;
  if (Read16(bytes, format) != 1 || Read16(bytes, format + 14) != 16) {
    error = "not 16-bit PCM";
    return std::nullopt;
  }
  DecodedSound sound;
  sound.channels = Read16(bytes, format + 2);
  sound.rate = int(Read32(bytes, format + 4));
  const std::size_t length = Read32(bytes, data + 4);
  // The data chunk must end exactly where the file does, which also keeps the read below inside
  // the buffer.
  if (length == 0 || data + 8 + length != bytes.size()) {
    error = "the data chunk does not match the file's size";
    return std::nullopt;
  }
  AddPcm16(sound, &bytes[data + 8], length);
  return sound;
}

std::optional<DecodedSound> DecodeOgg(const std::filesystem::path& path, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(path.string().c_str(), &vf) != 0) {
    error = "not an Ogg Vorbis stream";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  DecodedSound sound;
  sound.channels = info->channels;
  sound.rate = int(info->rate);
  char buffer[16384];
  int section = 0;
  long got = 0;
  // Asks for little-endian, 2-byte, signed samples, the layout AddPcm16 expects. Zero marks the
  // end of the stream, a negative value an error.
  while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
    AddPcm16(sound, reinterpret_cast<unsigned char*>(buffer), std::size_t(got));
  // Comes before the error check so that the decoder is released on both ways out.
  ov_clear(&vf);
  if (got < 0) {
    error = "a decoding error";
    return std::nullopt;
  }
  return sound;
}

}  // namespace

std::vector<float> DecodedSound::Channel(int c) const {
  std::vector<float> out;
  // In a stereo sound channel 1 takes samples 1, 3, 5 and so on.
  for (std::size_t i = c; i < samples.size(); i += channels) out.push_back(samples[i]);
  return out;
}

std::optional<DecodedSound> DecodeFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "missing";
    return std::nullopt;
  }
  if (path.extension() == ".ogg") return DecodeOgg(path, error);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, error);
}
