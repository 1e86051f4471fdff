/*
 * Sets up the boss, kind 22, by hand in slot (0, 0) and drives it through its fight, mainly by
 * calling UpdateSpecialBehaviour once per frame. Its actionTimer is not a clock but the number of
 * the phase, which runs down from 1000 to 300 as hit points, wall bounces and positions push it
 * on. Single tests start in the phase they need with chosen position and speed. The last test runs
 * the full world update and checks the order of the phases, the kill and the end of the level.
 * Shot and bounce counters live in the world object rather than in the boss, so some tests set
 * them too.
 */
#include "world/FinalBoss.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "session/SpriteCatalogue.h"
#include "world/HeavyAliens.h"
#include "world/WorldCounters.h"
#include "world/WorldUpdate.h"

namespace {

class FinalBossTest : public WorldFixture {
protected:
    FinalBossTest()
    {
        // Recording is off because some tests run thousands of frames. Those that look at draws
        // turn it on themselves.
        headless.renderer.SetRecording(false);
        // The picture must exist before the catalogue is loaded. Its size of 120 is what the
        // ghost's escort is later expected to have as its width.
        WritePicture("data\\sprites\\alien15.tga", 120, 120);
        LoadSpriteCatalogue();
        Ship().shipX = 400.0f;
        Ship().shipY = 480.0f;
        // Both layers on a path and begun, so whatever lands in them takes part.
        for (int32_t layer : {0, 1}) {
            LevelLayer& l = levelModel.levelData.layers[static_cast<std::size_t>(layer)];
            l.segmentCount = 1;
            l.segments[0] = StraightSegment(400, -60, 400, 140);
            levelModel.levelData.BuildPath(layer);
        }
    }

    // The boss as the level preparation leaves it, at (x, y).
    Alien& Boss(float x = 300.0f, float y = -300.0f, int32_t phase = 1000)
    {
        // The whole slot is overwritten, so a call inside a loop gives a fresh boss, and an alien
        // placed there earlier is lost.
        Alien& boss = Slot(0, 0);
        boss = LiveAlien(22, x, y, 2000.0f);
        boss.width = 203.0f;
        boss.height = 200.0f;
        boss.hitInsetLeft = boss.hitInsetRight = boss.hitInsetTop = boss.hitInsetBottom = 47.0f;
        boss.freeFlight = 1;
        boss.pathPos = 99999.0f;
        boss.state = 3;
        boss.actionTimer = phase;
        boss.heading = 180.0f;
        boss.vy = 0.5f;
        boss.frame = boss.firstFrame = boss.lastFrame = 33;
        return boss;
    }

    int AliensOfKind(int32_t kind)
    {
        int count = 0;
        for (int32_t layer : {0, 1}) {
            for (int32_t slot = 0; slot < kAliensPerLayer; ++slot) {
                count += Slot(layer, slot).active != 0 && Slot(layer, slot).kind == kind ? 1 : 0;
            }
        }
        return count;
    }

    int BulletsOfKind(int32_t kind) const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->enemyBullets, [kind](const EnemyBullet& b) {
            return b.life > 0.0f && b.kind == kind;
        }));
    }

    // The lines are recognised by their colour alone, so a change of the curtain's green or blue
    // has to be repeated here.
    int CurtainLines() const
    {
        return static_cast<int>(std::ranges::count_if(headless.renderer.Draws(), [](const auto& draw) {
            return draw.kind == platform::headless::DrawRecord::Kind::Line && draw.color.g == 0.9f &&
                   draw.color.b == 0.5f;
        }));
    }
};

TEST_F(FinalBossTest, ItSinksIntoViewUntouchableWhileTheScreenTurnsRed)
{
    LoadSounds();
    Alien& boss = Boss();
    int frames = 0;
    while (boss.y < 20.0f) {
        // Damage is taken off before each update, and the update must put it back. The sinking
        // covers 320 pixels, from -300 to 20, at 0.5 a frame, which gives the 640 frames.
        boss.hitPoints -= 100.0f;
        UpdateSpecialBehaviour(boss);
        ++frames;
        ASSERT_EQ(boss.hitPoints, 2000.0f);
    }
    EXPECT_EQ(frames, 640);
    EXPECT_EQ(boss.y, 20.0f);
    EXPECT_EQ(boss.vx, 4.0f);
    EXPECT_EQ(boss.vy, 0.0f);
    EXPECT_EQ(TimesPlayed(soundBank.elephant), 1);
    EXPECT_EQ(Ship().brightnessStep, 0.02f);
    boss.hitPoints -= 100.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.hitPoints, 1900.0f) << "once at the top it can be hurt";
    EXPECT_EQ(boss.x, 304.0f);
}

