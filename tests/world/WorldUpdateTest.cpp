/*
 * Checks the step that advances the whole world: the level clock, fire rate and laser hum in
 * UpdateWorld, the conditions under which IsLevelComplete ends a level, and how spawning, target
 * search and the smart bomb pick their aliens. Tests write aliens straight into layer slots, set
 * session and world fields by hand, call the function and read the same state back. The
 * quiet-frame count lives in the world between calls to IsLevelComplete, so the number and order
 * of those calls matter.
 */
#include "world/WorldUpdate.h"

#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "session/SpriteCatalogue.h"
#include "world/WorldCounters.h"

namespace {

class WorldUpdateTest : public WorldFixture {};

TEST_F(WorldUpdateTest, LevelClockWaitsForTheTitleAndStopsAtMinusOne)
{
    levelModel.levelClock = 10.0f;
    // The argument gates the clock: at 101 it holds, at 100 it loses 1 a call. From -0.5 a full
    // step would give -1.5, but the clock is held at -1 and stays there.
    UpdateWorld(101);
    EXPECT_EQ(levelModel.levelClock, 10.0f);
    UpdateWorld(100);
    EXPECT_EQ(levelModel.levelClock, 9.0f);
    levelModel.levelClock = -0.5f;
    UpdateWorld(-800);
    EXPECT_EQ(levelModel.levelClock, -1.0f);
    UpdateWorld(-800);
    EXPECT_EQ(levelModel.levelClock, -1.0f);
}

struct FireRateCase {
    int32_t rarity;
    float brightness;
    int32_t expected;
};

class EffectiveFireRateTest : public WorldFixture, public ::testing::WithParamInterface<FireRateCase> {};

TEST_P(EffectiveFireRateTest, DimmedScreenTriplesTheFireButNeverBeyondOneIn100)
{
    session.enemyFireRate = GetParam().rarity;
    Ship().brightness = GetParam().brightness;
    UpdateWorld(800);
    EXPECT_EQ(session.effectiveFireRate, GetParam().expected);
}

// A rate is "one in N", so a smaller number means more fire. With the screen dimmed N is divided
// by 3: 600 becomes 200, while 250 would become 83 and is raised to the floor of 100. The floor
// also catches 50 and the negative -150 at full brightness.
INSTANTIATE_TEST_SUITE_P(Cases, EffectiveFireRateTest,
                         ::testing::Values(FireRateCase{250, 0.9f, 100}, FireRateCase{600, 0.5f, 200},
                                           FireRateCase{50, 1.0f, 100}, FireRateCase{600, 1.0f, 600},
                                           FireRateCase{-150, 1.0f, 100}));

TEST_F(WorldUpdateTest, LevelWithoutLayersOnlyRunsTheEffects)
{
    UseLayers(0);
    // An arbitrary mark: it must still be 7 afterwards, as a level without layers leaves the diver
    // count alone.
    session.diversNow = 7;
    Field().SpawnParticle(10, 10, particleEmber);
    UpdateWorld(800);
    EXPECT_EQ(session.diversNow, 7);
    EXPECT_EQ(Field().particles[0].life, 1.0f) << "particles move in the overlay pass, which did not run";
    EXPECT_EQ(session.levelNumber, 1) << "such a level never ends by itself";
}

TEST_F(WorldUpdateTest, EveryFrameTheLaserHumIsSilencedUnlessAnAlienRaisesIt)
{
    LoadSounds();
    // Both the sound and the stored volume start loud, and no alien in the empty layers raises
    // them, so one update has to bring both to silence.
    soundBank.razorlaser->SetVolume(50);
    world.laserHumVolume = 50.0f;
    UpdateWorld(800);
    EXPECT_EQ(world.laserHumVolume, 0.0f);
    EXPECT_TRUE(IsSilent(soundBank.razorlaser));
}

class LevelCompleteTest : public WorldFixture {
protected:
    LevelCompleteTest()
    {
        // With the clock at -1 both layers, starting at 0, have begun, so no layer still to come
        // keeps the level open in the tests that leave this as it is.
        levelModel.levelData.layers[0].startTime = 0;
        levelModel.levelData.layers[1].startTime = 0;
        levelModel.levelClock = -1.0f;
    }
};

TEST_F(LevelCompleteTest, NoAliveAlienLeftEndsTheLevel)
{
    session.livingAliens = 0;
    EXPECT_TRUE(IsLevelComplete());
}

TEST_F(LevelCompleteTest, HeavyAlienKeepsTheLevelOpenEvenUncounted)
{
    // These kinds are looked for in the slots themselves, so a living count of 0 does not end the
    // level. The quiet count stays at 33, neither advanced nor reset, while one of them is there.
    for (int32_t kind : {8, 9, 22}) {
        Slot(1, 20) = LiveAlien(kind, 100, 100);
        world.quietFrames = 33;
        session.livingAliens = 0;
        EXPECT_FALSE(IsLevelComplete()) << kind;
        EXPECT_EQ(world.quietFrames, 33);
    }
    Slot(1, 20).active = 0;
    EXPECT_TRUE(IsLevelComplete());
}

TEST_F(LevelCompleteTest, FewLingeringAliensEndTheLevelAfter700Tests)
{
    session.livingAliens = 3;
    // Each call counts as one quiet test while fewer than five aliens live. The first 700 answer
    // no and the 701st ends the level.
    for (int test = 1; test <= 700; ++test) {
        ASSERT_FALSE(IsLevelComplete()) << test;
    }
    EXPECT_TRUE(IsLevelComplete());
}

TEST_F(LevelCompleteTest, FiveAliensResetTheQuietCount)
{
    world.quietFrames = 600;
    session.livingAliens = 5;
    EXPECT_FALSE(IsLevelComplete());
    EXPECT_EQ(world.quietFrames, 0);
}

TEST_F(LevelCompleteTest, LayerStillToComeKeepsTheLevelOpenAndResetsTheQuietCount)
{
    levelModel.levelData.layers[1].startTime = 100;
    // The clock counts down, so at 300 the start times 0 and 100 both still lie ahead. That
    // outweighs the living count of 0.
    levelModel.levelClock = 300.0f;
    world.quietFrames = 600;
    session.livingAliens = 0;
    EXPECT_FALSE(IsLevelComplete());
    EXPECT_EQ(world.quietFrames, 0);
}

TEST_F(LevelCompleteTest, NAndLTogetherEndTheLevelAtOnce)
{
    session.livingAliens = 30;
    Press(KKey::N);
    Press(KKey::L);
    // The test cannot let go of a key while IsLevelComplete is running, so the frame hook releases
    // N from inside the call. It is emptied afterwards because it refers to this test. Thirty
    // living aliens would otherwise keep the level open.
    headless.window.SetFrameHook([&] { Press(KKey::N, false); });
    EXPECT_TRUE(IsLevelComplete());
    headless.window.SetFrameHook({});
}

TEST_F(LevelCompleteTest, CompleteLevelStartsTheNextOneFromInsideTheUpdate)
{
    // The level file and the route must exist before the update, since the update itself loads the
    // next level. The new number and the title made from "Next" show that it did.
    WriteLevel("data\\levels\\next.lev", OneLayerLevel({AuthoredAlien(4, 400, 100)},
                                                        StraightSegment(400, -50, 400, 300), 560, "Next"));
    WriteRoute(2, "L1=data\\levels\\next.lev\nL2=data\\levels\\next.lev");
    session.currentRoute = 2;
    UpdateWorld(-800);
    EXPECT_EQ(session.levelNumber, 2);
    EXPECT_STREQ(session.levelTitle.data(), "Level 2 - Next");
}

class SpawnTest : public WorldFixture {
protected:
    SpawnTest()
    {
        for (int32_t kind = 2; kind <= 22; ++kind) {
            // Gives each kind its own life, so hit points reveal the kind: a visitor of kind 5
            // gets 10 + 5 = 15.
            spriteCatalogue.alienLife[static_cast<std::size_t>(kind)] = 10 + kind;
        }
    }
};

TEST_F(SpawnTest, VisitorTakesTheFirstFreeSlotAcrossTheLayersAndFliesInFromAbove)
{
    // With the first slot of both layers taken, the next free one in layer order is slot 1 of
    // layer 0.
    Slot(0, 0) = LiveAlien(4, 0, 0);
    Slot(1, 0) = LiveAlien(4, 0, 0);
    SpawnRandomVisitor();
    const Alien& visitor = Slot(0, 1);
    EXPECT_EQ(visitor.active, 1);
    EXPECT_EQ(visitor.kind, 5);
    EXPECT_EQ(visitor.frame, 13);
    EXPECT_EQ(visitor.x, 400.0f);
    EXPECT_EQ(visitor.y, -50.0f);
    EXPECT_EQ(visitor.freeFlight, 1);
    // A position far beyond the end of a path goes with free flight. Target and dive delay are
    // drawn at random, so the checks below give their ranges, the upper bounds excluded.
    EXPECT_EQ(visitor.pathPos, 99999.0f);
    EXPECT_EQ(visitor.state, 0);
    EXPECT_EQ(visitor.hitPoints, 15.0f);
    EXPECT_EQ(visitor.width, 40.0f) << "sized by its picture";
    EXPECT_GE(visitor.targetX, 45.0f);
    EXPECT_LT(visitor.targetX, 765.0f);
    EXPECT_GE(visitor.diveDelay, 30);
    EXPECT_LT(visitor.diveDelay, 50);
}

TEST_F(SpawnTest, HatchlingNeedsAFreeSlotInABegunLayer)
{
    LoadSounds();
    levelModel.levelData.layers[0].startTime = 0;
    levelModel.levelData.layers[1].startTime = -50;  // not begun
    // Layer 0 started at 0 and has begun at clock -10; layer 1 waits for -50, so its empty slots
    // may not be used.
    levelModel.levelClock = -10.0f;
    for (int32_t j = 0; j < kAliensPerLayer; ++j) {
        Slot(0, j) = LiveAlien(4, 0, 0);
    }
    Slot(0, 5).active = 0;
    Slot(0, 5).kind = 8;  // a dead turret's slot is never reused
    // The call returns true here although nothing hatches, so the slots and the birth sound have
    // to tell the two outcomes apart.
    EXPECT_TRUE(SpawnHatchling(100, 200));
    EXPECT_EQ(Slot(0, 5).active, 0);
    EXPECT_EQ(Slot(1, 0).active, 0);
    EXPECT_EQ(TimesPlayed(soundBank.birth), 0);
    Slot(0, 6).active = 0;
    EXPECT_TRUE(SpawnHatchling(100, 200));
    EXPECT_EQ(Slot(0, 6).active, 1);
    EXPECT_EQ(Slot(0, 6).x, 100.0f);
    EXPECT_EQ(Slot(0, 6).y, 200.0f);
    EXPECT_EQ(TimesPlayed(soundBank.birth), 1);
}

std::set<int32_t> HatchedKinds(int32_t level, int32_t scene)
{
    session.levelNumber = level;
    session.backgroundScene = scene;
    std::set<int32_t> kinds;
    for (int i = 0; i < 300; ++i) {
        // The slot is emptied before each hatching so that the first slot is free again and can be
        // read back. 300 tries give each possible kind ample chance to turn up in the set.
        levelModel.levelData.layers[0].aliens[0] = Alien{};
        SpawnHatchling(0, 0);
        kinds.insert(levelModel.levelData.layers[0].aliens[0].kind);
    }
    return kinds;
}

TEST_F(SpawnTest, LaterLevelsHatchMoreKinds)
{
    // Levels 11 and 12 lie on either side of the step that adds kind 17. Scene 2 offers kind 3 in
    // its place, and by level 23 both are in.
    EXPECT_EQ(HatchedKinds(11, 0), (std::set<int32_t>{4, 14, 15, 11, 13}));
    EXPECT_EQ(HatchedKinds(12, 0), (std::set<int32_t>{4, 14, 15, 11, 13, 17}));
    EXPECT_EQ(HatchedKinds(12, 2), (std::set<int32_t>{4, 14, 15, 11, 13, 3})) << "the lava scene";
    EXPECT_EQ(HatchedKinds(23, 0), (std::set<int32_t>{4, 14, 15, 11, 13, 17, 3}));
}

TEST_F(WorldUpdateTest, TargetSearchTakesTheRightEdgeOnlyInItsFirstPass)
{
    // At x 800 the alien is accepted while its skipTarget is clear. Once that is set, just the
    // second pass could take it, and that one wants the alien on screen.
    Slot(0, 3) = LiveAlien(4, 800, 100);
    EXPECT_EQ(FindTargetAlien(), &Slot(0, 3));
    Slot(0, 3).skipTarget = 1;
    EXPECT_EQ(FindTargetAlien(), nullptr);
    Slot(1, 0) = LiveAlien(4, 500, 100);
    Slot(1, 0).skipTarget = 1;
    EXPECT_EQ(FindTargetAlien(), &Slot(1, 0)) << "taken, but on screen: the second pass";
    Slot(1, 0).pathPos = 0.0f;
    EXPECT_EQ(FindTargetAlien(), nullptr) << "not yet entering";
}

TEST_F(WorldUpdateTest, SmartBombSparesLayerAliensStillQueuedButNotCarriedOnes)
{
    // The bomb takes 20 hit points: 30 leaves 10, and 15 kills and pays 10. An alien at 0.5 is
    // still queued and is passed over in a layer, but the carry layer is hit whatever the path
    // position.
    Slot(0, 0) = LiveAlien(4, 100, 100, 30.0f);
    Slot(0, 0).pathPos = 0.5f;
    Slot(0, 1) = LiveAlien(4, 100, 100, 30.0f);
    Slot(0, 2) = LiveAlien(4, 100, 100, 15.0f);
    levelModel.carryLayer.aliens[0] = LiveAlien(4, 100, 100, 30.0f);
    levelModel.carryLayer.aliens[0].pathPos = 0.5f;
    SmartBombDamage();
    EXPECT_EQ(Slot(0, 0).hitPoints, 30.0f);
    EXPECT_EQ(Slot(0, 1).hitPoints, 10.0f);
    EXPECT_EQ(Slot(0, 2).active, 0);
    EXPECT_EQ(Ship().score, 10);
    EXPECT_EQ(levelModel.carryLayer.aliens[0].hitPoints, 10.0f);
}

}  // namespace
