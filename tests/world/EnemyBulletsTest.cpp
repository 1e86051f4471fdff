/*
 * Puts enemy bullets of chosen kinds into the playfield's pool and checks what the effects update
 * does to them: leaving the screen, hitting the ship or its twin, hatching, spinning, steering,
 * fading and being shot down. The fixture parks the ship where its box is known, and the tests
 * place bullets relative to that box. A test spawns, runs one or more passes, then reads the pool
 * slot, the ship, the particles and the sound counts. Damage, hit boxes and spin are tables with
 * one row per case, so a new bullet kind needs its own rows there.
 */
#include "world/EnemyBullets.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

namespace {

class EnemyBulletsTest : public WorldFixture {
protected:
    EnemyBulletsTest()
    {
        Ship().shipX = 300.0f;
        Ship().shipY = 400.0f;  // box (310, 410)-(336, 460)
    }

    // The index is a slot of the pool, not a count of live bullets. Spawns into an empty pool fill
    // it from slot 0 upward, so slot numbers follow the order of the spawns, and a slot can still
    // be read after its bullet has died.
    EnemyBullet& Bullet(int i = 0) { return Field().enemyBullets[static_cast<std::size_t>(i)]; }
    void Pass() { Field().UpdateEffects(); }
};

TEST_F(EnemyBulletsTest, BulletLeavesOnlyPastTheScreensEdges)
{
    // The check comes after the move and the limit itself is still inside: -9 - 1 = -10 lives and
    // -9.5 - 1 = -10.5 dies. At the bottom 599 + 1 = 600 lives and 600.5 dies.
    Field().SpawnEnemyBullet(-9, 100, -1, 0, bulletRound);
    Field().SpawnEnemyBullet(-9.5f, 100, -1, 0, bulletRound);
    Field().SpawnEnemyBullet(100, 599, 0, 1, bulletRound);
    Field().SpawnEnemyBullet(100, 599.5f, 0, 1, bulletRound);
    Pass();
    EXPECT_EQ(Bullet(0).life, 1.0f) << "x -10 stays";
    EXPECT_EQ(Bullet(1).life, 0.0f) << "x -10.5 is gone";
    EXPECT_EQ(Bullet(2).life, 1.0f) << "y 600 stays";
    EXPECT_EQ(Bullet(3).life, 0.0f);
}

struct DamageCase {
    int32_t kind;
    float damage;
};

class BulletDamageTest : public EnemyBulletsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BulletDamageTest, HitCostsTheKindsDamageOnceWithSparks)
{
    // At rest at (320, 420), a round bullet's box is (321, 421)-(332, 432), well inside the
    // ship's, so the first pass must score the hit. The expected power counts down from the 20 the
    // ship starts with.
    Field().SpawnEnemyBullet(320, 420, 0, 0, GetParam().kind);
    EXPECT_EQ(Bullet().damage, GetParam().damage);
    Pass();
    EXPECT_FLOAT_EQ(Ship().power, 20.0f - GetParam().damage);
    EXPECT_EQ(Bullet().life, 0.0f);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleSpark, 6}, {particleEmber, 6}}));
    // The spent bullet still lies on the ship. Its zero life is what keeps a second pass from
    // charging again, so after a round bullet the power stays at 17.5 and does not fall to 15.
    Pass();
    EXPECT_FLOAT_EQ(Ship().power, 20.0f - GetParam().damage) << "no second hit";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletDamageTest,
                         ::testing::Values(DamageCase{bulletRound, 2.5f}, DamageCase{bulletSmall, 2.5f},
                                           DamageCase{bulletBlade, 2.5f}, DamageCase{bulletPlasma, 2.5f},
                                           DamageCase{bulletStar, 5.0f}, DamageCase{bulletMissile, 6.0f},
                                           DamageCase{bulletAimed, 2.5f}, DamageCase{bulletEgg, 2.5f},
                                           DamageCase{bulletSpore, 7.5f}, DamageCase{bulletBomb, 7.5f},
                                           DamageCase{bulletFireball, 15.0f}, DamageCase{bulletBossShot, 10.0f}));