TEST_F(FinalBossTest, WhileItTrumpetsTheRedTintDeepensThenFades)
{
    LoadSounds();
    Alien& boss = Boss();
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(Ship().brightnessStep, -0.01f);
    // The tint is set by hand to the depth at which it turns round, so the second call already
    // asks for the fade instead of deepening it over many frames.
    Ship().brightness = 0.5f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(Ship().brightnessStep, 0.02f);
}

TEST_F(FinalBossTest, TheSweepFiresBurstsOfThreeThenPauses)
{
    Alien& boss = Boss(100.0f, 20.0f);
    boss.vx = 4.0f;
    boss.vy = 0.0f;
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        // Only the boss is updated here, so fired bullets stay in the pool and a higher count
        // marks a frame with a shot. The shots come 7 frames apart in threes and the pattern
        // repeats after 38: 7 and 45, 14 and 52, 21 and 59.
        const int before = BulletsOfKind(bulletBossShot);
        UpdateSpecialBehaviour(boss);
        if (BulletsOfKind(bulletBossShot) > before) {
            shotFrames.push_back(frame);
        }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{7, 14, 21, 45, 52, 59}));
    EXPECT_EQ(boss.x, 340.0f);
}

TEST_F(FinalBossTest, AtTheLeftEdgeItDropsInAboutHalfTheCasesAndAtTheRightEdgeAlways)
{
    int drops = 0;
    int turns = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // One seed per trial makes the choice vary yet repeat from run to run. Five steps of 4
        // bring the boss from 40 to the edge at 20, where it chooses.
        SeedRandom(seed);
        Alien& boss = Boss(40.0f, 20.0f);
        boss.vx = -4.0f;
        boss.vy = 0.0f;
        for (int i = 0; i < 5; ++i) {
            UpdateSpecialBehaviour(boss);
        }
        // A turn moves it right again in the same frame.
        drops += boss.vy == 10.0f && boss.vx == 0.0f && boss.x == 20.0f ? 1 : 0;
        turns += boss.vy == 0.0f && boss.vx == 4.0f && boss.x == 24.0f ? 1 : 0;
    }
    // The two outcomes must account for every trial, so a boss left in any other state fails here.
    // The lower bounds of 70 are loose on purpose: they show that both happen often, not an exact
    // half.
    EXPECT_EQ(drops + turns, 200);
    EXPECT_GT(drops, 70);
    EXPECT_GT(turns, 70);

    // The same five steps reach 580 on the right, where there is no choice: each of the 20 seeds
    // must give a drop.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        Alien& boss = Boss(560.0f, 20.0f);
        boss.vx = 4.0f;
        boss.vy = 0.0f;
        for (int i = 0; i < 5; ++i) {
            UpdateSpecialBehaviour(boss);
        }
        EXPECT_EQ(boss.vy, 10.0f);
        EXPECT_EQ(boss.x, 580.0f);
    }
}

TEST_F(FinalBossTest, ADropRamsTheBottomShakesTheScreenAndClimbsBack)
{
    LoadSounds();
    Alien& boss = Boss(580.0f, 20.0f);
    boss.vx = 0.0f;
    boss.vy = 10.0f;
    int frames = 0;
    // From 20 to 400 at 10 a frame is 38 frames. The speed changes sign in the frame that reaches
    // the bottom, which ends the loop.
    while (boss.vy > 0.0f) {
        UpdateSpecialBehaviour(boss);
        ++frames;
        EXPECT_EQ(boss.lastFrame, 34) << "it opens up as it drops";
    }
    EXPECT_EQ(frames, 38);
    EXPECT_EQ(boss.y, 400.0f);
    EXPECT_EQ(session.shakeTimer, 80.0f);
    EXPECT_EQ(TimesPlayed(soundBank.elephant), 1);
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.y, 390.0f);
    while (boss.vy < 0.0f) {
        UpdateSpecialBehaviour(boss);
    }
    EXPECT_EQ(boss.y, 20.0f);
    EXPECT_EQ(boss.vx, -4.0f) << "right of the middle it turns left";
    EXPECT_EQ(boss.frame, 33);
    EXPECT_EQ(boss.lastFrame, 33);
}

