#pragma once

#include <cstdint>
#include <vector>

// Sound files are read whole. Anything larger than this is not a sound of ours and is refused
// rather than allocated.
inline constexpr uint32_t MaxSoundFileBytes = 256u << 20;

// Reads the whole file. False (and no bytes) when it cannot be opened or read, is empty or is
// larger than MaxSoundFileBytes.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);
