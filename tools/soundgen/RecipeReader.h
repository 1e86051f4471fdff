#pragma once
// Reads a sound recipe (TOML) into a Recipe. Errors name the file and line.

#include <filesystem>

#include "soundgen/Recipe.h"

namespace soundgen {

Recipe ReadRecipe(const std::filesystem::path& path);

}  // namespace soundgen
