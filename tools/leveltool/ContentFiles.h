#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "AlienPictures.h"
#include "Checks.h"
#include "LevelText.h"
#include "session/LevelModel.h"

// Levels and dive paths in either form, text or the game's binary file, told apart by content:
// a binary level is 238120 bytes and a dive path a 7424-byte layer record; a text level has
// waves, a text dive path only a path.
namespace leveltool {

enum class ContentKind { Level, DivePath };

struct LoadedContent {
    ContentKind kind = ContentKind::Level;
    std::unique_ptr<LevelData> level;  // for a level
    std::unique_ptr<LevelLayer> path;  // for a dive path
    LevelSource source;                // lines, when read from text
    bool fromText = false;
    // Where the game reads the file otherwise than it stands (bytes past a level's end).
    std::vector<Finding> loadWarnings;
};

// Reads a file in any of the four forms; a binary level may be longer than 238120 bytes, as the
// game reads only those (a warning says so). Throws a ContentError for anything else.
LoadedContent LoadContent(const std::filesystem::path& file, const AlienPictures& pictures);

std::vector<std::byte> LevelImage(const LevelData& level);
std::vector<std::byte> DivePathImage(const LevelLayer& path);

// The text of a level or dive path, proven exact: it is compiled back and must give the same
// bytes, else a ContentError says at which byte it differs.
std::string ExactLevelText(const LevelData& level, const AlienPictures& pictures);
std::string ExactDivePathText(const LevelLayer& path, const AlienPictures& pictures);

std::vector<std::byte> ReadFileBytes(const std::filesystem::path& file);
// Writes the whole file, making its folder first, through a temporary file renamed over the old
// one. Throws a ContentError on failure, leaving the old file as it was.
void WriteFileBytes(const std::filesystem::path& file, std::span<const std::byte> bytes);
// Throws a ContentError when the text cannot all be written (a full disk, a closed pipe).
void WriteStandardOutput(const std::string& text);
void WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace leveltool
