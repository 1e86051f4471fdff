#pragma once

#include "Output.h"

#include <filesystem>
#include <vector>

namespace picturegen {

// Writes one contact sheet per group (every picture at 1:1 with its name and size, on a
// checkerboard so transparency shows) and every page of its own, as PNG files.
void WriteReviewSheets(const std::vector<ReviewEntry>& entries,
                       const std::filesystem::path& folder);

}  // namespace picturegen