TEST_F(FinalBossTest, HurtWhileMovingRightItHangsThenRisesWithItsCurtainsThenFallsOffTheBottom)
{
    headless.renderer.SetRecording(true);
    LoadSounds();
    Alien& boss = Boss(300.0f, 20.0f);
    boss.vx = 4.0f;
    boss.vy = 0.0f;
    // At 1650 the boss leaves phase 1000, but when it later falls off the bottom it is still too
    // healthy for phase 800. The value has to stay between those two limits.
    boss.hitPoints = 1650.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 900);
    EXPECT_EQ(boss.vy, 0.0f);
    // The counter times the hang, so it is cleared to make the 120 updates count from a known
    // start.
    world.bossShotCounter = 0;
    int hanging = 0;
    while (boss.vy == 0.0f) {
        // Clearing before each update leaves the draws of the last one alone, so the four lines
        // counted after the loop belong to the frame in which the hang ends.
        headless.renderer.ClearDraws();
        UpdateSpecialBehaviour(boss);
        ++hanging;
        ASSERT_EQ(boss.y, 20.0f);
    }
    EXPECT_EQ(hanging, 120);
    EXPECT_EQ(CurtainLines(), 4);
    EXPECT_TRUE(IsSoundPlaying(soundBank.laserelph));
    int rising = 0;
    while (boss.vy < 0.0f) {
        UpdateSpecialBehaviour(boss);
        ++rising;
    }
    EXPECT_EQ(rising, 381);
    // The rise is steady at 0.2 a frame and ends about 76 pixels higher, near y -56. The tolerance
    // covers rounding over 381 additions.
    EXPECT_NEAR(boss.y, 20.0f - 0.2f * 381.0f, 0.05f);
    int falling = 0;
    while (boss.state == 3) {
        headless.renderer.ClearDraws();
        UpdateSpecialBehaviour(boss);
        ++falling;
        // Stops a boss that never leaves state 3 from hanging the test.
        ASSERT_LT(falling, 200);
        if (boss.state == 3) {
            EXPECT_EQ(CurtainLines(), 4) << "the curtains stay on as it falls";
        }
    }
    EXPECT_EQ(boss.actionTimer, 900) << "not hurt enough to ricochet";
    EXPECT_EQ(boss.y, -200.0f);
    EXPECT_EQ(boss.prevY, -200.0f);
    EXPECT_EQ(boss.heading, 300.0f);
    EXPECT_GE(boss.x, 210.0f);
    EXPECT_LT(boss.x, 590.0f);
    EXPECT_LT(boss.targetY, 100.0f);
    EXPECT_LT(boss.targetX, 800.0f - 203.0f);
    EXPECT_EQ(boss.vy, 0.0f);
}

TEST_F(FinalBossTest, HurtWhileMovingLeftItStartsFallingAtOnce)
{
    Alien& boss = Boss(300.0f, 20.0f);
    boss.vx = -4.0f;
    boss.vy = 0.0f;
    boss.hitPoints = 1650.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 900);
    EXPECT_FLOAT_EQ(boss.vy, 0.1f);
    const float y = boss.y;
    UpdateSpecialBehaviour(boss);
    EXPECT_GT(boss.y, y);
    // The counter already stands far past the 120 updates of the hang, which is how this start
    // skips it and goes straight to falling.
    EXPECT_EQ(world.bossShotCounter, 451);
}

TEST_F(FinalBossTest, FallingOffTheBottomHurtEnoughItRicochetsNext)
{
    // One step of 8 takes it from 595 to 603, off the bottom. At 1350 hit points that leads to
    // phase 800, while the 1650 of the earlier test stayed in 900.
    Alien& boss = Boss(300.0f, 595.0f, 900);
    boss.vy = 8.0f;
    boss.hitPoints = 1350.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 800);
    EXPECT_EQ(boss.vx, 4.0f);
    EXPECT_EQ(boss.state, 0);
}

