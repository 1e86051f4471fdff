/*
 * Runs the heavy kinds through their own behaviour and checks the shots, movement, smoke and
 * living-alien weight that come out of it. Heavy() puts one alien into a fixed slot in state 3,
 * and Frame() advances that alien alone; DrawSpecialExtras and DrawLaserBeam are called directly
 * where only the extras or the contact with the ray matter. Hit points select what the turret and
 * the titan do, so their tests differ mainly in that argument. Bullets, particles and the counters
 * in world outlast an alien, so tests that run several cases reset them in between.
 */
#include "world/HeavyAliens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "world/Formation.h"
#include "world/WorldCounters.h"

namespace {

class HeavyAliensTest : public WorldFixture {
protected:
    HeavyAliensTest()
    {
        // Many tests run hundreds of frames without looking at the draws; those that inspect them
        // switch recording on themselves.
        headless.renderer.SetRecording(false);
        Ship().shipX = 400.0f;
        Ship().shipY = 480.0f;
    }

    // A heavy alien that has just arrived at its place and starts its own behaviour.
    Alien& Heavy(int32_t kind, float x, float y, float hitPoints, float size = 120.0f)
    {
        // Every call uses the same slot, so a second Heavy() in one test overwrites the alien
        // behind an earlier reference. Assigning a whole new alien first also drops whatever the
        // last case left in the fields not set below.
        Alien& alien = Slot(0, 0);
        alien = LiveAlien(kind, x, y, hitPoints);
        alien.width = alien.height = size;
        alien.freeFlight = 1;
        alien.pathPos = 99999.0f;
        alien.state = 3;
        alien.heading = 180.0f;
        alien.pulseStep = 1.0f;
        alien.pulse = 0.0f;
        return alien;
    }

    // One frame of a free-flying alien, as the wave pass runs it.
    static void Frame(Alien& alien) { UpdateFreeFlight(alien); }

    // Frames until the alien leaves its own behaviour (at most `limit`).
    static int FramesInBehaviour(Alien& alien, int limit)
    {
        // The count includes the frame in which the alien leaves state 3. A result equal to the
        // limit can mean that it never left.
        int frames = 0;
        while (alien.state == 3 && frames < limit) {
            Frame(alien);
            ++frames;
        }
        return frames;
    }

    // The array keeps its slots after a bullet has ended, so life has to be checked along with the
    // kind.
    int BulletsOfKind(int32_t kind) const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->enemyBullets, [kind](const EnemyBullet& b) {
            return b.life > 0.0f && b.kind == kind;
        }));
    }

    // The pointer leads into the playfield's own array, so read it before the playfield is reset
    // or run further. Null means that no such bullet is live.
    const EnemyBullet* FirstBulletOfKind(int32_t kind) const
    {
        for (const EnemyBullet& bullet : session.playfield->enemyBullets) {
            if (bullet.life > 0.0f && bullet.kind == kind) {
                return &bullet;
            }
        }
        return nullptr;
    }
};

// --- kind 8, the spinning turret ---

struct TurretCase {
    float hitPoints;
    int16_t difficulty;
    int frames;  // frames spinning before it leaves
    int shots;
};

class TurretSpinTest : public HeavyAliensTest, public ::testing::WithParamInterface<TurretCase> {};

// The 92 frames are 91 spin steps and the frame in which it leaves. Shots are whole divisions of
// the steps: 91 / 3 = 30 and 91 / 4 = 22, or 181 / 3 = 60 and 181 / 4 = 45 for two turns. The
// cases at 301 and 300 hit points lie on either side of the change from one turn to two.
TEST_P(TurretSpinTest, SpinsItsTurnsFiringAtItsRateThenLeavesForANewPlace)
{
    const TurretCase& c = GetParam();
    session.difficulty = c.difficulty;
    Alien& turret = Heavy(8, 300, 100, c.hitPoints);
    EXPECT_EQ(FramesInBehaviour(turret, 1000), c.frames);
    EXPECT_EQ(LiveBullets(), c.shots);
    EXPECT_EQ(turret.state, 0);
    EXPECT_EQ(turret.heading, 180.0f);
    EXPECT_GE(turret.targetX, 0.0f);
    // The new place is random, so only its bounds are checked; this one keeps the 120-pixel turret
    // within the 800-pixel width.
    EXPECT_LT(turret.targetX, 800.0f - 120.0f);
    EXPECT_LT(turret.targetY, 250.0f);
    EXPECT_EQ(turret.prevX, 300.0f);
    EXPECT_GE(turret.diveDelay, 30);
}