// The box is given relative to the bullet's own position: left and top are offsets from its x and
// y, not screen coordinates.
struct BoxCase {
    int32_t kind;
    float left;
    float top;
    float width;
    float height;
};

// The ship's box is (310, 410)-(336, 460). Each bullet is placed so that one edge of its own box
// lies on an edge of the ship's (a hit: touching counts), or half a pixel beyond it (a miss).
class BulletBoxTest : public EnemyBulletsTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    // Each probe refills the power and empties the pool, so no earlier bullet or loss can affect
    // the answer. The costliest kind takes 15, which leaves 35 of the 50, so any hit shows as a
    // drop without emptying the gauge.
    bool HitsAt(float x, float y)
    {
        Ship().power = 50.0f;
        Field().enemyBullets = {};
        Field().SpawnEnemyBullet(x, y, 0, 0, GetParam().kind);
        Pass();
        return Ship().power < 50.0f;
    }
};

TEST_P(BulletBoxTest, HitBoxLiesWhereTheKindSays)
{
    const BoxCase& c = GetParam();
    // Each probe varies one axis while the other is sure to overlap. This puts the box's top at y
    // 430, between the ship's 410 and 460; the next line puts its left edge at x 320, between 310
    // and 336.
    const float level = 430.0f - c.top;  // box fully within the ship's height
    const float beside = 320.0f - c.left;
    // For a round bullet x is 310 - 1 - 11 = 298, so its box runs from 299 to 310 and just
    // touches. Half a pixel less ends it at 309.5, a miss. The other three sides work the same
    // way.
    EXPECT_TRUE(HitsAt(310.0f - c.left - c.width, level)) << "right edge on the ship's left";
    EXPECT_FALSE(HitsAt(309.5f - c.left - c.width, level));
    EXPECT_TRUE(HitsAt(336.0f - c.left, level)) << "left edge on the ship's right";
    EXPECT_FALSE(HitsAt(336.5f - c.left, level));
    EXPECT_TRUE(HitsAt(beside, 410.0f - c.top - c.height)) << "bottom edge on the ship's top";
    EXPECT_FALSE(HitsAt(beside, 409.5f - c.top - c.height));
    EXPECT_TRUE(HitsAt(beside, 460.0f - c.top)) << "top edge on the ship's bottom";
    EXPECT_FALSE(HitsAt(beside, 460.5f - c.top));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletBoxTest,
                         ::testing::Values(BoxCase{bulletRound, 1, 1, 11, 11}, BoxCase{bulletSmall, 1, 1, 6, 7},
                                           BoxCase{bulletBlade, 1, 1, 22, 22}, BoxCase{bulletPlasma, 1, 1, 15, 14},
                                           BoxCase{bulletStar, 1, 1, 14, 16}, BoxCase{bulletMissile, 1, 1, 9, 20},
                                           BoxCase{bulletAimed, 1, 1, 6, 7}, BoxCase{bulletEgg, 1, 1, 15, 24},
                                           BoxCase{bulletSpore, 1, 1, 13, 13}, BoxCase{bulletBomb, 1, 1, 15, 15},
                                           BoxCase{bulletFireball, 5, 5, 35, 37},
                                           BoxCase{bulletBossShot, 3, 3, 15, 18}));

// The star moves twice a frame, but only its first step comes before the hit test.
TEST_F(EnemyBulletsTest, StarIsTestedAfterItsFirstStepOnly)
{
    // The first step takes x to 294.5, and 294.5 + 1 + 14 = 309.5 falls half a pixel short of the
    // ship. The second step reaches 295.5, where the box would overlap, but it is not tested
    // there. The next pass tests at 296.5 and costs 5.
    Field().SpawnEnemyBullet(293.5f, 430.0f, 1.0f, 0.0f, bulletStar);  // box right edge 309.5 after one step
    Pass();
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_EQ(Bullet().x, 295.5f);
    Pass();
    EXPECT_FLOAT_EQ(Ship().power, 15.0f);
}

