#include "session/PathTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A straight segment: both control points on the line, a third and two thirds along it, so the
// curve runs through the line at constant speed.
PathSegment Line(double x0, double y0, double x1, double y1)
{
    PathSegment s;
    s.startX = x0;
    s.startY = y0;
    s.control1X = x0 + (x1 - x0) / 3.0;
    s.control1Y = y0 + (y1 - y0) / 3.0;
    s.control2X = x0 + 2.0 * (x1 - x0) / 3.0;
    s.control2Y = y0 + 2.0 * (y1 - y0) / 3.0;
    s.endX = x1;
    s.endY = y1;
    return s;
}

struct DirectionCase {
    const char* name;
    PathSegment segment;
    int heading;
};

TEST(PathTable, StraightPathsHaveTheHeadingOfTheirDirection)
{
    const DirectionCase cases[] = {
        {"down", Line(100, 100, 100, 300), 179},
        {"right", Line(100, 100, 300, 100), 269},
        {"up", Line(100, 300, 100, 100), 359},
        {"left", Line(300, 100, 100, 100), 90},
    };
    for (const DirectionCase& c : cases) {
        const std::vector<PathPoint> table = BuildPathTable({&c.segment, 1});
        ASSERT_GT(table.size(), 100u) << c.name;
        for (std::size_t k = 1; k < table.size(); ++k) {
            ASSERT_EQ(table[k].heading, c.heading) << c.name << " entry " << k;
        }
    }
}

TEST(PathTable, FirstEntryHeadsAwayFromTheFarCorner)
{
    // The first entry is compared with (-1000, -1000), far up and to the left.
    const PathSegment segment = Line(0, 0, 0, 400);
    const std::vector<PathPoint> table = BuildPathTable({&segment, 1});
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].x, 0);
    EXPECT_EQ(table[0].y, 0);
    const double dx = -1000.0, dy = -1000.0;
    const double expected = (6.28 - std::acos(dy / std::sqrt(dx * dx + dy * dy))) * 57.3248405456543;
    EXPECT_EQ(table[0].heading, static_cast<int>(expected));
}

TEST(PathTable, StraightDownFourHundredPixelsGivesAboutFourHundredEntries)
{
    const PathSegment segment = Line(0, 0, 0, 400);
    const std::vector<PathPoint> table = BuildPathTable({&segment, 1});
    // t stops short of 1, so the last sample is just above y 400.
    EXPECT_GE(table.size(), 399u);
    EXPECT_LE(table.size(), 401u);
    for (std::size_t k = 1; k < table.size(); ++k) {
        ASSERT_EQ(table[k].x, 0);
        ASSERT_EQ(table[k].y, table[k - 1].y + 1) << "entry " << k;
    }
}

TEST(PathTable, EverySegmentIsSampledFiveHundredAndOneTimes)
{
    // Two pixels between samples, so every sample is a new entry.
    const PathSegment segment = Line(0, 0, 1000, 0);
    EXPECT_EQ(BuildPathTable({&segment, 1}).size(), 501u);
    const PathSegment two[] = {Line(0, 0, 1000, 0), Line(0, 50, 1000, 50)};
    EXPECT_EQ(BuildPathTable(two).size(), 1002u);
}

TEST(PathTable, SharedJointGivesOneEntry)
{
    const PathSegment segments[] = {Line(0, 0, 0, 100), Line(0, 100, 100, 100)};
    const std::vector<PathPoint> table = BuildPathTable(segments);
    int joints = 0;
    for (const PathPoint& p : table) {
        joints += (p.x == 0 && p.y == 100) ? 1 : 0;
    }
    EXPECT_EQ(joints, 1);
    for (std::size_t k = 1; k < table.size(); ++k) {
        ASSERT_TRUE(table[k].x != table[k - 1].x || table[k].y != table[k - 1].y) << "entry " << k;
    }
}

TEST(PathTable, ClosedPathFillsEveryEntry)
{
    // Down, right, up and left back to the start.
    const PathSegment square[] = {Line(100, 100, 100, 200), Line(100, 200, 200, 200),
                                  Line(200, 200, 200, 100), Line(200, 100, 100, 100)};
    const std::vector<PathPoint> table = BuildPathTable(square);
    ASSERT_GE(table.size(), 396u);
    ASSERT_LE(table.size(), 401u);
    const int expectedHeadings[] = {179, 269, 359, 90};
    for (std::size_t k = 1; k < table.size(); ++k) {
        const PathPoint& p = table[k];
        ASSERT_TRUE(p.x >= 100 && p.x <= 200 && p.y >= 100 && p.y <= 200) << "entry " << k;
        ASSERT_GE(p.heading, 0);
        ASSERT_LE(p.heading, 359);
    }
    // Entry 150 is on the right-hand leg, going right; the last ones head left along the top.
    EXPECT_EQ(table[150].heading, expectedHeadings[1]);
    EXPECT_EQ(table.back().heading, expectedHeadings[3]);
}

TEST(PathTable, NoSegmentsGiveNoTable)
{
    EXPECT_TRUE(BuildPathTable({}).empty());
}

TEST(PathTable, DamagedCoordinatesStayBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PathSegment damaged[] = {Line(nan, 0, 0, nan), Line(inf, -inf, 1e300, -1e300), Line(0, 0, 0, 0)};
    const std::vector<PathPoint> table = BuildPathTable(damaged);
    EXPECT_LE(table.size(), 3u * 501u);
    for (const PathPoint& p : table) {
        ASSERT_LE(std::abs(p.x), 1000000);
        ASSERT_LE(std::abs(p.y), 1000000);
        ASSERT_GE(p.heading, 0);
        ASSERT_LE(p.heading, 359);
    }
}

}  // namespace
