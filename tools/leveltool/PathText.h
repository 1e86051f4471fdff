#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "TomlReader.h"
#include "session/LevelModel.h"

// A path in the text: a list of cubic Bezier segments in their natural order,
//     path = [
//         { from = [-40, 120], c1 = [200, 40], c2 = [500, 320], to = [400, 200] },
//         { c2 = [300, 60], to = [120, 150] },
//     ]
// A segment without "from" starts where the one before ended; one without "c1" joins the one
// before smoothly (its first control point mirrors the previous second control point).
namespace leveltool {

using Segments = std::array<PathSegment, kSegmentsPerLayer>;

// Reads the list under key into segments and returns how many it holds (0 when the key is
// absent). More than kSegmentsPerLayer segments, or a first one without from or c1, is an error.
int32_t ReadPath(const TableReader& owner, std::string_view key, Segments& segments);

// The list for the segments given, as "path = [ ... ]" lines, taking the
// shorthands wherever they give the same numbers.
std::string PathText(std::span<const PathSegment> segments);

// How many segments the text of a layer lists: its count, and past it while a later stored
// segment still holds data.
int32_t ListedSegments(const LevelLayer& layer);

// The same path drawn from the right: every x becomes 800 - x.
PathSegment MirroredSegment(const PathSegment& segment);

}  // namespace leveltool
