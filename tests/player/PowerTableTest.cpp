/*
 * Checks which row of the power table a gauge value selects, and with it the weapon, side guns and
 * number of shots. The cases take values on the bounds, just past them and between them, so a
 * bound that moves or changes sides is caught. A separate test covers both ends of the table.
 */
#include "player/PowerTable.h"

#include <gtest/gtest.h>

namespace {

// One gauge value and the row contents expected for it. The gauge is the ship's power times 8, so
// full power is 800.
struct PowerCase {
    float gauge;
    int weapon;
    int sideGuns;
    int maxShots;
};

class PowerTableTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTableTest, GaugeChoosesTheFirstRowHoldingIt)
{
    const PowerCase& c = GetParam();
    const PowerRow* row = FindPowerRow(c.gauge);
    // Stops the case here if no row is found, since the lines below read through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->weapon, c.weapon);
    EXPECT_EQ(row->sideGuns, c.sideGuns);
    EXPECT_EQ(row->maxShots, c.maxShots);
}

// At a shared bound the earlier row wins; just past it the next row applies.
INSTANTIATE_TEST_SUITE_P(BoundsAndBetween, PowerTableTest,
                         ::testing::Values(PowerCase{1, 0, 0, 4}, PowerCase{63, 0, 0, 4}, PowerCase{141, 0, 0, 4},
                                           PowerCase{150, 0, 0, 4}, PowerCase{150.5f, 0, 0, 6},
                                           PowerCase{185, 0, 0, 10}, PowerCase{185.5f, 0, 1, 11},
                                           PowerCase{207, 0, 1, 12}, PowerCase{207.5f, 1, 0, 8},
                                           PowerCase{250, 1, 0, 9}, PowerCase{280, 1, 1, 12},
                                           PowerCase{300, 1, 2, 14}, PowerCase{300.5f, 1, 2, 16},
                                           PowerCase{301, 1, 2, 16}, PowerCase{301.5f, 3, 0, 3},
                                           PowerCase{360, 3, 1, 5}, PowerCase{401, 3, 2, 6},
                                           PowerCase{401.5f, 4, 0, 2}, PowerCase{485, 4, 1, 4},
                                           PowerCase{524.5f, 4, 2, 6}, PowerCase{525, 4, 2, 6},
                                           PowerCase{525.5f, 2, 0, 2}, PowerCase{663, 2, 2, 6},
                                           PowerCase{663.5f, 2, 2, 9}, PowerCase{782, 2, 2, 9},
                                           PowerCase{782.5f, kTentacleWeapon, 2, 6},
                                           PowerCase{799, kTentacleWeapon, 2, 6}));

// Both ends belong to the table: 0 and 1000 find a row, while half a step outside either gives a
// null pointer. Callers must be ready for that null.
TEST(PowerTableRangeTest, NothingOutsideTheTable)
{
    EXPECT_EQ(FindPowerRow(-0.5f), nullptr);
    EXPECT_NE(FindPowerRow(0.0f), nullptr);
    EXPECT_NE(FindPowerRow(1000.0f), nullptr);
    EXPECT_EQ(FindPowerRow(1000.5f), nullptr);
}

}  // namespace
