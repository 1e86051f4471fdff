/*
 * Checks the odds of each bonus kind twice over. The first test counts the slots of the table
 * itself, and the second drops many bonuses through the playfield and compares the shares that
 * come out with those slot counts.
 */
#include "player/Bonuses.h"

#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "session/GameRandom.h"
#include "world/Playfield.h"

namespace {

TEST(BonusTableTest, TableHoldsEachKindInItsShare)
{
    // Fills the table with a kind it must not contain, so a slot that the fill leaves unwritten
    // shows up as an extra entry in the counts.
    bonusDropTable.fill(9);
    FillBonusDropTable();
    std::map<int32_t, int> counts;
    for (int32_t kind : bonusDropTable) {
        ++counts[kind];
    }
    const std::map<int32_t, int> expected = {{bonusShield, 5},   {bonusSpeedUp, 5},   {bonusPowerUp, 5},
                                             {bonusPoints, 19},  {bonusMaxPower, 1},  {bonusSmartBomb, 5},
                                             {bonusAutoFire, 5}, {bonusElectro, 5}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(bonusDropTable[49], bonusMaxPower);
    EXPECT_EQ(bonusDropTable[30], bonusPoints);
}

class BonusDropTest : public GameFixture {};

TEST_F(BonusDropTest, DropsComeOutInTheSharesOfTheTableAndNeverAsKinds8Or9)
{
    CreateSessionObjects();
    // A fixed seed makes the drops repeat from run to run, so the tolerances below cannot fail by
    // chance.
    SeedRandom(2024);
    Alien alien = AuthoredAlien(5, 0, 0);
    alien.x = 123.0f;
    alien.y = 45.0f;
    std::map<int32_t, int> counts;
    constexpr int kDrops = 20000;
    for (int i = 0; i < kDrops; ++i) {
        Field().DropBonus(alien);
        BonusItem& item = Field().bonusItems[0];
        ASSERT_EQ(item.alive, 1.0f);
        ASSERT_EQ(item.x, 123.0f);
        ASSERT_EQ(item.y, 45.0f);
        ++counts[item.kind];
        // Frees slot 0 so the next drop lands there again, since only that slot is read.
        item.alive = 0.0f;
    }
    EXPECT_EQ(counts.count(8), 0u);
    EXPECT_EQ(counts.count(9), 0u);
    // The table has 50 slots: 19 / 50 is 0.38, 1 / 50 is 0.02 and 5 / 50 is 0.10.
    EXPECT_NEAR(counts[bonusPoints] / double(kDrops), 0.38, 0.015);
    EXPECT_NEAR(counts[bonusMaxPower] / double(kDrops), 0.02, 0.005);
    for (int32_t kind : {bonusShield, bonusSpeedUp, bonusPowerUp, bonusSmartBomb, bonusAutoFire, bonusElectro}) {
        EXPECT_NEAR(counts[kind] / double(kDrops), 0.10, 0.01) << kind;
    }
}

}  // namespace
