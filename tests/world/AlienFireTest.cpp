/*
 * Runs the aliens' weapon code one call at a time with its random numbers chosen beforehand, then
 * checks what comes out: bullets, bolts, flames, sounds, drawn lines and changes to the alien
 * itself. A test places ship and alien and names the draws it wants; a seed that yields them goes
 * into the shared generator before the weapons fire. Comparing the generator's state afterwards
 * shows whether the code drew as often as expected, so an added or dropped draw fails a test even
 * when the bullets look right. A table covers the shots kind by kind, single tests cover limits
 * and exceptions, and a derived fixture covers the laser sight.
 */
#include "world/AlienFire.h"

#include <gtest/gtest.h>

#include <vector>

#include "RandomDraws.h"
#include "WorldFixture.h"
#include "world/WorldCounters.h"

namespace {

using platform::headless::DrawRecord;

// The ship stands at (300, 400); the aliens are 40 x 40 at (100, 100) unless a test says otherwise.
class AlienFireTest : public WorldFixture {
protected:
    // Sounds are loaded before anything fires because the tests count plays, and one of them
    // depends on a sound that is still playing.
    AlienFireTest()
    {
        LoadSounds();
        Ship().shipX = 300.0f;
        Ship().shipY = 400.0f;
    }

    // Sets the fields the firing rules look at. Free flight is on because the ghost kind does
    // nothing on its entry path, and heading 180 points straight down the screen. Tests that need
    // another flight phase change the returned alien before firing.
    static Alien Shooter(int32_t kind, int32_t state, float x = 100.0f, float y = 100.0f)
    {
        Alien alien = LiveAlien(kind, x, y);
        alien.freeFlight = 1;
        alien.state = state;
        alien.heading = 180.0f;
        return alien;
    }

    // Fires once with the draws given; true when exactly those draws were made.
    bool FireWith(Alien& alien, const std::vector<Draw>& draws)
    {
        // The draws are matched in order, so the list must follow the order in which the weapon
        // code asks for them. The same seed serves twice: once to work out the state after that
        // many draws, once for the real call.
        const uint32_t seed = SeedGiving(draws);
        const uint32_t after = StateAfter(seed, draws.size());
        SeedRandom(seed);
        FireAlienWeapons(&alien);
        // A missing or extra draw leaves the generator in another state. The result says nothing
        // about bullets, so callers check those separately.
        return GetRandomState() == after;
    }

    // Copies the live bullets in slot order. Bullets are never cleared between calls here, so a
    // test that fires several times sees the sum of its shots.
    std::vector<EnemyBullet> LiveBulletList() const
    {
        std::vector<EnemyBullet> live;
        for (const EnemyBullet& bullet : session.playfield->enemyBullets) {
            if (bullet.life > 0.0f) {
                live.push_back(bullet);
            }
        }
        return live;
    }

    // Picks the line records out of everything drawn so far. The recorder keeps adding up, so a
    // test that looks at single frames has to clear it before each one.
    std::vector<DrawRecord> Lines() const
    {
        std::vector<DrawRecord> lines;
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            if (draw.kind == DrawRecord::Kind::Line) {
                lines.push_back(draw);
            }
        }
        return lines;
    }

    int ActiveBolts() const
    {
        // Bolts are counted by their active flag, while bullets and flames count as live by a life
        // above zero.
        return static_cast<int>(std::ranges::count_if(session.playfield->lightningBolts,
                                                      [](const LightningBolt& b) { return b.active == 1; }));
    }
};

// The expected start of one bullet: position, velocity in pixels per call of the update, and kind.
// Positive vy moves down the screen, which is why only the bomb, thrown upwards first, has a
// negative one.
struct Spawned {
    float x;
    float y;
    float vx;
    float vy;
    int32_t kind;
};

struct FireCase {
    const char* name;
    int32_t kind;
    int32_t state;
    std::vector<Draw> draws;  // the spread first, then the kind's own
    // Expected in slot order, so the fan lists its middle shot first. An empty list demands that
    // nothing is fired, although the draws must still be made.
    std::vector<Spawned> bullets;
    // Members of the sound bank rather than sounds, looked up in the loaded bank when the test
    // runs. Only the listed sounds are checked; an empty list makes no claim about silence.
    std::vector<Sound SoundBank::*> sounds;
};