// One turn takes heading 180 past 540 (91 steps of 4); two turns past 900 (181 steps). A shot
// every third spin step, every fourth on easy.
INSTANTIATE_TEST_SUITE_P(Turns, TurretSpinTest,
                         ::testing::Values(TurretCase{650.0f, 2, 92, 30}, TurretCase{301.0f, 3, 92, 30},
                                           TurretCase{300.0f, 2, 182, 60}, TurretCase{250.0f, 2, 182, 60},
                                           TurretCase{650.0f, 1, 92, 22}, TurretCase{250.0f, 1, 182, 45}));

TEST_F(HeavyAliensTest, ATurretShootsOutwardsAlongItsSpinButThrowsItsShotsUpWhenHalfHurt)
{
    Alien& healthy = Heavy(8, 300, 100, 650.0f);
    for (int i = 0; i < 3; ++i) {
        Frame(healthy);
    }
    // Heading 192: the shot leaves 55 pixels from the centre, nearly straight down.
    const EnemyBullet* star = FirstBulletOfKind(bulletStar);
    ASSERT_NE(star, nullptr);
    // Adding half a turn to 192 gives 372, which is 12 degrees off straight down. From the centre
    // (360, 160) that puts the shot about 11.4 pixels right and 53.8 down, and its vy is 53.8 /
    // 19, about 2.8.
    const float a = 192.0f / 57.295776f + 3.141592f;
    EXPECT_FLOAT_EQ(star->x, 360.0f + 55.0f * std::sin(a));
    EXPECT_FLOAT_EQ(star->y, 160.0f + 55.0f * std::cos(a));
    EXPECT_FLOAT_EQ(star->vy, 55.0f * std::cos(a) / 19.0f);
    EXPECT_GT(star->vy, 2.5f);

    // Without the reset the star fired by the healthy turret would still be counted below.
    session.playfield->Reset();
    Alien& hurt = Heavy(8, 300, 100, 500.0f);
    // Ninety frames stay within the single turn of 91 steps, and a shot every third step makes 30
    // bombs.
    for (int i = 0; i < 90; ++i) {
        Frame(hurt);
    }
    EXPECT_EQ(BulletsOfKind(bulletStar), 0);
    EXPECT_EQ(BulletsOfKind(bulletBomb), 30);
    for (const EnemyBullet& bullet : session.playfield->enemyBullets) {
        if (bullet.life > 0.0f) {
            EXPECT_LE(bullet.vy, -2.0f);
            EXPECT_GE(bullet.vy, -6.0f);
            EXPECT_LE(std::abs(bullet.vx), 55.0f / 30.0f);
        }
    }
}

TEST_F(HeavyAliensTest, ATurretSmokesOnlyWhenBadlyHurtAndTheDenserTheMoreHurt)
{
    const auto puffsOver = [&](float hitPoints, int frames) {
        session.playfield->Reset();
        // The counter is kept in world, not in the alien, so it is cleared to start each run at
        // the same point of the interval.
        world.damageSmokeCounter = 0;
        Alien& turret = Heavy(8, 300, 100, hitPoints);
        for (int i = 0; i < frames; ++i) {
            DrawSpecialExtras(turret, 180.0f);
        }
        const auto counts = LiveParticlesByKind();
        // A kind without live particles has no entry in the map, and at() would throw for it. The
        // comparison itself says that each puff of smoke comes with one flame.
        EXPECT_EQ(counts.contains(particleRisingFlame) ? counts.at(particleRisingFlame) : 0,
                  counts.contains(particleRisingSmoke) ? counts.at(particleRisingSmoke) : 0);
        return counts.contains(particleRisingSmoke) ? counts.at(particleRisingSmoke) : 0;
    };
    EXPECT_EQ(puffsOver(300.0f, 40), 0);
    EXPECT_EQ(puffsOver(240.0f, 40), 10) << "every 240 / 80 + 1 = 4 frames";
    // Here 10 / 80 + 1 is 1.125, which a count of whole frames first reaches at 2, giving 20 puffs
    // in 40 frames.
    EXPECT_EQ(puffsOver(10.0f, 40), 20) << "every second frame";
}

