#pragma once
// Reads a music score (TOML) into a Score, checking every bar, name and reference. Errors
// name the file and line.

#include <filesystem>

#include "soundgen/Score.h"

namespace soundgen {

Score ReadScore(const std::filesystem::path& path);

}  // namespace soundgen
