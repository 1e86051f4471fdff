/*
 * Checks which things touch and what a touch costs. The first part tests the bare rectangle
 * overlap; the rest puts one alien at a time against the ship, its twin and its shots through a
 * single collision call, then reads hit points, power, score, shot slots and particles. Shots
 * stand still where they are spawned, so the outcome depends on the positions alone. State carries
 * over between calls within a test, which several tests use to show what a second contact or a
 * second alien changes.
 */
#include "world/Collisions.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

// Two boxes as left, top, right, bottom, and whether they count as overlapping.
struct OverlapCase {
    HitBox a;
    HitBox b;
    bool overlap;
};

class RectsOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(RectsOverlapTest, TouchingCountsAsOverlapping)
{
    const OverlapCase& c = GetParam();
    // The two functions get the boxes in opposite order, so each case also shows that the answer
    // does not depend on which box comes first.
    EXPECT_EQ(RectsOverlap(c.a.left, c.a.top, c.a.right, c.a.bottom, c.b.left, c.b.top, c.b.right, c.b.bottom),
              c.overlap);
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(Cases, RectsOverlapTest,
                         ::testing::Values(OverlapCase{{0, 0, 10, 10}, {5, 5, 15, 15}, true},
                                           OverlapCase{{0, 0, 10, 10}, {10, 0, 20, 10}, true},    // shared edge
                                           OverlapCase{{0, 0, 10, 10}, {10, 10, 20, 20}, true},   // shared corner
                                           OverlapCase{{0, 0, 10, 10}, {10.5f, 0, 20, 10}, false},
                                           OverlapCase{{0, 0, 10, 10}, {0, 10.5f, 10, 20}, false},
                                           OverlapCase{{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
                                           OverlapCase{{0, 0, 10, 10}, {-20, -20, -0.5f, 5}, false}));

class CollisionTest : public WorldFixture {
protected:
    CollisionTest()
    {
        Ship().shipX = 300.0f;
        Ship().shipY = 400.0f;  // box (310, 410)-(336, 460)
    }

    // Zero velocity keeps the shot where it is put. Shots fill the slots in order, so the first
    // one fired is slot 0 in the checks.
    void FireSmallShot(float x, float y, ShotKind kind = ShotKind::needle)
    {
        SpawnShot(Ship().smallShots, kind, x, y, 0.0f, 0.0f);
    }
};

TEST_F(CollisionTest, BodyContactAlongTheShipsBottomEdgeCostsPower)
{
    Alien alien = LiveAlien(4, 300, 0);
    // An alien's box starts 2 pixels inside its position, so y 458 puts its top at 460, exactly
    // the ship's bottom line. Edges that meet count as contact.
    alien.y = 460.0f - 2.0f;  // its box's top lies on the ship's bottom line
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(alien.hitPoints, 2.0f);
    // One contact costs the alien 1 of its 3 hit points and the ship 0.6 of its 20 power.
    EXPECT_FLOAT_EQ(Ship().power, 19.4f);
    alien.y += 0.5f;
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(alien.hitPoints, 2.0f) << "half a pixel lower: no contact";
}

TEST_F(CollisionTest, ShieldMakesContactCheap)
{
    Alien alien = LiveAlien(4, 300, 410);
    Ship().shieldTime = 0.3f;
    Ship().CollideWithAlien(&alien);
    // The shield cuts the cost from 0.6 to 0.04, while the alien still loses its full hit point.
    EXPECT_FLOAT_EQ(Ship().power, 19.96f);
    EXPECT_EQ(alien.hitPoints, 2.0f);
}

TEST_F(CollisionTest, NoContactWithTheBeamAlienOrAFadedOne)
{
    Alien beamer = LiveAlien(2, 300, 410);
    Ship().CollideWithAlien(&beamer);
    Alien faded = LiveAlien(4, 300, 410);
    // A half-faded alien passes through the ship but can still be shot, unlike the boss, which
    // ignores both until it is fully there.
    faded.pulse = 0.5f;
    Ship().CollideWithAlien(&faded);
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_EQ(beamer.hitPoints, 3.0f);
    FireSmallShot(310, 420);
    Ship().CollideWithAlien(&faded);
    EXPECT_EQ(faded.hitPoints, 2.0f) << "shots still hit it";
}

TEST_F(CollisionTest, BossIsUntouchableWhileItFadesIn)
{
    Alien boss = LiveAlien(22, 300, 410, 100);
    boss.pulse = 0.9f;
    FireSmallShot(310, 420);
    Ship().CollideWithAlien(&boss);
    EXPECT_EQ(boss.hitPoints, 100.0f);
    EXPECT_EQ(Ship().power, 20.0f);
    // The needle must survive this call, because the next one needs it for the second lost hit
    // point.
    EXPECT_EQ(Ship().smallShots[0].live, 1);
    boss.pulse = 1.0f;
    Ship().CollideWithAlien(&boss);
    EXPECT_EQ(boss.hitPoints, 100.0f - 1.0f - 1.0f) << "contact and the needle";
    EXPECT_FLOAT_EQ(Ship().power, 19.4f);
}

TEST_F(CollisionTest, TwinContactLosesTheTwinButNoPower)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Ship().shipCaptured = 1;
    // The ship's box ends at x 336 and this one starts at 362, so only the twin beside the ship is
    // touched.
    Alien alien = LiveAlien(4, 360, 410);  // box (362, 412)-(398, 448): the twin's, not the ship's
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(alien.hitPoints, 2.0f);
    EXPECT_EQ(Ship().twinShip, 0);
    EXPECT_EQ(Ship().shipCount, 1);
    // Losing the twin also clears the captured mark, along with the ship count going back to one.
    EXPECT_EQ(Ship().shipCaptured, 0);
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_GT(LiveParticles(), 20) << "the twin blew up";
}

TEST_F(CollisionTest, TwoShotsOnALastHitPointPayOnceAndTheSecondFliesOn)
{
    Alien alien = LiveAlien(4, 100, 100, 1.0f);
    FireSmallShot(110, 110);
    FireSmallShot(120, 110);
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(alien.active, 0);
    EXPECT_EQ(Ship().score, 10);
    EXPECT_EQ(Ship().smallShots[0].live, 0);
    // The first shot kills the alien, and a dead alien stops no further shots. Otherwise the kill
    // could be paid twice.
    EXPECT_EQ(Ship().smallShots[1].live, 1);
}

TEST_F(CollisionTest, BoltOfStrengthTwoHitsTwoAliens)
{
    FireSmallShot(110, 110, ShotKind::bolt);
    Alien first = LiveAlien(4, 100, 100, 10.0f);
    Alien second = LiveAlien(4, 100, 100, 10.0f);
    Ship().CollideWithAlien(&first);
    // The bolt takes 2 hit points from each alien and is used up only by the second hit, so it has
    // to stay live here.
    EXPECT_EQ(Ship().smallShots[0].live, 1);
    Ship().CollideWithAlien(&second);
    EXPECT_EQ(first.hitPoints, 8.0f);
    EXPECT_EQ(second.hitPoints, 8.0f);
    EXPECT_EQ(Ship().smallShots[0].live, 0);
    const auto particles = LiveParticlesByKind();
    EXPECT_EQ(particles.at(particleSpark), 6) << "three sparks per hit";
}

TEST_F(CollisionTest, MissileHitsSparkFromItsNose)
{
    FireSmallShot(100, 100, ShotKind::missile);
    Alien alien = LiveAlien(4, 100, 100, 10.0f);
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(LiveParticlesByKind().at(particleHitSpark), 4);
    EXPECT_EQ(alien.hitPoints, 9.5f);
}

TEST_F(CollisionTest, FlamesAreUsedUpRaysGoOnAndBeamsStopOnlyAtTheBeamAlien)
{
    SpawnShot(Ship().flameShots, ShotKind::flame, 110, 110, 0, 0);
    SpawnShot(Ship().rayShots, ShotKind::ray, 110, 90, 0, 0);
    SpawnShot(Ship().beamShots, ShotKind::beam, 120, 0, 0, 0);
    Alien alien = LiveAlien(4, 100, 100, 100.0f);
    Ship().CollideWithAlien(&alien);
    // The three hits together take 0.25 + 0.32 + 15 = 15.57, leaving 84.43. The alien has 100 hit
    // points so that it outlives them and the shots can be checked afterwards.
    EXPECT_FLOAT_EQ(alien.hitPoints, 100.0f - 0.25f - 0.32f - 15.0f);
    EXPECT_EQ(Ship().flameShots[0].live, 0);
    EXPECT_EQ(Ship().rayShots[0].live, 1);
    EXPECT_EQ(Ship().beamShots[0].live, 1);
    const auto particles = LiveParticlesByKind();
    EXPECT_EQ(particles.at(particleHitSpark), 4);
    EXPECT_EQ(particles.at(particleFlameTongue), 11);
    Alien beamer = LiveAlien(2, 100, 100, 100.0f);
    Ship().CollideWithAlien(&beamer);
    // The same beam that passed through the first alien ends at kind 2.
    EXPECT_EQ(Ship().beamShots[0].live, 0);
}

TEST_F(CollisionTest, ShootingTheCaptorFreesTheCapturedShipWhateverItsHitPoints)
{
    Alien captor = LiveAlien(2, 100, 100, 500.0f);
    // This flag marks the alien as holding a captured ship. One weak ray then brings it down
    // despite 500 hit points, and the ray is used up, though it flies on through an ordinary
    // alien.
    captor.specialFlag = 1;
    SpawnShot(Ship().rayShots, ShotKind::ray, 110, 90, 0, 0);
    Ship().CollideWithAlien(&captor);
    EXPECT_EQ(captor.active, 0);
    EXPECT_EQ(Ship().rescueActive, 1);
    EXPECT_EQ(Ship().shipHeld, 1);
    EXPECT_EQ(Ship().rayShots[0].live, 0);
    EXPECT_EQ(Ship().score, 50);
}

TEST_F(CollisionTest, BeamAlienWithItsBeamOutSurvivesTheLastHit)
{
    Alien beamer = LiveAlien(2, 100, 100, 1.0f);
    // With this flag set, the needle that would take the last point leaves 0.1 instead: no kill,
    // no score, but the ship gains 0.1 power.
    beamer.modeFlag = 1;
    FireSmallShot(110, 110);
    Ship().CollideWithAlien(&beamer);
    EXPECT_EQ(beamer.active, 1);
    EXPECT_FLOAT_EQ(beamer.hitPoints, 0.1f);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_FLOAT_EQ(Ship().power, 20.1f);
}

TEST_F(CollisionTest, NothingDiesWhileTheShipIsDestroyed)
{
    Ship().power = 0.0f;
    Alien alien = LiveAlien(4, 100, 100, 1.0f);
    // Set apart from the current 1 hit point so that the refill shows: the fatal hit puts the
    // alien back to its full 3.
    alien.maxHitPoints = 3.0f;
    FireSmallShot(110, 110);
    Ship().CollideWithAlien(&alien);
    EXPECT_EQ(alien.active, 1);
    EXPECT_EQ(alien.hitPoints, 3.0f);
    EXPECT_EQ(Ship().score, 0);
}

TEST_F(CollisionTest, NullAndInactiveAliensAreIgnored)
{
    Ship().CollideWithAlien(nullptr);
    // Placed right on the ship, where an active alien would cost both sides, so unchanged values
    // prove that it was skipped.
    Alien gone = LiveAlien(4, 300, 410);
    gone.active = 0;
    Ship().CollideWithAlien(&gone);
    EXPECT_EQ(gone.hitPoints, 3.0f);
    EXPECT_EQ(Ship().power, 20.0f);
}

}  // namespace
