#include "session/Heading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct HeadingCase {
    const char* name;
    double dx;
    double dy;
    int wholeDegrees;
};

// (dx, dy) points from where the mover is to where it came from, so a mover going down the screen
// has its previous position above it (dy < 0).
const HeadingCase kCases[] = {
    {"moving down", 0.0, -1.0, 179},
    {"moving right", -1.0, 0.0, 269},
    {"moving up", 0.0, 1.0, 359},
    {"moving left", 1.0, 0.0, 90},
    {"zero vector counts as length 1", 0.0, 0.0, 269},
    {"length does not matter", 0.0, -250.0, 179},
    {"down and left", 1.0, -1.0, 135},
    {"down and right", -1.0, -1.0, 224},
};

TEST(Heading, WholeDegreesUseTheGameConstants)
{
    for (const HeadingCase& c : kCases) {
        EXPECT_EQ(static_cast<int>(HeadingFromDirection(c.dx, c.dy)), c.wholeDegrees) << c.name;
    }
}

TEST(Heading, UpStaysJustBelowFullCircle)
{
    const double up = HeadingFromDirection(0.0, 1.0);
    EXPECT_LT(up, 360.0);
    EXPECT_GT(up, 359.999);
}

TEST(Heading, StaysFiniteForHugeVectors)
{
    EXPECT_TRUE(std::isfinite(HeadingFromDirection(3.0e300, 3.0e300)));
    EXPECT_EQ(static_cast<int>(HeadingFromDirection(0.0, -3.0e300)), 179);
}

}  // namespace