struct CurtainCase {
    float shipX;
    bool twin;
    float powerLoss;
    bool twinLost;
};

class CurtainTest : public FinalBossTest, public ::testing::WithParamInterface<CurtainCase> {};

// With the boss at x 300 the curtains are x 348..356 and 447..455.
TEST_P(CurtainTest, TheCurtainsBurnWhatTheyTouchAndSpareTheGapBetweenThem)
{
    const CurtainCase& c = GetParam();
    Ship().shipX = c.shipX;
    Ship().power = 40.0f;
    Ship().twinShip = c.twin ? 1 : 0;
    Ship().shipCount = c.twin ? 2 : 1;
    Alien& boss = Boss(300.0f, 100.0f, 900);
    // The lasers are called directly and once, so a power loss of 0.1 is the cost of a single
    // frame in a curtain.
    Field().FireTrunkLasers(boss);
    EXPECT_FLOAT_EQ(Ship().power, 40.0f - c.powerLoss);
    EXPECT_EQ(Ship().twinShip != 0, c.twin && !c.twinLost);
}

// The ship's box runs from shipX + 10 to shipX + 36 and touching counts. At 346 it starts on 356,
// the left curtain's edge, and burns; at 347 it starts on 357 and is spared. At 410 it ends on
// 446, short of the right curtain, and at 411 it touches 447. With a twin, 380 leaves the ship in
// the gap while the twin burns, and 260 keeps both clear.
INSTANTIATE_TEST_SUITE_P(Ship, CurtainTest,
                         ::testing::Values(CurtainCase{380.0f, false, 0.0f, false},
                                           CurtainCase{347.0f, false, 0.0f, false},
                                           CurtainCase{410.0f, false, 0.0f, false},
                                           CurtainCase{346.0f, false, 0.1f, false},
                                           CurtainCase{411.0f, false, 0.1f, false},
                                           CurtainCase{330.0f, false, 0.1f, false},
                                           CurtainCase{380.0f, true, 0.0f, true},
                                           CurtainCase{300.0f, true, 0.0f, true},
                                           CurtainCase{260.0f, true, 0.0f, false}));

TEST_F(FinalBossTest, TheFifthBounceOfTheRicochetTurnsItIntoAGhostWithOneEscort)
{
    LoadSounds();
    // Steps of 4 give 594, 598 and 602, and the third is past the wall. The x values stay 2 off a
    // multiple of 4, so the left bounce comes at -2.
    Alien& boss = Boss(590.0f, 100.0f, 800);
    boss.vx = 4.0f;
    std::vector<float> bounceXs;
    float bounces = 0.0f;
    int frames = 0;
    while (boss.actionTimer == 800) {
        UpdateSpecialBehaviour(boss);
        ASSERT_EQ(boss.y, 100.0f) << "no vertical movement";
        if (world.bossBounceCount != bounces) {
            bounces = world.bossBounceCount;
            bounceXs.push_back(boss.x);
            EXPECT_EQ(session.shakeTimer, 80.0f);
            // Cleared after each bounce, so the next one has to start the shaking again and cannot
            // pass on an old value.
            session.shakeTimer = 0.0f;
        }
        ASSERT_LT(++frames, 1000);
    }
    EXPECT_EQ(bounceXs, (std::vector<float>{602.0f, -2.0f, 602.0f, -2.0f, 602.0f}));
    EXPECT_EQ(boss.actionTimer, 700);
    EXPECT_EQ(boss.pulse, 0.05f);
    EXPECT_EQ(boss.state, 0);
    EXPECT_EQ(boss.firstFrame, 35);
    EXPECT_EQ(boss.lastFrame, 36);
    EXPECT_EQ(Ship().brightnessStep, -0.01f);
    EXPECT_EQ(TimesPlayed(soundBank.elephantevil), 1);
    EXPECT_EQ(LiveParticlesByKind().at(particleTeleportFlash), 1);
    // What the muzzle throws is chosen at random among three kinds, so the test asks only that
    // some of them were fired.
    EXPECT_GT(BulletsOfKind(bulletBossShot) + BulletsOfKind(bulletSpore) + BulletsOfKind(bulletEgg), 0);
    ASSERT_EQ(AliensOfKind(8), 1);
    // With the boss alone in layer 0, the escort is still found in the first slot of layer 1.
    const Alien& escort = Slot(1, 0);
    EXPECT_EQ(escort.kind, 8);
    EXPECT_EQ(escort.x, 300.0f);
    EXPECT_EQ(escort.y, -200.0f);
    EXPECT_EQ(escort.width, 120.0f);
    EXPECT_EQ(escort.hitPoints, 3.0f);
    EXPECT_EQ(escort.state, 0);
    EXPECT_EQ(escort.freeFlight, 1);
    EXPECT_GE(escort.targetX, 45.0f);
    EXPECT_LT(escort.targetY, 200.0f);
}