// --- kind 9, the titan ---

TEST_F(HeavyAliensTest, AHealthyTitanStrafesToTheEdgeTrailingCloudsAndBombs)
{
    // The titan moves 7 pixels a frame: it is at 104 after 28 frames and at 300 - 29 * 7 = 97
    // after 29, where direction drops to 0. It leaves a cloud in each frame and a small bomb in
    // every fourth, so 29 / 4 = 7 bombs.
    Alien& titan = Heavy(9, 300, 80, 1000.0f, 128.0f);
    titan.direction = -1;
    int frames = 0;
    while (titan.direction != 0 && frames < 100) {
        Frame(titan);
        ++frames;
    }
    EXPECT_EQ(frames, 29);
    EXPECT_FLOAT_EQ(titan.x, 97.0f);
    EXPECT_EQ(BulletsOfKind(bulletDimCloud), 29);
    EXPECT_EQ(BulletsOfKind(bulletSmall), 7);
    EXPECT_EQ(titan.state, 3);
}

// Three steps of 7 take it to 621, still strafing; the fourth takes it to 628 and ends the run.
TEST_F(HeavyAliensTest, AStrafingTitanToTheRightStopsPastItsRightEdge)
{
    Alien& titan = Heavy(9, 600, 80, 900.0f, 128.0f);
    titan.direction = 1;
    for (int i = 0; i < 4; ++i) {
        Frame(titan);
    }
    EXPECT_EQ(titan.direction, 0);
    EXPECT_FLOAT_EQ(titan.x, 628.0f);
    EXPECT_EQ(BulletsOfKind(bulletDimCloud), 4);
    EXPECT_EQ(BulletsOfKind(bulletSmall), 1);
}

class TitanSwellTest : public HeavyAliensTest, public ::testing::WithParamInterface<float> {};

// Exactly 600 counts with the healthy titans: it swells and moves on like them.
TEST_P(TitanSwellTest, SwellsLaysFourEggsShrinksAndFliesToStrafeTowardsTheFarSide)
{
    Alien& titan = Heavy(9, 300, 80, GetParam(), 128.0f);
    // Direction 0 is how a strafe ends, so the titan starts swelling at once.
    titan.direction = 0;
    int frames = 0;
    // The phase stays 0 while the titan grows and changes once it has reached full size, which
    // separates growing from shrinking.
    while (titan.phase == 0.0f && frames < 200) {
        Frame(titan);
        ++frames;
    }
    // The size in pulseStep goes from 1.0 to 1.5 in small float steps, so rounding may shift the
    // end by a frame.
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_EQ(titan.pulseStep, 1.5f);
    EXPECT_EQ(BulletsOfKind(bulletEgg), 4);
    const int shrinking = FramesInBehaviour(titan, 200);
    EXPECT_NEAR(shrinking, 51, 1);
    EXPECT_EQ(titan.state, 0);
    // This is 180 plus one full turn: the titan faces down but still has 360 degrees to unwind on
    // its flight.
    EXPECT_EQ(titan.heading, 540.0f);
    EXPECT_EQ(titan.pulseStep, 1.0f);
    EXPECT_EQ(titan.phase, 0.0f);
    EXPECT_LT(titan.targetX, 660.0f);
    EXPECT_LT(titan.targetY, 150.0f);
    // At x 336 the centre of the 128-pixel titan is at 400, the middle of the screen. From the
    // right half it will strafe left, from the left half right.
    EXPECT_EQ(titan.direction, titan.targetX >= 336.0f ? -1 : 1);
    EXPECT_EQ(BulletsOfKind(bulletEgg), 4) << "one clutch per swelling";
}

INSTANTIATE_TEST_SUITE_P(HitPoints, TitanSwellTest, ::testing::Values(750.0f, 600.0f));

