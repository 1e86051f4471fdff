#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "session/LevelModel.h"

// The level file format: the little-endian image of a level, read and written field by field.
// The game, the level compiler and the dive-path loader share this one codec. Padding and the
// stored run-time fields are skipped on reading and written as zeros; every other byte of the
// image is kept in the model, so a read followed by a write gives the same bytes back, except
// that counts outside their stored range are clamped into it on reading.

constexpr std::size_t kLevelFileSize = 238120;
constexpr std::size_t kLayerRecordSize = 7424;
constexpr std::size_t kAlienRecordSize = 200;
constexpr std::size_t kSegmentRecordSize = 72;

// The header's layer count becomes 0..kLayersPerLevel; every path table is emptied.
void ReadLevelImage(std::span<const std::byte, kLevelFileSize> image, LevelData& level);
void WriteLevelImage(const LevelData& level, std::span<std::byte, kLevelFileSize> image);
std::vector<std::byte> WriteLevelImage(const LevelData& level);

// One layer record, as stored in a level file or on its own as a dive path. The segment count
// becomes 0..kSegmentsPerLayer; the path table is emptied.
void ReadLayerRecord(std::span<const std::byte, kLayerRecordSize> record, LevelLayer& layer);
void WriteLayerRecord(const LevelLayer& layer, std::span<std::byte, kLayerRecordSize> record);

// Reads at most buffer.size() bytes from the start of a file into buffer. nullopt when the file
// cannot be opened, else the number of bytes read (the rest of buffer is left as it was).
std::optional<std::size_t> ReadFileStart(const char* path, std::span<std::byte> buffer);