// A draw is given as its limit, then the lowest and highest result accepted. This one accepts
// every result from 0 to 99 but still counts as one draw, for cases where the sideways spread does
// not matter.
constexpr Draw kAnySpread{100, 0, 99};
constexpr Draw kSpreadOfOne{100, 72, 72};  // (72 - 50) / 22 = 1.0
// (28 - 50) / 22 = -1.0. The insects use the spread as vx unchanged, while eggs and bombs take
// half of it, so the egg case expects -0.5.
constexpr Draw kSpreadOfMinusOne{100, 28, 28};

// The plain fixture is already a test class, so only the parameter interface is added to it.
class AlienFireTableTest : public AlienFireTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(AlienFireTableTest, KindFiresItsBulletsFromItsPlaceAtItsSpeed)
{
    const FireCase& c = GetParam();
    Alien alien = Shooter(c.kind, c.state);
    EXPECT_TRUE(FireWith(alien, c.draws)) << "draws exactly the spread and the kind's own";
    const std::vector<EnemyBullet> live = LiveBulletList();
    // Stops here on a wrong count, since the loop below indexes both lists with the same number.
    ASSERT_EQ(live.size(), c.bullets.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(live[i].kind, c.bullets[i].kind);
        EXPECT_FLOAT_EQ(live[i].x, c.bullets[i].x);
        EXPECT_FLOAT_EQ(live[i].y, c.bullets[i].y);
        EXPECT_FLOAT_EQ(live[i].vx, c.bullets[i].vx);
        EXPECT_FLOAT_EQ(live[i].vy, c.bullets[i].vy);
    }
    for (Sound SoundBank::*sound : c.sounds) {
        EXPECT_EQ(TimesPlayed(soundBank.*sound), 1);
    }
}

