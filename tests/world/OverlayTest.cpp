/*
 * Checks the effects drawn over the playing field: praise texts, falling bonus items, particles
 * and lightning bolts. A test spawns an effect or writes it into a slot, then calls DrawOverlays,
 * which both advances the effects by one frame and draws them. Results are read from the field's
 * slots, from the ship and from the draw records of the headless renderer, which are cleared
 * before a frame whose drawing is examined. Frame counts are exact, so a changed step size or
 * order of work shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "graphics/KGraphic.h"
#include "world/WorldCounters.h"

namespace {

class OverlayTest : public WorldFixture {};

// Score and power grow in every frame the text lives: 79 frames at 5 points make 395, and 79 steps
// of 0.025 lift the power from 20 to 21.975.
TEST_F(OverlayTest, PraiseTextFloats79FramesAndPays395Points)
{
    Field().SpawnPraiseText(300, 200);
    int frames = 0;
    int opaqueFrames = 0;
    // The limit of 200 ends the loop should the text fail to fade, so the test fails on its count
    // and does not hang.
    while (Field().praiseTexts[0].alpha > 0.0f && frames < 200) {
        headless.renderer.ClearDraws();
        Field().DrawOverlays();
        ++frames;
        const auto& draws = headless.renderer.Draws();
        ASSERT_FALSE(draws.empty()) << "drawn in every frame of its life";
        opaqueFrames += draws.front().color.a == 1.0f ? 1 : 0;
        EXPECT_EQ(Field().liveEffectCount, 1);
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(Ship().score, 395);
    EXPECT_NEAR(Ship().power, 20.0f + 79 * 0.025f, 1e-3);
    EXPECT_EQ(opaqueFrames, 33);
}

// The index picks one of twelve words, so 0 to 11 is the valid range; the seed makes the draw
// repeatable.
TEST_F(OverlayTest, PraiseWordComesFromTheTextIndex)
{
    SeedRandom(5);
    Field().SpawnPraiseText(0, 0);
    EXPECT_GE(Field().praiseTexts[0].textIndex, 0);
    EXPECT_LT(Field().praiseTexts[0].textIndex, 12);
}

// Places the ship so that the pick-up box has known corners: it starts 10 right of and 10 below
// the ship's position and is 26 wide and 50 high. Tests choose item positions against those
// numbers.
class BonusPickUpTest : public OverlayTest {
protected:
    BonusPickUpTest()
    {
        Ship().shipX = 300.0f;
        Ship().shipY = 400.0f;  // pick-up box (310, 410)-(336, 460)
    }
    // Writes the item straight into its slot, alive at once, replacing whatever the slot held.
    void Drop(int32_t kind, float x, float y, int slot = 0) { Field().bonusItems[static_cast<std::size_t>(slot)] = {1.0f, kind, x, y}; }
};

// The item goes from 595 to 597, 599 and then 601, and is gone once it has passed 600. At x = 100
// it is far from the ship, so its end must pay nothing.
TEST_F(BonusPickUpTest, ItemFallsTwoPixelsAFrameAndLeavesBelowTheScreen)
{
    Drop(bonusPoints, 100, 595);
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].y, 597.0f);
    EXPECT_EQ(Field().bonusItems[0].alive, 1.0f);
    Field().DrawOverlays();
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].alive, 0.0f);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(Field().liveEffectCount, 0) << "bonus items are not counted";
}

// At y = 599 the item overlaps the box by one pixel; after its fall to 601 it would lie below it.
// The pick-up must therefore be judged at the old position, and leaving the screen must not cancel
// it.
TEST_F(BonusPickUpTest, ItemPassingY600InTheFrameItTouchesTheShipStillCounts)
{
    Ship().shipY = 540.0f;  // box bottom at 600
    Drop(bonusPoints, 300, 599);
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].alive, 0.0f);
    EXPECT_EQ(Ship().score, 1000);
}

// The item's left side and the box's right side are both at x = 336, and the item's bottom and the
// box's top both at y = 410. A shared corner is enough for a pick-up.
TEST_F(BonusPickUpTest, BoxIsTakenBeforeTheFallAndEdgesTouching)
{
    Drop(bonusPoints, 336, 380);  // box (336, 380)-(366, 410): touches the ship's corner only before falling
    Field().DrawOverlays();
    EXPECT_EQ(Ship().score, 1000);
}

// The items sit in slots 0 and 3, so the scan must go on past the first pick-up and over the free
// slots between them.
TEST_F(BonusPickUpTest, TwoItemsInOneFrameBothTakeEffectEachWithItsSound)
{
    LoadSounds();
    Drop(bonusPowerUp, 310, 420, 0);
    Drop(bonusAutoFire, 310, 420, 3);
    Field().DrawOverlays();
    EXPECT_EQ(Ship().power, 40.0f);
    EXPECT_EQ(Ship().autoFire, 1);
    EXPECT_EQ(TimesPlayed(soundBank.gotbonus), 2);
}

// The ship's state expected after one pick-up. The untouched values are shield 0, speed 3, power
// 20 and score 0, and speed stands for both axes.
struct BonusEffectCase {
    int32_t kind;
    float shield;
    float speed;
    float power;
    int32_t score;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class BonusEffectTest : public BonusPickUpTest, public ::testing::WithParamInterface<BonusEffectCase> {};

// All the fields are compared for every kind, so a bonus that also alters something it should not
// is caught as well.
TEST_P(BonusEffectTest, EachKindChangesTheShip)
{
    const BonusEffectCase& c = GetParam();
    Drop(c.kind, 310, 420);
    Field().DrawOverlays();
    EXPECT_EQ(Ship().shieldTime, c.shield);
    EXPECT_EQ(Ship().maxSpeedX, c.speed);
    EXPECT_EQ(Ship().maxSpeedY, c.speed);
    EXPECT_EQ(Ship().power, c.power);
    EXPECT_EQ(Ship().score, c.score);
}

// Each row departs from the untouched values in a single column, which is that kind's effect.
INSTANTIATE_TEST_SUITE_P(Kinds, BonusEffectTest,
                         ::testing::Values(BonusEffectCase{bonusShield, 150, 3, 20, 0},
                                           BonusEffectCase{bonusSpeedUp, 0, 3.5f, 20, 0},
                                           BonusEffectCase{bonusPowerUp, 0, 3, 40, 0},
                                           BonusEffectCase{bonusPoints, 0, 3, 20, 1000},
                                           BonusEffectCase{bonusMaxPower, 0, 3, 120, 0}));

// The bomb takes 20 hit points: the alien with 5 dies and the one with 30 keeps 10. They stand in
// different layers, so the damage has to reach beyond the first.
TEST_F(BonusPickUpTest, SmartBombHurtsEveryAlienAndClearsEveryBullet)
{
    Slot(0, 0) = LiveAlien(4, 100, 100, 5.0f);
    Slot(1, 4) = LiveAlien(4, 500, 100, 30.0f);
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletEgg);
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletSpore);
    Drop(bonusSmartBomb, 310, 420);
    // Running the bonus step alone leaves the new particles unaged when they are counted.
    Field().UpdateBonusItems();
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Slot(1, 4).hitPoints, 10.0f);
    EXPECT_EQ(LiveBullets(), 0);
    const auto particles = LiveParticlesByKind();
    EXPECT_EQ(particles.at(particleBigFireCloud), 51);
    EXPECT_EQ(particles.at(particleBigPuff), 51);
}

// The whole map is compared, so a particle of any other kind would fail the test. The first two
// particles start 10 and 20 pixels right of the ship's x of 300.
TEST_F(BonusPickUpTest, ElectroFlashesAroundTheShipAndClearsEveryBullet)
{
    Field().SpawnEnemyBullet(100, 100, 0, 1, bulletRound);
    Drop(bonusElectro, 310, 420);
    Field().UpdateBonusItems();
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleTeleportFlash, 1}, {particleSwellingGlow, 11}}));
    EXPECT_EQ(Field().particles[0].x, 310.0f);
    EXPECT_EQ(Field().particles[1].x, 320.0f);
}

struct LifetimeCase {
    int32_t kind;
    int frames;
};

// The counts are those of single-precision lives lowered by single- or double-precision steps: a
// life lowered 50 times by 0.02f is still just above 0, so it lives a 51st frame.
class ParticleLifetimeTest : public OverlayTest, public ::testing::WithParamInterface<LifetimeCase> {};

// The fade rate is fixed by hand so that the count does not hang on the value given at spawning.
// The limit of 500 stops a particle that would not die.
TEST_P(ParticleLifetimeTest, ParticleLivesItsKindsNumberOfFrames)
{
    Field().SpawnParticle(400, 300, GetParam().kind);
    Particle& particle = Field().particles[0];
    particle.fadeRate = 0.02f;
    int frames = 0;
    while (particle.life > 0.0f && frames < 500) {
        Field().DrawOverlays();
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().frames);
}

// For the kinds that fade, the count follows from the loss per frame: a flame tongue loses 0.046,
// and 1 / 0.046 = 21.7 makes 22 frames. A big fire cloud loses 0.008 and lasts 125. The bare kind
// 16 is over after a single frame.
INSTANTIATE_TEST_SUITE_P(Kinds, ParticleLifetimeTest,
                         ::testing::Values(LifetimeCase{particleEmber, 51}, LifetimeCase{particleShockRing, 12},
                                           LifetimeCase{particleSpark, 51}, LifetimeCase{particleHitSpark, 25},
                                           LifetimeCase{particleSwellingGlow, 48}, LifetimeCase{particlePuff, 39},
                                           LifetimeCase{particleFlameTongue, 22}, LifetimeCase{particleDrainSpark, 17},
                                           LifetimeCase{particleBurstFlash, 20}, LifetimeCase{particleBlastWave, 22},
                                           LifetimeCase{particleEggFleck, 25}, LifetimeCase{particleTeleportFlash, 20},
                                           LifetimeCase{particleRisingSmoke, 28}, LifetimeCase{particleSlowPuff, 101},
                                           LifetimeCase{particleBigFireCloud, 125}, LifetimeCase{particleBigPuff, 101},
                                           LifetimeCase{16, 1}));

// Expected state after one frame, followed by how the quad looked: zoom is the drawn width divided
// by the picture's width, and alpha is the opacity drawn, which for some kinds differs from life.
struct StepCase {
    int32_t kind;
    float life;
    float x;
    float y;
    float vy;
    float angle;
    float scale;
    float zoom;
    float alpha;
    sheet::Rect source;
};

// One frame of a particle that starts at (100, 200) with speed (2, -3), life 0.8, angle 10,
// scale 1.5, life step 0.1 and fade rate 0.02: how it moves, ages and turns, and how it is drawn.
class ParticleStepTest : public OverlayTest, public ::testing::WithParamInterface<StepCase> {};

// Everything the step reads is overwritten after spawning, so random starting values cannot blur
// the result. The horizontal speed must stay 2 for every kind, even for those that move by a
// fraction of it.
TEST_P(ParticleStepTest, ParticleMovesAgesAndIsDrawnByItsKind)
{
    const StepCase& c = GetParam();
    Field().SpawnParticle(0, 0, c.kind);
    Particle& p = Field().particles[0];
    p.x = 100.0f;
    p.y = 200.0f;
    p.vx = 2.0f;
    p.vy = -3.0f;
    p.life = 0.8f;
    p.angle = 10.0f;
    p.scale = 1.5f;
    p.lifeStep = 0.1f;
    p.fadeRate = 0.02f;
    headless.renderer.ClearDraws();
    Field().DrawOverlays();
    EXPECT_NEAR(p.life, c.life, 1e-5);
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
    EXPECT_NEAR(p.vx, 2.0f, 1e-6);
    EXPECT_NEAR(p.vy, c.vy, 1e-5);
    EXPECT_NEAR(p.angle, c.angle, 1e-4);
    EXPECT_NEAR(p.scale, c.scale, 1e-5);
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    const platform::headless::DrawRecord& quad = headless.renderer.Draws()[0];
    // The quad is turned by the particle's angle, so its width is measured along the top edge, not
    // as a difference in x.
    const float width = std::hypot(quad.corners[platform::TopRight].x - quad.corners[platform::TopLeft].x,
                                   quad.corners[platform::TopRight].y - quad.corners[platform::TopLeft].y);
    EXPECT_NEAR(width, static_cast<float>(c.source.Width()) * c.zoom, 2e-3) << "zoom";
    EXPECT_NEAR(quad.color.a, c.alpha, 1e-5);
    // Texture coordinates run from 0 to 1 over a sheet 512 pixels wide; multiplying by 512 gives
    // the picture's left edge in pixels.
    EXPECT_EQ(quad.corners[platform::TopLeft].u * 512.0f, static_cast<float>(c.source.left)) << "picture";
}

// An ember falls from life 0.8 to 0.78, moves by its full speed to (102, 197) and is drawn at
// scale plus life, 1.5 + 0.78 = 2.28. A puff moves at half speed to (101, 198.5) and is drawn at 1
// + 0.774. The shock ring stands still while its life rises by the life step to 0.9, and is drawn
// at half that opacity, 0.45.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParticleStepTest,
    ::testing::Values(
        StepCase{particleEmber, 0.78f, 102, 197, -3.01f, 10, 1.5f, 2.28f, 0.78f, sheet::emberSpark},
        StepCase{particleShockRing, 0.9f, 100, 200, -3, 14, 1.7f, 1.7f, 0.45f, sheet::shockRing},
        StepCase{particleSpark, 0.78f, 102, 197, -3, 10, 1.5f, 1, 0.78f, sheet::smallShot},
        StepCase{particleFireCloud, 0.78f, 102, 197, -3, 18, 1.5f, 1.78f, 0.78f, sheet::fireCloud},
        StepCase{particleHitSpark, 0.76f, 102, 197, -3, 10, 1.5f, 1, 0.76f, sheet::hitSpark},
        StepCase{particleSwellingGlow, 0.779f, 102, 197, -3, 22, 1.5f, 23.812f, 0.779f, sheet::smokePuff},
        StepCase{particlePuff, 0.774f, 101, 198.5f, -3, 16, 1.5f, 1.774f, 0.774f, sheet::explosionPuff},
        StepCase{particleFlameTongue, 0.754f, 103, 198.5f, -3, 16, 1.5f, 1.754f, 0.754f, sheet::flameTongue},
        StepCase{particleDrainSpark, 0.74f, 102, 197, -2.9f, 10, 1.5f, 1, 0.74f, sheet::drainSpark},
        StepCase{particleBurstFlash, 0.75f, 100, 200, -3, 10, 1.55f, 1.55f, 0.625f, sheet::burstFlash},
        StepCase{particleShard, 0.78f, 102, 197, -3, 10, 1.5f, 2.28f, 0.78f, sheet::shard},
        StepCase{particleBlastWave, 0.754f, 100, 200, -3, 17, 1.5f, 3.738f, 0.754f, sheet::blastWave},
        StepCase{particleEggFleck, 0.76f, 100.666667f, 199, -3, 10, 1.5f, 1, 0.76f, sheet::eggFleck},
        StepCase{particleTeleportFlash, 0.75f, 100, 200, -3, 10, 2.0f, 2.0f, 0.5f, sheet::teleportFlash},
        StepCase{particleRisingSmoke, 0.764f, 101.333333f, 197, -3, 16, 1.5f, 1.764f, 0.382f, sheet::fireCloud},
        StepCase{particleRisingFlame, 0.754f, 101.333333f, 197, -3, 16, 1.5f, 1.754f, 0.754f, sheet::flameTongue},
        StepCase{particleSlowPuff, 0.79f, 101, 198.5f, -3, 16, 1.5f, 1.79f, 0.79f, sheet::explosionPuff},
        StepCase{particleBigFireCloud, 0.792f, 102, 197, -3, 18, 1.5f, 4.168f, 0.792f, sheet::fireCloud},
        StepCase{particleBigPuff, 0.79f, 101, 198.5f, -3, 16, 1.5f, 4.16f, 0.79f, sheet::explosionPuff}));

// A downward speed of 2 still takes both from 300 to 298: the size of the speed counts, not its
// sign.
TEST_F(OverlayTest, SmokeAndFlamesRiseWhicheverWayTheyWereThrown)
{
    Field().SpawnParticle(400, 300, particleRisingSmoke);
    Field().SpawnParticle(400, 300, particleRisingFlame);
    for (Particle& p : Field().particles) {
        p.vy = 2.0f;
    }
    Field().DrawOverlays();
    EXPECT_EQ(Field().particles[0].y, 298.0f);
    EXPECT_EQ(Field().particles[1].y, 298.0f);
}

// The bolt ends in its 238th frame without being drawn in it, hence 237 frames with drawing.
TEST_F(OverlayTest, LightningBoltIsOverInIts238thFrame)
{
    Ship().shipX = 400.0f;
    Field().SpawnLightning();
    int frames = 0;
    int drawnFrames = 0;
    while (Field().lightningBolts[0].active == 1 && frames < 400) {
        headless.renderer.ClearDraws();
        Field().DrawOverlays();
        ++frames;
        drawnFrames += headless.renderer.Draws().empty() ? 0 : 1;
    }
    EXPECT_EQ(frames, 238);
    EXPECT_EQ(drawnFrames, 237);
    // The drawing colour is shared by all pictures, so the bolt has to set it back to opaque white
    // or its tint would carry over to whatever is drawn next.
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

// Only the control point's x sways and the curve's ends are fixed in y, so however the random
// values fall, every bolt runs its course in the same number of frames.
TEST_F(OverlayTest, EveryBoltIsOverInIts238thFrame)
{
    for (uint32_t seed : {1u, 2u, 3u, 99u, 4096u}) {
        SeedRandom(seed);
        // Frees the slots used with the previous seed, so the five seeds each start with an empty
        // field.
        Field().Reset();
        // Fills every bolt slot, with the ship moved 160 pixels between spawns, so the bolts are
        // compared across the width of the screen too.
        for (int bolt = 0; bolt < kLightningBoltSlots; ++bolt) {
            Ship().shipX = 160.0f * static_cast<float>(bolt);
            Field().SpawnLightning();
        }
        for (int frame = 1; frame <= 238; ++frame) {
            Field().DrawOverlays();
            for (const LightningBolt& bolt : Field().lightningBolts) {
                ASSERT_EQ(bolt.active, frame < 238 ? 1 : 0) << "seed " << seed << ", frame " << frame;
            }
        }
    }
}

// The point count is the index of the last point, so 9 to 12 means ten to thirteen points. One
// sound accompanies the clutch of five, not one per egg.
TEST_F(OverlayTest, YoungBoltShowsTenToThirteenPointsAndLaysEggsHighUp)
{
    LoadSounds();
    Field().SpawnLightning();
    Field().DrawOverlays();
    const LightningBolt& bolt = Field().lightningBolts[0];
    EXPECT_GE(bolt.pointCount, 9.0f);
    EXPECT_LE(bolt.pointCount, 12.0f);
    EXPECT_EQ(LiveBullets(), 5) << "a clutch of eggs";
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1);
}

// Shots from a bolt's head: the head glows, and may fire, in the first 49 frames that draw it.
// The eggs it lays near its tail are told apart by their kind.
class BoltHeadTest : public OverlayTest {
protected:
    // The shots of one bolt run to its end, and the frame of the last one.
    int BoltHeadShots(int32_t fireRate, int& lastShotFrame)
    {
        // Set before the bolt is spawned so that the rate holds for its whole life.
        session.enemyFireRate = fireRate;
        Ship().shipX = 400.0f;
        Field().SpawnLightning();
        lastShotFrame = 0;
        int fired = 0;
        // There is no frame limit: the loop relies on the bolt ending by itself, which also proves
        // that it does.
        for (int frame = 1; Field().lightningBolts[0].active == 1; ++frame) {
            Field().DrawOverlays();
            // The tally follows the highest number of shots alive together, and the frame is noted
            // whenever that number rises.
            const int now = Shots();
            if (now > fired) {
                lastShotFrame = frame;
                fired = now;
            }
        }
        return fired;
    }

    int Shots()
    {
        return static_cast<int>(std::ranges::count_if(
            Field().enemyBullets, [](const EnemyBullet& b) { return b.life > 0.0f && b.kind == bulletSmall; }));
    }
};

// The fire value divided by 10 gives the odds, so 20 means one in 2, or about 24 shots over 49
// frames. More than 10 shots leaves room for chance, while 49 is the ceiling of one shot a frame.
TEST_F(BoltHeadTest, BoltHeadFiresOnlyInItsGlowingFrames)
{
    SeedRandom(11);
    int lastShotFrame = 0;
    const int fired = BoltHeadShots(20, lastShotFrame);  // one chance in 2 a frame
    EXPECT_GT(fired, 10);
    EXPECT_LE(fired, 49);
    EXPECT_GT(lastShotFrame, 30);
    EXPECT_LE(lastShotFrame, 49);
    const EnemyBullet* shot = nullptr;
    for (const EnemyBullet& bullet : Field().enemyBullets) {
        if (bullet.life > 0.0f && bullet.kind == bulletSmall) {
            shot = &bullet;
            break;
        }
    }
    ASSERT_NE(shot, nullptr);
    // A shot falls at a fixed speed while its sideways speed is random, between -50 / 22 = -2.27
    // and 49 / 22 = 2.23.
    EXPECT_EQ(shot->vy, 2.2f);
    EXPECT_GE(shot->vx, -50.0f / 22.0f);
    EXPECT_LE(shot->vx, 49.0f / 22.0f);
}

// Below a fire value of 10 the head's odds have no divisor: it never fires, and the bolt runs
// its course as any other.
TEST_F(BoltHeadTest, BoltHeadHoldsItsFireWhenTheOddsHaveNoDivisor)
{
    // Both values give 0 when divided by 10 in whole numbers: 0 is the lowest rate tried and 9 the
    // last one below the limit.
    for (int32_t rate : {0, 9}) {
        Field().Reset();
        int lastShotFrame = 0;
        EXPECT_EQ(BoltHeadShots(rate, lastShotFrame), 0) << rate;
    }
}

// Two particles, one bolt and two texts make 5; the bonus item is left out. The count is taken
// before the step ends a life, so the spent particle drops out one frame later.
TEST_F(OverlayTest, LiveEffectCountCountsParticlesBoltsAndTextsLiveAtTheirStep)
{
    Field().SpawnParticle(100, 100, particleEmber);
    Field().SpawnParticle(100, 100, particleSpark);
    Field().particles[1].life = 0.01f;  // over in this frame, still counted in it
    Field().SpawnLightning();
    Field().SpawnPraiseText(100, 100);
    Field().SpawnPraiseText(200, 100);
    Field().bonusItems[0] = {1.0f, bonusPoints, 600, 100};
    Field().DrawOverlays();
    EXPECT_EQ(Field().liveEffectCount, 5);
    EXPECT_LE(Field().particles[1].life, 0.0f);
    Field().DrawOverlays();
    EXPECT_EQ(Field().liveEffectCount, 4) << "the spent particle no longer counts";
}

// Every piece of a bolt has its shadow, black and faint, 37.5 pixels left and 12 up through the
// view; the shadow's head is the plain one, while a young bolt's own head glows.
TEST_F(OverlayTest, BoltCastsAShadowOfEveryPieceWithThePlainHead)
{
    Field().SpawnLightning();
    headless.renderer.ClearDraws();
    Field().DrawOverlays();
    std::vector<platform::headless::DrawRecord> shadow;
    std::vector<platform::headless::DrawRecord> bolt;
    // Opacity tells the two apart: shadow pieces are drawn at 0.2 and the bolt's own at 1.
    for (const platform::headless::DrawRecord& draw : headless.renderer.Draws()) {
        (draw.color.a < 1.0f ? shadow : bolt).push_back(draw);
    }
    // The point count is the index of the last point, so the number of pieces is one more.
    const auto pieces = static_cast<std::size_t>(Field().lightningBolts[0].pointCount) + 1;
    ASSERT_EQ(shadow.size(), pieces);
    ASSERT_EQ(bolt.size(), pieces);
    for (const platform::headless::DrawRecord& draw : shadow) {
        EXPECT_EQ(draw.color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
        EXPECT_EQ(draw.view.offsetX, -37.5f);
        EXPECT_EQ(draw.view.offsetY, 12.0f);
    }
    for (const platform::headless::DrawRecord& draw : bolt) {
        EXPECT_EQ(draw.view.offsetX, 0.0f);
    }
    // Pieces may be turned or mirrored, so any corner can hold the picture's left edge; the
    // smallest u of the four finds it.
    const auto left = [](const platform::headless::DrawRecord& d) {
        return std::min({d.corners[0].u, d.corners[1].u, d.corners[2].u, d.corners[3].u}) * 512.0f;
    };
    // Pieces are drawn from tail to head, so the last record is the head and the first the tail.
    EXPECT_EQ(left(shadow.back()), static_cast<float>(sheet::lightningHead.left));
    EXPECT_EQ(left(bolt.back()), static_cast<float>(sheet::lightningHeadGlowing.left));
    EXPECT_EQ(left(bolt.front()), static_cast<float>(sheet::lightningTail.left));
}

// The marine scene runs the bolts itself: no shadow, no egg sound and no eggs, but the head
// still fires.
TEST_F(OverlayTest, BoltRunByTheMarineSceneCastsNoShadowAndLaysNoEggs)
{
    LoadSounds();
    Ship().background.underwater = 1;
    // A rate of 20 gives the head a chance in 2 per frame, without which the final check for shots
    // could not hold.
    session.enemyFireRate = 20;
    Field().SpawnLightning();
    int drawnInBlack = 0;
    // Sixty frames outlast the 49 in which the head may fire.
    for (int frame = 0; frame < 60; ++frame) {
        headless.renderer.ClearDraws();
        // Called directly because DrawOverlays leaves the bolts alone under water.
        Field().UpdateLightning(0);
        drawnInBlack += static_cast<int>(std::ranges::count_if(
            headless.renderer.Draws(), [](const platform::headless::DrawRecord& d) { return d.color.a < 1.0f; }));
    }
    EXPECT_EQ(drawnInBlack, 0);
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 0);
    EXPECT_EQ(std::ranges::count_if(Field().enemyBullets, [](const EnemyBullet& b) { return b.life > 0.0f && b.kind == bulletEgg; }),
              0);
    EXPECT_GT(LiveBullets(), 0) << "shots from its head";
}

// The overlay step must neither count the bolt nor advance it: its reach stays 0, otherwise it
// would be stepped twice a frame once the marine scene runs it as well.
TEST_F(OverlayTest, UnderTheSeaTheBoltsAreLeftToTheWater)
{
    Ship().background.underwater = 1;
    Field().SpawnLightning();
    Field().DrawOverlays();
    EXPECT_EQ(Field().liveEffectCount, 0);
    EXPECT_EQ(Field().lightningBolts[0].reach, 0.0f);
}

}  // namespace
