#pragma once

#include <span>
#include <vector>

#include "session/LevelModel.h"

// Samples a chain of Bezier segments into whole-pixel path points, the way level layers and dive
// paths both do. Each segment is evaluated at t = 0, 0.002, 0.004, ... while t < 1, with t summed
// in single precision (501 samples); a sample becomes an entry only when its coordinates,
// truncated toward zero, differ in x or y from the last entry's (the first is compared with
// (-1000, -1000)), so a joint shared by two segments gives one entry. Each entry's heading is
// that of the vector from the entry to the one before it (HeadingFromDirection), truncated.
// Coordinates too far out to be pixels (or NaN from a damaged file) are pinned 10^6 pixels out.
std::vector<PathPoint> BuildPathTable(std::span<const PathSegment> segments);