TEST_F(FinalBossTest, WithNoFreeSlotTheGhostHasNoEscort)
{
    for (int32_t layer : {0, 1}) {
        for (int32_t slot = 0; slot < kAliensPerLayer; ++slot) {
            Slot(layer, slot) = LiveAlien(4, 10.0f * slot, 300.0f);
        }
    }
    // Boss takes slot (0, 0) from one of the aliens just placed, which is why 63 of kind 4 remain
    // at the end.
    Alien& boss = Boss(590.0f, 100.0f, 800);
    boss.vx = 4.0f;
    // With four bounces already counted, the wall reached in the third update is the fifth and
    // brings on the ghost at once.
    world.bossBounceCount = 4.0f;
    for (int i = 0; i < 3; ++i) {
        UpdateSpecialBehaviour(boss);
    }
    EXPECT_EQ(boss.actionTimer, 700);
    EXPECT_EQ(AliensOfKind(8), 0);
    EXPECT_EQ(AliensOfKind(4), 63);
}

TEST_F(FinalBossTest, SolidAgainItReturnsToTheCentreThenRisesAndFalls)
{
    Alien& boss = Boss(250.0f, 151.5f, 600);
    int frames = 0;
    while (boss.actionTimer == 600) {
        UpdateSpecialBehaviour(boss);
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(frames, 60) << "its muzzle turned from 180 to 0 at 3 a frame";
    EXPECT_EQ(boss.heading, 0.0f);
    EXPECT_EQ(boss.x, 300.0f);
    EXPECT_EQ(boss.vy, -2.0f);
    EXPECT_EQ(boss.actionTimer, 599);
    float highest = boss.y;
    // The frame count runs on from the 60 of the turn, so the bound of 400 covers both phases.
    // Phase 599 first rises at 2 a frame, then falls, and it ends once y is back at 200 or below
    // that line.
    while (boss.actionTimer == 599) {
        UpdateSpecialBehaviour(boss);
        highest = std::min(highest, boss.y);
        ASSERT_LT(++frames, 400);
    }
    EXPECT_LT(highest, 99.0f);
    EXPECT_GE(boss.y, 200.0f);
    EXPECT_EQ(boss.actionTimer, 590);
    EXPECT_GT(BulletsOfKind(bulletBomb), 0) << "it throws shots up as it goes";
}

TEST_F(FinalBossTest, BelowFiveHundredInItsSpinItTurnsAndHoversForTheRestOfTheFight)
{
    LoadSounds();
    Alien& boss = Boss(300.0f, 200.0f, 590);
    boss.vx = 4.0f;
    boss.vy = 5.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 590);
    EXPECT_EQ(boss.x, 304.0f);
    EXPECT_EQ(boss.y, 205.0f);
    // The change of phase shows in the next update, which still moves the boss by 4, and phase 500
    // lasts for a single update before 300 follows.
    boss.hitPoints = 450.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 500);
    EXPECT_EQ(boss.x, 308.0f) << "the spin still runs in that frame";
    EXPECT_EQ(boss.firstFrame, 36);
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 300);
    EXPECT_EQ(boss.state, 0);
    EXPECT_EQ(Ship().brightnessStep, 0.01f);
    EXPECT_EQ(TimesPlayed(soundBank.teleportback), 1);

    // Arrived again: it hovers, and falling off the bottom never leads to the ricochet.
    boss.state = 3;
    // The same fall past the bottom as in phase 900. With 450 hit points it is hurt far more than
    // the 1350 that led to the ricochet there, yet the phase must remain 300.
    boss.y = 595.0f;
    boss.vy = 8.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.actionTimer, 300);
    EXPECT_EQ(boss.y, -200.0f);
}