// R is 600: R/4 = 150, R/6 = 100, R/9 = 66, R/10 = 60.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AlienFireTableTest,
    ::testing::Values(
        // Turrets aim at the ship 300 pixels below: vx = 2 * 200 / 300.
        FireCase{"turret", 3, 1, {kAnySpread, {150, 1, 1}}, {{106, 106, 4.0f / 3.0f, 2.0f, 7}}, {&SoundBank::flyshot}},
        FireCase{"turret17", 17, 0, {kAnySpread, {150, 1, 1}}, {{106, 106, 4.0f / 3.0f, 2.0f, 7}}, {}},
        FireCase{"turretMisses", 3, 1, {kAnySpread, {150, 2, 2}}, {}, {}},
        FireCase{"insect4", 4, 1, {kSpreadOfOne, {600, 10, 10}}, {{106, 106, 1.0f, 2.0f, 2}}, {&SoundBank::laserguntiny2}},
        FireCase{"insect14", 14, 2, {kSpreadOfMinusOne, {600, 10, 10}}, {{106, 106, -1.0f, 2.0f, 2}}, {}},
        FireCase{"insect15", 15, 0, {kSpreadOfOne, {600, 10, 10}}, {{106, 106, 1.0f, 2.0f, 2}}, {}},
        FireCase{"insectMisses", 4, 1, {kAnySpread, {600, 11, 11}}, {}, {}},
        FireCase{"beetle11", 11, 1, {kSpreadOfOne, {600, 10, 10}}, {{106, 106, 1.0f, 2.5f, 2}}, {}},
        FireCase{"beetle13", 13, 1, {kSpreadOfMinusOne, {600, 10, 10}}, {{106, 106, -1.0f, 2.5f, 2}}, {}},
        FireCase{"spore", 6, 1, {kAnySpread, {100, 1, 1}}, {{110, 130, 0, 0, 9}}, {&SoundBank::eyegloup}},
        FireCase{"egg", 7, 1, {kSpreadOfMinusOne, {20, 1, 1}}, {{120, 140, -0.5f, 0.5f, 8}}, {&SoundBank::oeuf}},
        FireCase{"laserAlienAtRest", 10, 1, {kAnySpread, {60, 1, 1}}, {{115, 115, 0, 3.0f, 4}},
                 {&SoundBank::laserguntiny2}},
        FireCase{"missilesFromTheLeftLauncher", 12, 1, {kAnySpread, {150, 1, 1}, {2, 1, 1}}, {{105, 136, 0, 2.9f, 6}},
                 {&SoundBank::missile}},
        FireCase{"missilesFromTheRightLauncher", 12, 1, {kAnySpread, {150, 1, 1}, {2, 0, 0}}, {{140, 136, 0, 2.9f, 6}},
                 {}},
        // Diving it aims: vx = 200 / 150, and vy = -300 / 150 is raised to 1.8.
        FireCase{"aimedShotsOnTheMove", 12, 2, {kAnySpread, {150, 1, 1}}, {{115, 130, 200.0f / 150.0f, 1.8f, 5}},
                 {&SoundBank::firewolf}},
        FireCase{"missiles21", 21, 1, {kAnySpread, {100, 1, 1}, {2, 1, 1}}, {{105, 136, 0, 2.9f, 6}}, {}},
        FireCase{"aimedShots21", 21, 0, {kAnySpread, {100, 1, 1}}, {{115, 130, 200.0f / 150.0f, 1.8f, 5}}, {}},
        FireCase{"fanOfThree", 16, 2, {kAnySpread, {600, 5, 9}},
                 {{130, 130, 0, 2.2f, 7}, {130, 130, -1, 1.8f, 7}, {130, 130, 1, 1.8f, 7}}, {&SoundBank::laserguntiny2}},
        FireCase{"noFanFromTheRay", 16, 3, {kAnySpread, {600, 5, 9}}, {}, {}},
        FireCase{"bombThenEgg", 20, 1, {kSpreadOfOne, {66, 1, 1}, {150, 5, 5}},
                 {{120, 140, 0.5f, -4.0f, 10}, {120, 140, 0.5f, 0.5f, 8}}, {&SoundBank::laserguntiny2, &SoundBank::oeuf}},
        FireCase{"eggWithoutBomb", 20, 1, {kSpreadOfOne, {66, 2, 2}, {150, 5, 5}}, {{120, 140, 0.5f, 0.5f, 8}}, {}},
        FireCase{"giantOnlyDraws", 9, 3, {kAnySpread, {32768, 0, 32767}}, {}, {}},
        FireCase{"captorNever", 2, 2, {kAnySpread}, {}, {}},
        FireCase{"bonusAlienNever", 5, 1, {kAnySpread}, {}, {}},
        FireCase{"turretGiantNever", 8, 3, {kAnySpread}, {}, {}},
        FireCase{"ghostNever", 19, 1, {kAnySpread}, {}, {}},
        FireCase{"bossNever", 22, 3, {kAnySpread}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlienFireTest, HeldShipSilencesEveryKindWithoutADraw)
{
    Ship().shipHeld = 1;
    // The laser alien is put into its dive because that is where it can call a lightning strike;
    // the others stay in state 1.
    for (int32_t kind = 2; kind <= 22; ++kind) {
        Alien alien = Shooter(kind, kind == 10 ? 2 : 1);
        SeedRandom(5);
        // Many calls give a shot with long odds the chance to show up. Even a single draw in any
        // of them would move the state away from 5.
        for (int i = 0; i < 2000; ++i) {
            FireAlienWeapons(&alien);
        }
        EXPECT_EQ(GetRandomState(), 5u) << "kind " << kind;
    }
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(ActiveBolts(), 0);
}

TEST_F(AlienFireTest, TurretHoldsItsFireAtAShipTooCloseOrWhenTooLow)
{
    const std::vector<Draw> hit = {kAnySpread, {150, 1, 1}};
    Ship().shipY = 180.0f;  // 80 below
    Alien close = Shooter(3, 1);
    // The draws come out as for a hit, yet no bullet follows: the distance is judged apart from
    // the random choice, and a ship 80 pixels below is too near.
    EXPECT_TRUE(FireWith(close, hit));
    Alien low = Shooter(3, 1, 100.0f, 451.0f);
    // The ship is now 139 pixels below this alien and 140 below the next one, so the two cases
    // differ by a single pixel of height.
    Ship().shipY = 590.0f;
    EXPECT_FALSE(FireWith(low, hit)) << "below y 450 it does not even draw";
    EXPECT_EQ(LiveBullets(), 0);
    Alien atTheLine = Shooter(3, 1, 100.0f, 450.0f);
    EXPECT_TRUE(FireWith(atTheLine, hit));
    EXPECT_EQ(LiveBullets(), 1);
}

// One egg at a time: while the last egg's sound plays, the egg layer does not even draw for an
// egg, and the bomber draws for both but lays none (its bomb still flies).
TEST_F(AlienFireTest, EggLayersWaitForTheLastEggsSound)
{
    // This is the one play counted at the end of the test; an egg laid by either alien would raise
    // it to two.
    PlaySound(soundBank.oeuf);
    ASSERT_TRUE(IsSoundPlaying(soundBank.oeuf));
    Alien layer = Shooter(7, 1);
    EXPECT_TRUE(FireWith(layer, {kAnySpread})) << "only the spread";
    EXPECT_EQ(LiveBullets(), 0);

    Alien bomber = Shooter(20, 1);
    EXPECT_TRUE(FireWith(bomber, {kSpreadOfOne, {66, 1, 1}, {150, 5, 5}}));
    const std::vector<EnemyBullet> live = LiveBulletList();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].kind, bulletBomb);
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1) << "no second egg sound";
}

