#pragma once

#include "Output.h"

#include <filesystem>
#include <vector>

namespace picturegen {

// Mock game frames put together from the finished pictures the way the game draws them
// (tiled background, shadows, aliens turned to rest, additive shots, the gauge), one per
// scene, so the art can be judged where the player sees it.
void WriteReviewScenes(const std::vector<ReviewEntry>& entries,
                       const std::filesystem::path& folder);

}  // namespace picturegen