TEST_F(HeavyAliensTest, AHurtTitanChargesThenFiresBothCannonsInOneFrameAndSpinsAway)
{
    LoadSounds();
    Alien& titan = Heavy(9, 300, 80, 500.0f, 128.0f);
    int frames = 0;
    // The loop stops in the very frame of the first fireball, so the six counted below show that
    // both cannons fired together.
    while (BulletsOfKind(bulletFireball) == 0 && frames < 200) {
        Frame(titan);
        ++frames;
    }
    EXPECT_EQ(frames, 94);
    EXPECT_EQ(BulletsOfKind(bulletFireball), 6);
    EXPECT_EQ(BulletsOfKind(bulletEgg), 2);
    EXPECT_EQ(TimesPlayed(soundBank.laser), 1);
    EXPECT_EQ(titan.pulse, 0.0f);
    EXPECT_EQ(titan.heading, 540.0f);
    // The right cannon's fireballs fall more slowly than the left one's.
    int slow = 0;
    for (const EnemyBullet& bullet : session.playfield->enemyBullets) {
        if (bullet.life > 0.0f && bullet.kind == bulletFireball) {
            slow += bullet.vy == 1.5f ? 1 : 0;
            EXPECT_TRUE(bullet.vy == 1.5f || bullet.vy == 3.5f);
        }
    }
    EXPECT_EQ(slow, 3);
    EXPECT_EQ(FramesInBehaviour(titan, 100), 45) << "from 540 down to 360 at 4 a frame";
    // The spin ends at 360, which is stored as 0.
    EXPECT_EQ(titan.heading, 0.0f);
    EXPECT_EQ(titan.direction, 0);
    EXPECT_EQ(BulletsOfKind(bulletFireball), 6);
}

TEST_F(HeavyAliensTest, TheChargingTitanShowsGrowingCannonOrbs)
{
    headless.renderer.SetRecording(true);
    Alien& titan = Heavy(9, 300, 80, 500.0f, 128.0f);
    const auto orbAlphas = [&] {
        std::vector<float> alphas;
        for (const auto& draw : headless.renderer.Draws()) {
            // The orbs are drawn from the field's sheet; comparing the texture leaves out
            // everything else drawn in the frame.
            if (draw.texture == Field().sheet->GetTexture()) {
                alphas.push_back(draw.color.a);
            }
        }
        return alphas;
    };
    Frame(titan);
    headless.renderer.ClearDraws();
    // With the frames before and after it this makes 52, well short of the 94th in which the
    // cannons fire. The draws are cleared before the last one, so only its two orbs are collected.
    for (int i = 0; i < 50; ++i) {
        Frame(titan);
    }
    headless.renderer.ClearDraws();
    Frame(titan);
    const std::vector<float> alphas = orbAlphas();
    ASSERT_EQ(alphas.size(), 2u) << "one orb at each cannon";
    EXPECT_FLOAT_EQ(alphas[0], titan.pulse / 2.0f);
}

TEST_F(HeavyAliensTest, ABadlyHurtTitanSpraysACircleOfFireWhateverTheDifficulty)
{
    for (int16_t difficulty : {1, 2}) {
        session.playfield->Reset();
        session.difficulty = difficulty;
        // The shot counter lives in world and survives a new alien, so it is cleared to give both
        // difficulties the same rhythm.
        world.bossShotCounter = 0;
        Alien& titan = Heavy(9, 300, 80, 400.0f, 128.0f);
        int frames = 0;
        // The circle starts and ends at heading 180, so without the test for frame 0 the loop
        // would not run at all.
        while (titan.heading != 180.0f || frames == 0) {
            Frame(titan);
            ++frames;
            ASSERT_LT(frames, 400);
        }
        // At 2 degrees a frame a full circle takes 360 / 2 = 180 frames, and 22 stars fit one shot
        // every eighth frame.
        EXPECT_EQ(frames, 180);
        EXPECT_EQ(BulletsOfKind(bulletStar), 22);
        EXPECT_EQ(titan.direction, 1);
        // It flies away or charges its cannons where it is.
        EXPECT_TRUE(titan.state == 0 || titan.pulse == 0.015f);
    }
}