TEST_F(EnemyBulletsTest, SmokeRingsCloudsAndUnknownKindsNeverHit)
{
    // Kinds 15 and 0 stand for values without a case of their own. The ring and the cloud take
    // slots 0 and 1, so slot 2, checked below, holds kind 15.
    for (int32_t kind : {int32_t{bulletSmokeRing}, int32_t{bulletDimCloud}, 15, 0}) {
        Field().SpawnEnemyBullet(320, 420, 0, 0, kind);
    }
    Pass();
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_EQ(Bullet(2).life, 1.0f) << "an unknown kind just flies";
}

TEST_F(EnemyBulletsTest, FireballTouchingTheShipAlongAnEdgeHits)
{
    Field().SpawnEnemyBullet(336 - 5, 420, 0, 0, bulletFireball);  // box from x 336
    Pass();
    EXPECT_FLOAT_EQ(Ship().power, 5.0f);
}

TEST_F(EnemyBulletsTest, ShieldTakesTheHitWithoutPowerLoss)
{
    // With the shield up the same contact costs nothing and gives one burst of hit sparks.
    // Comparing the whole map also proves that the sparks and embers of a normal hit are absent.
    Ship().shieldTime = 0.5f;
    Field().SpawnEnemyBullet(320, 420, 0, 0, bulletPlasma);
    Pass();
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleHitSpark, 6}}));
}

TEST_F(EnemyBulletsTest, BulletOnBothShipsHitsOnlyTheShip)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    // The box runs from x 331 to 353, over the ship's right edge at 336. The ship takes the hit
    // and uses the bullet up, so the twin survives and the power drops once, from 20 to 17.5.
    Field().SpawnEnemyBullet(330, 420, 0, 0, bulletBlade);  // 22 wide: reaches the twin's box too
    Pass();
    EXPECT_EQ(Ship().twinShip, 1);
    EXPECT_FLOAT_EQ(Ship().power, 17.5f);
}

TEST_F(EnemyBulletsTest, BulletOnTheTwinLosesItButNoPower)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    // The box starts at x 361, clear of the ship's right edge at 336, so the twin alone can be
    // touched. Losing it also takes the ship count from 2 back to 1.
    Field().SpawnEnemyBullet(360, 420, 0, 0, bulletRound);
    Pass();
    EXPECT_EQ(Ship().twinShip, 0);
    EXPECT_EQ(Ship().shipCount, 1);
    EXPECT_EQ(Ship().power, 20.0f);
}

TEST_F(EnemyBulletsTest, EggHatchesOnTheFrameAfterItsTimerPasses50)
{
    Slot(0, 0).kind = 0;
    levelModel.levelData.layers[0].startTime = 100;
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletEgg);
    // Starting just short of 50 lets a single pass finish the egg, so the test need not run its
    // whole life.
    Bullet().timer = 49.95f;
    headless.renderer.ClearDraws();
    Pass();
    EXPECT_EQ(Bullet().life, 0.0f);
    EXPECT_EQ(Slot(0, 0).active, 1) << "an alien hatched in the first free slot";
    EXPECT_EQ(Slot(0, 0).x, 100.0f);
    EXPECT_EQ(LiveParticlesByKind().at(particleEggFleck), 6);
    EXPECT_FALSE(headless.renderer.Draws().empty()) << "drawn in the frame it hatches";
}

TEST_F(EnemyBulletsTest, EggWithNowhereToHatchIsGoneAllTheSame)
{
    LoadSounds();
    // Both layers are filled so that the search for a free slot fails. The aliens stand at x 0, so
    // slot (0, 0) still reading 0 at the end shows that nothing was written over it; a hatchling
    // would be at 100.
    for (int32_t layer = 0; layer < 2; ++layer) {
        for (int32_t slot = 0; slot < kAliensPerLayer; ++slot) {
            Slot(layer, slot) = LiveAlien(4, 0, 0);
        }
    }
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletEgg);
    Bullet().timer = 49.95f;
    Pass();
    EXPECT_EQ(Bullet().life, 0.0f);
    EXPECT_EQ(LiveParticlesByKind().at(particleEggFleck), 6);
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1);
    EXPECT_EQ(TimesPlayed(soundBank.birth), 0) << "nothing hatched";
    EXPECT_EQ(Slot(0, 0).x, 0.0f);
}

