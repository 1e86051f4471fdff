/*
 * Turns the path part of a level's text into Bezier segments and back. Reading goes through the
 * list once and hands each segment the one before it, from which a left-out start or first control
 * point is worked out. Writing makes the same calculation and drops a point where the result
 * matches bit for bit, so both directions have to share SmoothControl. Two further helpers decide
 * how many segments to list and flip a segment left to right.
 */
#include "PathText.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "TomlText.h"

namespace leveltool {

namespace {

constexpr double kScreenWidth = 800.0;

// Compares bits because == would take -0.0 for 0.0 and the text would then lose the sign.
bool SameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SamePoint(double ax, double ay, double bx, double by)
{
    return SameBits(ax, bx) && SameBits(ay, by);
}

// The first control point that joins a segment smoothly to the one before.
Point SmoothControl(const PathSegment& before, double fromX, double fromY)
{
    // Reflects the previous second control point about the start: with control2 at (500, 320) and
    // a start of (400, 200) this gives (300, 80).
    return {2.0 * fromX - before.control2X, 2.0 * fromY - before.control2Y};
}

PathSegment ReadSegment(const TableReader& reader, const PathSegment* before)
{
    reader.OnlyKeys({"from", "c1", "c2", "to", "spare0"});
    PathSegment segment;
    if (!before && !reader.Has("from")) {
        reader.FailHere("the first segment needs 'from'");
    }
    if (!before && !reader.Has("c1")) {
        reader.FailHere("the first segment needs 'c1'");
    }
    const Point from =
        reader.PointAt("from").value_or(Point{before ? before->endX : 0.0, before ? before->endY : 0.0});
    segment.startX = from.x;
    segment.startY = from.y;
    // The first segment was refused above without 'c1', so before is set whenever the shorthand is
    // used. The reflection is about from as read, even where that differs from the previous end.
    const Point c1 = reader.Has("c1") ? reader.RequirePoint("c1") : SmoothControl(*before, from.x, from.y);
    segment.control1X = c1.x;
    segment.control1Y = c1.y;
    const Point c2 = reader.RequirePoint("c2");
    segment.control2X = c2.x;
    segment.control2Y = c2.y;
    const Point to = reader.RequirePoint("to");
    segment.endX = to.x;
    segment.endY = to.y;
    segment.spare0 = reader.Number("spare0").value_or(0.0);
    return segment;
}

std::string SegmentText(const PathSegment& segment, const PathSegment* before)
{
    std::string text = "{ ";
    const bool joined = before && SamePoint(segment.startX, segment.startY, before->endX, before->endY);
    if (!joined) {
        text += "from = " + FormatPoint(segment.startX, segment.startY) + ", ";
    }
    bool smooth = false;
    if (before) {
        const Point c1 = SmoothControl(*before, segment.startX, segment.startY);
        smooth = SamePoint(segment.control1X, segment.control1Y, c1.x, c1.y);
    }
    if (!smooth) {
        text += "c1 = " + FormatPoint(segment.control1X, segment.control1Y) + ", ";
    }
    text += "c2 = " + FormatPoint(segment.control2X, segment.control2Y) + ", ";
    text += "to = " + FormatPoint(segment.endX, segment.endY);
    if (!SameBits(segment.spare0, 0.0)) {
        text += ", spare0 = " + FormatDouble(segment.spare0);
    }
    return text + " }";
}

}  // namespace

int32_t ReadPath(const TableReader& owner, std::string_view key, Segments& segments)
{
    // Cleared first, so slots past the list are blank and an absent key leaves an empty path.
    segments = {};
    const toml::array* list = owner.Array(key);
    if (!list) {
        return 0;
    }
    if (list->size() > segments.size()) {
        owner.Fail(key, "a path has at most " + std::to_string(segments.size()) + " segments");
    }
    for (std::size_t s = 0; s < list->size(); ++s) {
        segments[s] = ReadSegment(owner.Element(*list, key, s), s ? &segments[s - 1] : nullptr);
    }
    return static_cast<int32_t>(list->size());
}

std::string PathText(std::span<const PathSegment> segments)
{
    std::string text = "path = [\n";
    for (std::size_t s = 0; s < segments.size(); ++s) {
        text += "    " + SegmentText(segments[s], s ? &segments[s - 1] : nullptr) + ",\n";
    }
    return text + "]\n";
}

int32_t ListedSegments(const LevelLayer& layer)
{
    static const PathSegment blank;
    int32_t listed = std::clamp<int32_t>(layer.segmentCount, 0, kSegmentsPerLayer);
    // Runs to the last slot without stopping at a blank one: a count of 2 with data in the fifth
    // segment gives 5, and the blank third and fourth are listed to keep its position.
    for (int32_t s = listed; s < kSegmentsPerLayer; ++s) {
        if (std::memcmp(&layer.segments[static_cast<std::size_t>(s)], &blank, sizeof blank) != 0) {
            listed = s + 1;
        }
    }
    return listed;
}

PathSegment MirroredSegment(const PathSegment& segment)
{
    // The y values and spare0 come over with the copy; an x of -40 becomes 840.
    PathSegment mirrored = segment;
    mirrored.startX = kScreenWidth - segment.startX;
    mirrored.control1X = kScreenWidth - segment.control1X;
    mirrored.control2X = kScreenWidth - segment.control2X;
    mirrored.endX = kScreenWidth - segment.endX;
    return mirrored;
}

}  // namespace leveltool
