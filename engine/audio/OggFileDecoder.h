#pragma once

#include <cstdint>
#include <vector>

#include "platform/AudioDevice.h"

// A sound effect decodes whole to 16-bit PCM; this bounds what a small, odd file may expand to.
inline constexpr uint32_t MaxDecodedSampleBytes = 256u << 20;

// Decodes an Ogg Vorbis file whole into 16-bit little-endian PCM. False when the file cannot be
// opened, is not Ogg Vorbis, decodes to nothing or to more than MaxDecodedSampleBytes.
bool DecodeOggFile(const char* path, platform::PcmFormat& format, std::vector<uint8_t>& pcm);
