// The backgrounds tile down the screen and across it without a visible seam: the step from the
// last row back to the first is no bigger than a step between neighbouring rows inside.

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double RowStep(const DecodedPicture& p, int a, int b)
{
    double sum = 0;
    for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < 4; ++c) {
            sum += std::abs(Pixel(p, x, a)[c] - Pixel(p, x, b)[c]);
        }
    }
    return sum / p.width;
}

double ColumnStep(const DecodedPicture& p, int a, int b)
{
    double sum = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int c = 0; c < 4; ++c) {
            sum += std::abs(Pixel(p, a, y)[c] - Pixel(p, b, y)[c]);
        }
    }
    return sum / p.height;
}

class Background : public testing::TestWithParam<const char*> {};

TEST_P(Background, TilesWithoutASeam)
{
    const DecodedPicture p = DecodeGamePath(GetParam());
    ASSERT_GT(p.height, 2);
    double inside = 0;
    for (int y = 0; y + 1 < p.height; ++y) {
        inside += RowStep(p, y, y + 1);
    }
    inside /= p.height - 1;
    EXPECT_LE(RowStep(p, p.height - 1, 0), 2.5 * inside + 2) << "seam between last and first row";
    double across = 0;
    for (int x = 0; x + 1 < p.width; ++x) {
        across += ColumnStep(p, x, x + 1);
    }
    across /= p.width - 1;
    EXPECT_LE(ColumnStep(p, p.width - 1, 0), 2.5 * across + 2) << "seam between last and first column";
}

INSTANTIATE_TEST_SUITE_P(Set, Background,
                         testing::Values("data\\gfx\\jungle.tga", "data\\gfx\\marine.tga",
                                         "data\\gfx\\water.tga", "data\\gfx\\volcano.tga",
                                         "data\\gfx\\lava.tga"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(name.rfind('\\') + 1);
                             return name.substr(0, name.find('.'));
                         });

// Dark to middling: the bright shots and aliens must be the brightest things on screen. (The
// lava shows only through the volcano's openings and is left out.)
TEST(Background, IsCalmEnoughForBulletsToStandOut)
{
    for (const char* path : {"data\\gfx\\jungle.tga", "data\\gfx\\marine.tga",
                             "data\\gfx\\water.tga", "data\\gfx\\volcano.tga"}) {
        const DecodedPicture p = DecodeGamePath(path);
        double light = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* c = Pixel(p, x, y);
                light += c[3] / 255.0 * (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) / 255.0;
            }
        }
        EXPECT_LT(light / (p.width * p.height), 0.45) << path;
    }
}

TEST(Background, VolcanoHasOpeningsOverTheLava)
{
    const DecodedPicture p = DecodeGamePath("data\\gfx\\volcano.tga");
    int open = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) {
        open += p.rgba[i] == 0;
    }
    const double share = double(open) / (p.width * p.height);
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.45);
}

}  // namespace