TEST_F(AlienFireTest, BomberAboveTheLineOnly)
{
    Alien low = Shooter(20, 1, 100.0f, 411.0f);
    EXPECT_TRUE(FireWith(low, {kAnySpread})) << "below y 410 it does not draw for bomb or egg";
    Alien atTheLine = Shooter(20, 1, 100.0f, 410.0f);
    // A 1 releases the bomb and a 0 lays no egg, so the single bullet is the bomb. Height 410
    // itself still counts as high enough.
    EXPECT_TRUE(FireWith(atTheLine, {kAnySpread, {66, 1, 1}, {150, 0, 0}}));
    EXPECT_EQ(LiveBullets(), 1);
}

TEST_F(AlienFireTest, MissileVolleyLightsTheLaunchersFlame)
{
    Alien alien = Shooter(12, 1);
    // The third draw picks the launcher: 1 is the left one, whose missile starts at x 105, and 0
    // the right one at x 140.
    FireWith(alien, {kAnySpread, {150, 1, 1}, {2, 1, 1}});
    FireWith(alien, {kAnySpread, {150, 1, 1}, {2, 0, 0}});
    int flames = 0;
    for (const ExhaustFlame& flame : Field().exhaustFlames) {
        if (flame.life > 0.0f) {
            EXPECT_EQ(flame.kind, flameLong);
            ++flames;
        }
    }
    EXPECT_EQ(flames, 2);
    // Relies on the flames taking their slots in firing order.
    EXPECT_LT(Field().exhaustFlames[0].x, Field().exhaustFlames[1].x) << "left launcher, then right";
}

TEST_F(AlienFireTest, LowestFireRateKeepsEveryDivisorAboveZero)
{
    session.effectiveFireRate = 100;
    Alien bomber = Shooter(20, 1);
    // Whole-number division of the rate gives the limits: 100 / 9 = 11 for the bomb and 100 / 4 =
    // 25 for the egg. With 100 / 10 = 10 for the laser alien, all three shots must fly.
    EXPECT_TRUE(FireWith(bomber, {kAnySpread, {11, 1, 1}, {25, 5, 5}}));
    Alien laser = Shooter(10, 1);
    EXPECT_TRUE(FireWith(laser, {kAnySpread, {10, 1, 1}}));
    EXPECT_EQ(LiveBullets(), 3);
}