TEST_F(EnemyBulletsTest, SporeBurstsOnceItsTimerPasses150)
{
    LoadSounds();
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletSpore);
    // The timer gains 0.1 a pass: 149.85 becomes 149.95, still under the limit, then 150.05, which
    // bursts it. This pins both the step and the limit.
    Bullet().timer = 149.85f;
    Pass();
    EXPECT_EQ(Bullet().life, 1.0f) << "149.95 is not yet over";
    Pass();
    EXPECT_EQ(Bullet().life, 0.0f);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleEggFleck, 6}}));
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1);
    EXPECT_EQ(TimesPlayed(soundBank.birth), 0) << "a spore hatches nothing";
}

struct SpinCase {
    int32_t kind;
    float angle;  // before the frame
    float after;
};

// The spinning kinds turn by their own step after the hit test and wrap round at a full turn.
class BulletSpinTest : public EnemyBulletsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(BulletSpinTest, SpinningKindsTurnAndWrapRound)
{
    Field().SpawnEnemyBullet(100, 100, 0, 0, GetParam().kind);
    Bullet().angle = GetParam().angle;
    Pass();
    EXPECT_FLOAT_EQ(Bullet().angle, GetParam().after);
}

// The wrap is a reset, not a remainder, and its edge differs by kind. The blade adds 12 and goes
// to 0 on reaching 360 (348 + 12). The bomb adds 5 and may stand at 360; 356 + 5 = 361 becomes 0,
// not 1. The star subtracts 8 and is set to 360 at zero or below, so 0 gives 360, not 352.
INSTANTIATE_TEST_SUITE_P(Kinds, BulletSpinTest,
                         ::testing::Values(SpinCase{bulletBlade, 0, 12}, SpinCase{bulletBlade, 347, 359},
                                           SpinCase{bulletBlade, 348, 0}, SpinCase{bulletStar, 100, 92},
                                           SpinCase{bulletStar, 8, 360}, SpinCase{bulletStar, 0, 360},
                                           SpinCase{bulletBomb, 355, 360}, SpinCase{bulletBomb, 356, 0},
                                           SpinCase{bulletSmokeRing, 10, 17}, SpinCase{bulletRound, 33, 33}));

TEST_F(EnemyBulletsTest, MissileTrailsSmokeFromItsTail)
{
    Field().SpawnEnemyBullet(100, 100, 0, 3, bulletMissile);
    Pass();
    Pass();
    std::vector<SmokePuff> puffs;
    for (const SmokePuff& puff : Field().smokePuffs) {
        if (puff.life > 0.0f) {
            puffs.push_back(puff);
        }
    }
    ASSERT_EQ(puffs.size(), 2u) << "one a frame";
    // After two moves of 3 the missile is at y 106, so the second puff is expected about 6 to the
    // right of the missile's position and 4 below it. The tolerance of 3 leaves room for scatter.
    EXPECT_NEAR(puffs[1].x, 106.0f, 3.0f);
    EXPECT_NEAR(puffs[1].y, 110.0f, 3.0f) << "at the missile's place after its move";
}

TEST_F(EnemyBulletsTest, OnlyEggsAndSporesCanBeShotDown)
{
    for (int32_t kind : {int32_t{bulletRound}, int32_t{bulletBomb}, int32_t{bulletSpore}}) {
        // Both pools are emptied for each kind, so slot 0 of each holds this round's bullet and
        // needle. A needle that passed over a round bullet or a bomb is still live and would
        // otherwise meet the next one.
        Field().enemyBullets = {};
        Ship().smallShots = {};
        Field().SpawnEnemyBullet(100, 100, 0, 0, kind);
        SpawnShot(Ship().smallShots, ShotKind::needle, 105, 105, 0, 0);
        Pass();
        const bool shotDown = kind == bulletSpore;
        EXPECT_EQ(Bullet().life, shotDown ? 0.0f : 1.0f) << kind;
        EXPECT_EQ(Ship().smallShots[0].live, shotDown ? 0 : 1) << kind;
    }
}