TEST_F(HeavyAliensTest, BelowFourHundredTheTitanAlternatesCirclesAndVolleys)
{
    Alien& titan = Heavy(9, 300, 80, 350.0f, 128.0f);
    // One charging step is already done, so the volley comes after 93 frames instead of the 94
    // needed from zero.
    titan.pulse = 0.015f;  // a circle just ended with a charge
    int frames = 0;
    while (BulletsOfKind(bulletFireball) == 0 && frames < 200) {
        Frame(titan);
        ++frames;
    }
    EXPECT_EQ(frames, 93);
    Frame(titan);
    // The volley leaves the heading at 540 and the circle takes off 2 degrees a frame, where the
    // titan with 500 hit points spins away at 4.
    EXPECT_EQ(titan.heading, 538.0f) << "the next circle starts from the volley's spin";
    EXPECT_EQ(titan.state, 3);
}

// --- kind 16, the laser ray ---

TEST_F(HeavyAliensTest, ARayTurnsToFaceDownChargesThenFiresWhileItRisesAndSinks)
{
    LoadSounds();
    Alien& ray = Heavy(16, 300, 200, 14.0f, 40.0f);
    // Ten degrees short of facing down, at one degree a frame, gives the ten frames run below.
    ray.heading = 170.0f;
    ray.pulse = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame(ray);
    }
    EXPECT_EQ(ray.heading, 180.0f);
    EXPECT_EQ(world.laserHumVolume, 0.0f) << "silent while it turns";
    int charging = 0;
    while (ray.pulse <= 1.0f) {
        // Clearing the volume before each frame makes the check show that every charging frame
        // sets it anew.
        world.laserHumVolume = 0.0f;
        Frame(ray);
        ++charging;
        EXPECT_EQ(world.laserHumVolume, 50.0f);
        // The frame that lifts the pulse above 1 belongs to the firing part and may already move
        // the alien, so its y is left out.
        if (ray.pulse <= 1.0f) {
            ASSERT_EQ(ray.y, 200.0f) << "it holds still while charging";
        }
    }
    EXPECT_NEAR(charging, 200, 1);
    float highest = ray.y;
    int firing = 0;
    while (ray.state == 3) {
        Frame(ray);
        // Since y grows downwards, the highest point is the smallest value.
        highest = std::min(highest, ray.y);
        ++firing;
    }
    EXPECT_NEAR(firing, 400, 2);
    EXPECT_LT(highest, 200.0f) << "it rose while the ray started";
    EXPECT_GT(ray.y, highest + 100.0f) << "then sank";
    EXPECT_EQ(ray.pulse, 0.0f);
    EXPECT_EQ(ray.state, 0);
    EXPECT_GE(ray.diveDelay, 30);
}

// Both calls use the same half-charged alien; only the angle passed in differs, and 5 degrees off
// is enough to suppress the glow.
TEST_F(HeavyAliensTest, TheRayChargeGlowsOnlyWhileFacingDown)
{
    headless.renderer.SetRecording(true);
    Alien& ray = Heavy(16, 300, 200, 14.0f, 40.0f);
    ray.pulse = 0.5f;
    const auto sheetDraws = [&](float angle) {
        headless.renderer.ClearDraws();
        session.playfield->Reset();
        DrawSpecialExtras(ray, angle);
        return std::ranges::count_if(headless.renderer.Draws(),
                                     [&](const auto& d) { return d.texture == Field().sheet->GetTexture(); });
    };
    EXPECT_EQ(sheetDraws(180.0f), 1);
    EXPECT_EQ(sheetDraws(175.0f), 0);
}

struct RayHitCase {
    // Time left on the shield does not stop the burn but cuts it from 1 to 0.1 of power, and the
    // particles still appear.
    float shieldTime;
    float shipX;
    float loss;
};

class RayHitTest : public HeavyAliensTest, public ::testing::WithParamInterface<RayHitCase> {};