TEST_F(AlienFireTest, GhostKindFadesOnlyInFreeFlight)
{
    const std::vector<Draw> fade = {kAnySpread, {600, 20, 21}};
    Alien entering = Shooter(18, 4);
    entering.freeFlight = 0;
    EXPECT_FALSE(FireWith(entering, fade)) << "on its path it does not even draw";
    EXPECT_EQ(entering.kind, 18);

    Alien flying = Shooter(18, 1);
    // Seeded by hand instead of through the helper, because the number of draws is not checked
    // here. What counts is the change to kind 19, which the table lists as never firing.
    SeedRandom(SeedGiving(fade));
    FireAlienWeapons(&flying);
    EXPECT_EQ(flying.kind, 19);
    EXPECT_EQ(flying.frame, 26);
    EXPECT_EQ(flying.firstFrame, 26);
    EXPECT_EQ(flying.lastFrame, 26);
    EXPECT_EQ(flying.frameDelay, 500);
    EXPECT_EQ(flying.pulse, 0.15f);
    EXPECT_EQ(flying.pulseStep, 0.002f);
    EXPECT_EQ(Ship().brightnessStep, -0.01f) << "the screen tints red";
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleTeleportFlash, 1}}));
    // The flash starts 15 pixels left of the alien's 100.
    EXPECT_EQ(Field().particles[0].x, 85.0f);
    EXPECT_EQ(TimesPlayed(soundBank.teleport), 1);
}

// The laser alien dives straight down at the ship below it.
class LaserSightTest : public AlienFireTest {
protected:
    // Puts the ship under the alien's nose, far enough into the dive for the sight to be on.
    LaserSightTest()
    {
        Ship().shipX = 300.0f;
        Ship().shipY = 450.0f;
        alien = Shooter(10, 2, 300.0f, 100.0f);
        alien.pathPos = 20.0f;
        alien.pulse = 0.0f;
    }

    // Kept in the fixture so that what one call changes in it, such as its pulse, carries over to
    // the next frame.
    Alien alien;
};

TEST_F(LaserSightTest, SightOnTheShipTurnsGreenAndCallsOneStrike)
{
    // Three frames on target must draw the sight three times but share one strike and one sound.
    for (int frame = 0; frame < 3; ++frame) {
        headless.renderer.ClearDraws();
        FireAlienWeapons(&alien);
        const std::vector<DrawRecord> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].color, (platform::Color{0.2f, 1.0f, 0.2f, 0.15f}));
        EXPECT_EQ(lines[0].lineWidth, 16.0f);
        EXPECT_NEAR(lines[0].corners[0].x, 328.0f, 1e-3) << "from the nose, straight down";
        EXPECT_NEAR(lines[0].corners[0].y - lines[0].corners[1].y, 780.0f, 1e-2) << "GL's y runs upwards";
    }
    EXPECT_EQ(ActiveBolts(), 1);
    EXPECT_EQ(TimesPlayed(soundBank.firesnake), 1);
    EXPECT_NEAR(alien.pulse, 0.3f, 1e-6) << "charged for the rest of the dive";
    EXPECT_EQ(LiveBullets(), 0);
}

TEST_F(LaserSightTest, SightOffTheShipStaysPaleAndCallsNothing)
{
    // The ship's bearing is about 179.9 degrees, so 173 misses by 6.9 and 174 by 5.9. The limit of
    // 6 lies between them.
    alien.heading = 173.0f;  // 6.9 degrees off
    FireAlienWeapons(&alien);
    const std::vector<DrawRecord> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, (platform::Color{0.7f, 1.0f, 0.7f, 0.15f}));
    alien.heading = 174.0f;  // within 6 degrees
    FireAlienWeapons(&alien);
    EXPECT_EQ(ActiveBolts(), 1);
}

TEST_F(LaserSightTest, EarlyInTheDiveItFiresPlainShots)
{
    // At 10 the alien still behaves as it does at rest, drawing below 60 for a plain shot; at 20,
    // the fixture's value, the sight has replaced that.
    alien.pathPos = 10.0f;
    EXPECT_TRUE(FireWith(alien, {kAnySpread, {60, 1, 1}}));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(ActiveBolts(), 0);
    EXPECT_EQ(LiveBullets(), 1);
}

}  // namespace
