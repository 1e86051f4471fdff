#pragma once
// Plain PCM WAV: a RIFF header, "fmt " (16-bit PCM) and then "data", nothing else.

#include <cstdint>
#include <vector>

#include "soundgen/Sound.h"

namespace soundgen {

// Rounds to 16 bits; values beyond full scale are held at it.
std::vector<std::int16_t> ToPcm16(const Sound& sound);
std::vector<std::uint8_t> EncodeWav(const Sound& sound);

}  // namespace soundgen
