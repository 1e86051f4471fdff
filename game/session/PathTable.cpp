/*
 * Turns Bezier segments into a table of whole-pixel points by walking the curves twice, first to
 * count the entries and then to fill a table reserved at that size. No segments give an empty
 * table.
 */
#include "session/PathTable.h"

#include <algorithm>
#include <cmath>

#include "session/Heading.h"
#include "session/Truncate.h"
#include "system/KSystem.h"

namespace {

constexpr double kFarOut = 1.0e6;

struct Sample {
    float x;
    float y;
};

float PinCoordinate(double value)
{
    // std::clamp would hand a NaN straight back, since its comparisons are all false, so it is
    // caught first.
    if (std::isnan(value)) {
        return static_cast<float>(kFarOut);
    }
    return static_cast<float>(std::clamp(value, -kFarOut, kFarOut));
}

Sample EvaluateSegment(const PathSegment& segment, double t)
{
    KVector2 point;
    KSystem::CubicBezier(&point, {segment.startX, segment.startY}, {segment.endX, segment.endY},
                         {segment.control1X, segment.control1Y}, {segment.control2X, segment.control2Y}, t);
    return {PinCoordinate(point.x), PinCoordinate(point.y)};
}

// Calls keep(previous, point) for every sample that lands on a new whole pixel. Both passes of
// the builder go through here, so the count and the entries cannot disagree.
template <typename Keep>
void ForEachNewPixel(std::span<const PathSegment> segments, Keep keep)
{
    // This start value also feeds the first entry's heading, which has no real earlier point to go
    // by.
    Sample previous{-1000.0f, -1000.0f};
    for (const PathSegment& segment : segments) {
        for (float t = 0.0f; t < 1.0f; t += 0.002f) {
            const Sample point = EvaluateSegment(segment, t);
            if (TruncateToInt32(point.x) != TruncateToInt32(previous.x) ||
                TruncateToInt32(point.y) != TruncateToInt32(previous.y)) {
                keep(previous, point);
                // Moves on only when a sample is kept, so steps smaller than a pixel add up: after
                // 10.2, a sample at 10.9 is dropped and one at 11.1 is kept.
                previous = point;
            }
        }
    }
}

}  // namespace

std::vector<PathPoint> BuildPathTable(std::span<const PathSegment> segments)
{
    std::size_t count = 0;
    ForEachNewPixel(segments, [&count](Sample, Sample) { ++count; });

    std::vector<PathPoint> table;
    table.reserve(count);
    ForEachNewPixel(segments, [&table](Sample previous, Sample point) {
        const double heading = HeadingFromDirection(previous.x - point.x, previous.y - point.y);
        table.push_back({TruncateToInt32(point.x), TruncateToInt32(point.y), TruncateToInt32(heading)});
    });
    return table;
}
