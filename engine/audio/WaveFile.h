#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/AudioDevice.h"

// Where the sound is inside a wave file held in memory.
struct WaveChunks {
    platform::PcmFormat format;
    uint32_t pcmOffset = 0;
    uint32_t pcmSize = 0;
};

// Finds the chunks by a byte search from the start of the file, as loosely as wave files in the
// wild need: the first "fmt " before the first "data" gives the format, the first "data" gives the
// PCM bytes, its length cut to what the file holds. False when there is no such "fmt " or no
// "data", or the data length is 0 or negative, or no PCM byte follows the "data" header.
bool FindWaveChunks(const uint8_t* bytes, size_t size, WaveChunks& chunks);