TEST_F(EnemyBulletsTest, EggTouchedByTwoShotsTakesTheFirstInPoolOrder)
{
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletEgg);
    SpawnShot(Ship().smallShots, ShotKind::needle, 105, 105, 0, 0);
    SpawnShot(Ship().rayShots, ShotKind::ray, 105, 90, 0, 0);
    Pass();
    EXPECT_EQ(Bullet().life, 0.0f);
    // The needle was spawned first, yet the ray is the one used up: the ray pool is searched
    // before the small shots, whatever the order of firing. One shot is spent and one burst of
    // flecks appears.
    EXPECT_EQ(Ship().rayShots[0].live, 0);
    EXPECT_EQ(Ship().smallShots[0].live, 1);
    EXPECT_EQ(LiveParticlesByKind().at(particleEggFleck), 6);
}

TEST_F(EnemyBulletsTest, SporeDriftsTowardTheShipAndKeepsItsSpeedLevelWithIt)
{
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletSpore);
    Field().SpawnEnemyBullet(300, 100, 0.2f, 0, bulletSpore);
    for (int i = 0; i < 60; ++i) {
        // Placing it one step short makes it land on x 300, the ship's own x, after the move: 300
        // - 0.2 + 0.2. Without this reset it would drift past the ship and be steered back.
        Bullet(1).x = 300.0f - Bullet(1).vx;  // level with the ship once it has moved
        Pass();
    }
    EXPECT_FLOAT_EQ(Bullet(0).vx, 0.4f) << "drifts right to the ship, at most 0.4";
    EXPECT_FLOAT_EQ(Bullet(1).vx, 0.2f) << "level with the ship: unchanged";
    EXPECT_GE(Bullet(0).vy, 0.0f);
    EXPECT_LE(Bullet(0).vy, 0.2f);
}

TEST_F(EnemyBulletsTest, SmokeRingGrowsToTwentyTimesItsSizeThenGoes)
{
    Field().SpawnEnemyBullet(400, 300, 0, 0, bulletSmokeRing);
    int frames = 0;
    // The cap of 400 passes turns a ring that never dies into a failed count instead of an endless
    // loop.
    while (Bullet().life > 0.0f && frames < 400) {
        Pass();
        ++frames;
    }
    EXPECT_NEAR(frames, 191, 1);
}

TEST_F(EnemyBulletsTest, DimCloudFadesInTenFrames)
{
    Field().SpawnEnemyBullet(400, 300, 0, 0, bulletDimCloud);
    int frames = 0;
    while (Bullet().life > 0.0f && frames < 40) {
        Pass();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST_F(EnemyBulletsTest, BombFallsFasterUpToFour)
{
    // It starts upward at the limit's own speed, so vy must change by 8 in all. That has to happen
    // within 100 passes and before it falls out, or the slot keeps a smaller vy. At x 400 it also
    // misses the ship.
    Field().SpawnEnemyBullet(400, 100, 0, -4, bulletBomb);
    for (int i = 0; i < 100 && Bullet().life > 0.0f; ++i) {
        Pass();
    }
    EXPECT_FLOAT_EQ(Bullet().vy, 4.0f);
}

TEST_F(EnemyBulletsTest, FullPoolDropsTheSpawn)
{
    // Each bullet's x is its spawn number. Slot 299 still holding 299 shows that the 301st spawn
    // was dropped and overwrote nothing.
    for (int i = 0; i < 301; ++i) {
        Field().SpawnEnemyBullet(static_cast<float>(i), 10, 0, 0, bulletRound);
    }
    EXPECT_EQ(LiveBullets(), 300);
    EXPECT_EQ(Bullet(299).x, 299.0f);
}

TEST_F(EnemyBulletsTest, OnlyEggsCastShadows)
{
    Field().SpawnEnemyBullet(200, 100, 0, 0, bulletEgg);
    Field().SpawnEnemyBullet(200, 100, 0, 0, bulletSpore);
    headless.renderer.ClearDraws();
    Field().DrawBulletShadows();
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    EXPECT_EQ(headless.renderer.Draws()[0].color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
}

}  // namespace
