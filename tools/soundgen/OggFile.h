#pragma once
// Ogg Vorbis through libvorbisenc. The stream serial number is fixed, so the same sound
// always gives the same bytes.

#include <cstdint>
#include <optional>
#include <vector>

#include "soundgen/Sound.h"

namespace soundgen {

constexpr int kOggSerial = 0x51564F58;

// quality: libvorbis VBR quality, -0.1 .. 1.0.
std::vector<std::uint8_t> EncodeOgg(const Sound& sound, float quality);
// Decodes a whole Ogg Vorbis file as the game does (16-bit), for checking what was written.
std::optional<Sound> DecodeOgg(const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