// The ray is 30 wide from x 313; the ship's box starts 10 pixels into the ship.
TEST_P(RayHitTest, TheRayBurnsTheShipUnlessItsShieldIsUp)
{
    const RayHitCase& c = GetParam();
    Ship().shieldTime = c.shieldTime;
    Ship().shipX = c.shipX;
    Ship().power = 50.0f;
    Field().DrawLaserBeam(313.0f, 250.0f);
    EXPECT_FLOAT_EQ(Ship().power, 50.0f - c.loss);
    EXPECT_EQ(LiveParticles(), c.loss > 0.0f ? 12 : 0);
}

// The ray covers 313 to 343. At 333 the ship's box starts at 343 and touching counts as a hit,
// while at 334 it is clear. On the other side 277 is the last position hit and 276 the first one
// missed.
INSTANTIATE_TEST_SUITE_P(Ship, RayHitTest,
                         ::testing::Values(RayHitCase{0.0f, 310.0f, 1.0f}, RayHitCase{120.0f, 310.0f, 0.1f},
                                           RayHitCase{0.0f, 333.0f, 1.0f}, RayHitCase{0.0f, 334.0f, 0.0f},
                                           RayHitCase{0.0f, 277.0f, 1.0f}, RayHitCase{0.0f, 276.0f, 0.0f}));

// A full burn of 1 would take the power from 0.5 to -0.5, so it stops at 0. The seven segments
// start at y 250, 301, 352, 403, 454, 505 and 556; the next would be at 607, below the 600-pixel
// screen. With the ship clear and only the twin in the ray, the twin is lost and the power is left
// alone.
TEST_F(HeavyAliensTest, TheRayNeverTakesThePowerBelowZeroAndCostsTheTwinAtOnce)
{
    headless.renderer.SetRecording(true);
    Ship().power = 0.5f;
    Ship().shipX = 300.0f;
    Field().DrawLaserBeam(313.0f, 250.0f);
    EXPECT_EQ(Ship().power, 0.0f);
    // Segments 51 pixels apart from the top of the ray to the bottom of the screen.
    EXPECT_EQ(std::ranges::count_if(headless.renderer.Draws(),
                                    [&](const auto& d) { return d.texture == Field().sheet->GetTexture(); }),
              7);

    Ship().power = 30.0f;
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Ship().shipX = 250.0f;  // the ship clear of the ray, the twin in it
    Field().DrawLaserBeam(313.0f, 250.0f);
    EXPECT_EQ(Ship().power, 30.0f);
    EXPECT_EQ(Ship().twinShip, 0);
    EXPECT_EQ(Ship().shipCount, 1);
}

// --- kind 19 and the weight of the heavy kinds ---

TEST_F(HeavyAliensTest, TheFadedPhantomPulsesFaintly)
{
    headless.renderer.SetRecording(true);
    Alien& ghost = Heavy(19, 300, 100, 5.0f, 40.0f);
    ghost.state = 1;
    ghost.pulse = 0.15f;
    ghost.pulseStep = 0.002f;
    float lowest = 1.0f;
    float highest = 0.0f;
    // A full swing from 0.05 to 0.25 and back covers 0.4 in steps of 0.002, which is 200 frames,
    // so 300 are sure to meet both ends. The tolerance leaves room for one step beyond them.
    for (int i = 0; i < 300; ++i) {
        headless.renderer.ClearDraws();
        DrawSpecialExtras(ghost, 180.0f);
        ASSERT_EQ(headless.renderer.Draws().size(), 1u);
        const float alpha = headless.renderer.Draws()[0].color.a;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_NEAR(lowest, 0.05f, 0.003f);
    EXPECT_NEAR(highest, 0.25f, 0.003f);
}

TEST_F(HeavyAliensTest, EachHeavyAlienDrawnCountsFiftyLivingAliens)
{
    for (int32_t kind : {8, 9, 22}) {
        // Drawing adds to the count and does not set it, so each kind has to start from zero.
        session.livingAliens = 0;
        Alien& alien = Heavy(kind, 300, 100, 700.0f);
        DrawSpecialExtras(alien, 180.0f);
        EXPECT_EQ(session.livingAliens, 50) << kind;
    }
    session.livingAliens = 0;
    DrawSpecialExtras(Heavy(16, 300, 100, 10.0f, 40.0f), 180.0f);
    EXPECT_EQ(session.livingAliens, 0);
}

}  // namespace