TEST_F(FinalBossTest, TheSpinningWallsBounceItBothWays)
{
    // One step leads to (602, 402), beyond the right and the lower wall together, so both speeds
    // must change sign in the same update.
    Alien& boss = Boss(598.0f, 397.0f, 590);
    boss.vx = 4.0f;
    boss.vy = 5.0f;
    UpdateSpecialBehaviour(boss);
    EXPECT_EQ(boss.vx, -4.0f);
    EXPECT_EQ(boss.vy, -5.0f);
    EXPECT_EQ(session.shakeTimer, 80.0f);
}

TEST_F(FinalBossTest, TheMuzzleFiresOnceEveryPeriodPlusOneCalls)
{
    Alien& boss = Boss(300.0f, 0.0f, 800);
    for (int i = 0; i < 70; ++i) {
        // A period of 6 means a shot on each seventh call, so 70 calls give 10. The boss itself is
        // not updated, so its heading stays at 180 and the shots share one line.
        SpinShot(boss, 6.0f);
    }
    // Eggs leave the muzzle four at a time, so four of them count as one shot in the total below.
    const int eggs = BulletsOfKind(bulletEgg);
    EXPECT_EQ(eggs % 4, 0);
    EXPECT_EQ(BulletsOfKind(bulletBossShot) + BulletsOfKind(bulletSpore) + eggs / 4, 10);
    // Heading 180: the muzzle is 90 pixels below the centre, shooting straight down.
    for (const EnemyBullet& bullet : session.playfield->enemyBullets) {
        if (bullet.life > 0.0f && bullet.kind != bulletEgg) {
            EXPECT_NEAR(bullet.x, 390.0f, 0.01f);
            EXPECT_NEAR(bullet.y, 180.0f, 0.01f);
            EXPECT_NEAR(bullet.vy, 90.0f / 19.0f, 0.01f);
        }
    }
}

TEST_F(FinalBossTest, TheGhostIsFaintAndTheTrunkTipsGlowWhileTheCurtainsFire)
{
    headless.renderer.SetRecording(true);
    LoadSounds();
    Alien& boss = Boss(300.0f, 100.0f, 900);
    // The glow is drawn from the shared sheet and the boss from a texture of its own, so counting
    // by texture separates the two.
    const auto sheetDraws = [&] {
        return std::ranges::count_if(headless.renderer.Draws(),
                                     [&](const auto& d) { return d.texture == Field().sheet->GetTexture(); });
    };
    boss.pulse = 0.05f;
    DrawSpecialExtras(boss, 180.0f);
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    EXPECT_EQ(headless.renderer.Draws()[0].color.a, 0.05f);
    headless.renderer.ClearDraws();
    boss.pulse = 1.0f;
    // The glow depends on this sound being heard, not on the lasers themselves, so starting it is
    // enough to light the two trunk tips.
    PlaySound(soundBank.laserelph);
    DrawSpecialExtras(boss, 180.0f);
    EXPECT_EQ(sheetDraws(), 2);
    headless.renderer.ClearDraws();
    // The sound is still playing, so the missing glow is due to the state alone: the tips light up
    // in state 3 and not while it rests.
    boss.state = 1;
    DrawSpecialExtras(boss, 180.0f);
    EXPECT_EQ(sheetDraws(), 0);
}

TEST_F(FinalBossTest, BadlyHurtItSmokes)
{
    Alien& boss = Boss(300.0f, 100.0f, 300);
    boss.hitPoints = 400.0f;
    for (int i = 0; i < 50; ++i) {
        DrawSpecialExtras(boss, 180.0f);
    }
    EXPECT_EQ(LiveParticlesByKind().at(particleRisingSmoke), 10) << "every 400 / 100 + 1 = 5 frames";
}

