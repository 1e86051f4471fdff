/*
 * Checks that an 800 by 600 picture is fitted into outer sizes without distortion, and that points
 * map between the outer area and the picture and back again.
 */
#include <gtest/gtest.h>

#include "platform/Letterbox.h"

namespace {

using platform::FitLetterbox;
using platform::Letterbox;

TEST(Letterbox, FitsKeepingTheAspect)
{
    const struct {
        int outWidth, outHeight;
        Letterbox box;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1600, 1200, {0, 0, 1600, 1200}},
        {1920, 1080, {240, 0, 1440, 1080}},   // bars left and right
        {800, 1000, {0, 200, 800, 600}},      // bars above and below
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Letterbox box = FitLetterbox(800, 600, c.outWidth, c.outHeight);
        EXPECT_EQ(box.x, c.box.x) << c.outWidth << "x" << c.outHeight;
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

TEST(Letterbox, PointsMapBothWays)
{
    // The smaller scale wins: 1080 / 600 = 1.8 gives a width of 1440, which leaves (1920 - 1440) /
    // 2 = 240 on each side.
    const Letterbox box = FitLetterbox(800, 600, 1920, 1080);
    int x = 0, y = 0;
    platform::OuterToGame(box, 800, 600, 240, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The last picture column is 240 + 1440 - 1 = 1679, and (1679 - 240) / 1.8 = 799.4 must give
    // 799.
    platform::OuterToGame(box, 800, 600, 1679, 1079, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    platform::OuterToGame(box, 800, 600, 100, 540, x, y);
    EXPECT_LT(x, 0);  // left of the picture is negative
    for (int gx : {0, 1, 399, 799}) {
        int ox = 0, oy = 0, back = 0, backY = 0;
        platform::GameToOuter(box, 800, 600, gx, 300, ox, oy);
        platform::OuterToGame(box, 800, 600, ox, oy, back, backY);
        EXPECT_EQ(back, gx);
        EXPECT_EQ(backY, 300);
    }
}

}  // namespace