// The whole fight on the world update, the hit points lowered at each phase. The ghost's dive is
// the formation's business: here its escort is shot down, and the dive that brings the boss back
// is stood in for by turning it solid where it rests, as the dive does.
TEST_F(FinalBossTest, HitPointsDriveTheBossThroughEveryPhaseUntilItIsBeaten)
{
    Ship().power = 0.0f;  // no body contact: only the test takes hit points off
    Alien& boss = Boss();
    boss.maxHitPoints = 2000.0f;
    // The list grows when the phase seen after an update differs from the last entry. It therefore
    // records the order and would also show a phase that came back.
    std::vector<int32_t> phases{boss.actionTimer};
    int frames = 0;
    while (phases.back() != 300 && frames < 20000) {
        UpdateWorld(0);
        ++frames;
        ASSERT_EQ(boss.active, 1);
        ASSERT_FALSE(IsLevelComplete());
        if (boss.actionTimer != phases.back()) {
            phases.push_back(boss.actionTimer);
        }
        switch (boss.actionTimer) {
        // Until the boss has reached the top each update restores its hit points, so lowering them
        // earlier would have no effect.
        case 1000:
            if (boss.y >= 20.0f) {
                boss.hitPoints = 1650.0f;
            }
            break;
        // Low enough for the ricochet, which begins when the boss next falls off the bottom. Phase
        // 800 needs no help here, since its bounces end it.
        case 900: boss.hitPoints = 1350.0f; break;
        case 700:
            for (int32_t layer : {0, 1}) {
                for (int32_t slot = 0; slot < kAliensPerLayer; ++slot) {
                    if (Slot(layer, slot).kind == 8) {
                        Slot(layer, slot).active = 0;
                    }
                }
            }
            // The present place becomes the anchor in prevX and prevY and the phase angle starts
            // at zero, so the boss turns solid where it is instead of jumping to an older place.
            if (boss.state == 1 && FindLivingAlienOfKind(8) == nullptr) {
                boss.pulse = 1.0f;
                boss.actionTimer = 600;
                boss.state = 0;
                boss.phase = 0.0f;
                boss.prevX = boss.x;
                boss.prevY = boss.y;
            }
            break;
        case 590: boss.hitPoints = 450.0f; break;
        default: break;
        }
    }
    EXPECT_EQ(phases, (std::vector<int32_t>{1000, 900, 800, 700, 600, 599, 590, 500, 300}));
    // Phase 300 is the last: the boss must stay in it for 2000 more updates, however often it
    // falls out and comes back.
    for (int i = 0; i < 2000; ++i) {
        UpdateWorld(0);
        ASSERT_EQ(boss.actionTimer, 300);
    }
    EXPECT_FALSE(IsLevelComplete());

    Ship().power = 50.0f;
    boss.hitPoints = 0.5f;
    // The shot can only strike a boss that is in play, so the world runs until it is in state 3
    // and no longer above the screen.
    while (boss.state != 3 || boss.y < 0.0f) {
        UpdateWorld(0);
    }
    // With insets of 47 the hit box spans 47 to 156 across and 47 to 153 down. The shot covers 100
    // to 110 both ways, well inside, and its damage of 1 exceeds the 0.5 hit points left.
    Shot& shot = Ship().smallShots[0];
    shot = Shot{};
    shot.live = 1;
    shot.x = boss.x + 100.0f;
    shot.y = boss.y + 100.0f;
    shot.width = shot.height = 10.0f;
    shot.damage = 1.0f;
    shot.strength = 1.0f;
    UpdateWorld(0);
    EXPECT_EQ(boss.active, 0);
    EXPECT_GE(Ship().score, 10000);
    // Its eggs have hatched meanwhile: once they are gone too, the level is complete.
    for (int32_t layer : {0, 1}) {
        for (Alien& alien : levelModel.levelData.layers[static_cast<std::size_t>(layer)].aliens) {
            alien.active = 0;
        }
    }
    // Eggs still in flight could hatch into new aliens and keep the level open, so the playfield
    // is emptied as well before the update that has to notice the end.
    session.playfield->Reset();
    UpdateWorld(0);
    EXPECT_EQ(session.levelNumber, 2) << "with the boss gone the level is complete";
}

}  // namespace
