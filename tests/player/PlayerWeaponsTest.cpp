/*
 * Checks what each weapon spawns, how the shots move and when they are freed, and which sound goes
 * with them. A press goes through DrawAndFire, which puts shots into a pool that depends on the
 * weapon, and UpdateShots then moves, frees and counts them. The tests set the weapon, side guns
 * and allowance by hand, so the power gauge plays no part. The ship stands at (100, 300), and the
 * expected positions are offsets from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "world/EffectSheet.h"

namespace {

// The part of a shot that the tests compare: where it is and how it moves. The floats are compared
// exactly, which works because the expected values are small numbers that a float holds without
// rounding.
struct Spawned {
    float x, y, vx, vy;
    bool operator==(const Spawned&) const = default;
};

// Lets a failed comparison print the shots as numbers, as GoogleTest would otherwise show their
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Spawned& s)
{
    return out << "(" << s.x << ", " << s.y << ", " << s.vx << ", " << s.vy << ")";
}

class PlayerWeaponsTest : public GameFixture {
protected:
    PlayerWeaponsTest()
    {
        CreateSessionObjects();
        Ship().shipX = 100.0f;
        Ship().shipY = 300.0f;
    }

    // One press of fire with this weapon.
    void Fire(uint8_t weapon, uint8_t sideGuns, int32_t maxShots = 50)
    {
        Ship().weapon = weapon;
        Ship().sideGuns = sideGuns;
        Ship().maxShots = maxShots;
        // Sets the press directly and skips the repeat delay in Control, so calls in a row can
        // each fire.
        Ship().firePressed = true;
        Ship().DrawAndFire();
    }

    // Collects the live shots of any pool in slot order. In a pool that was empty this is the
    // order they were spawned in, and the expected lists depend on it.
    template <typename Pool>
    static std::vector<Spawned> Live(const Pool& pool)
    {
        std::vector<Spawned> found;
        for (const Shot& shot : pool) {
            if (shot.live != 0) {
                found.push_back({shot.x, shot.y, shot.vx, shot.vy});
            }
        }
        return found;
    }
};

TEST_F(PlayerWeaponsTest, NeedlesFromTheNoseAndTheSideGuns)
{
    Fire(0, 1);
    // The nose pair starts at 100 + 13 and 100 + 27. The side pair starts lower and drifts outward
    // by 1 a frame.
    EXPECT_EQ(Live(Ship().smallShots), (std::vector<Spawned>{{113, 305, 0, -6}, {127, 305, 0, -6},
                                                               {102, 326, -1, -6}, {138, 326, 1, -6}}));
    const Shot& needle = Ship().smallShots[0];
    EXPECT_EQ(needle.srcX1, 5.0f);
    EXPECT_EQ(needle.width, 6.0f);
    EXPECT_EQ(needle.height, 10.0f);
    EXPECT_EQ(needle.damage, 1.0f);
    EXPECT_EQ(needle.strength, 1.0f);
}

TEST_F(PlayerWeaponsTest, BoltsWithTwoPairsOfSideGunsAndTheTwinRepeatingThem)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Fire(1, 2);
    const auto shots = Live(Ship().smallShots);
    // Each ship fires two bolts and two pairs from the side guns: 6 shots, doubled by the twin.
    ASSERT_EQ(shots.size(), 12u);
    EXPECT_EQ(shots[4], (Spawned{102, 326, -2, -6}));
    EXPECT_EQ(shots[5], (Spawned{138, 326, 2, -6}));
    EXPECT_EQ(shots[6], (Spawned{154, 305, 0, -6})) << "the twin's first bolt, 41 to the right";
    EXPECT_EQ(Ship().smallShots[0].damage, 2.0f);
}

TEST_F(PlayerWeaponsTest, MissileAndFlames)
{
    Fire(3, 2);
    // Side guns are fitted, yet the missile leaves alone: they add nothing to this weapon.
    EXPECT_EQ(Live(Ship().smallShots), (std::vector<Spawned>{{110, 295, 0, -8}}));
    EXPECT_EQ(Ship().smallShots[0].srcX1, static_cast<float>(sheet::missileShot.left));
    Fire(2, 2);
    EXPECT_EQ(Live(Ship().flameShots), (std::vector<Spawned>{{115, 295, 0, 0}, {100, 320, 0, 0}, {130, 320, 0, 0}}));
    EXPECT_EQ(Ship().flameShots[0].damage, 15.0f);
}

TEST_F(PlayerWeaponsTest, FlamesAccelerateToTheirTerminalSpeed)
{
    Fire(2, 0);
    Shot& flame = Ship().flameShots[0];
    const float terminal = flame.terminalVy;
    // A flame gets one of two terminal speeds, so the test reads its value instead of assuming
    // one.
    EXPECT_TRUE(terminal == -7.0f || terminal == -8.5f);
    Ship().UpdateShots();
    EXPECT_FLOAT_EQ(flame.vy, -0.2f);
    // At 0.2 a frame the faster speed of 8.5 takes 43 updates, so 60 are enough. The loop also
    // ends if the flame is freed on the way.
    for (int i = 0; i < 60 && flame.live != 0; ++i) {
        Ship().UpdateShots();
    }
    EXPECT_EQ(flame.vy, terminal);
}

TEST_F(PlayerWeaponsTest, BeamsFollowTheShipTwoAtATime)
{
    Fire(4, 0);
    ASSERT_EQ(Live(Ship().beamShots).size(), 2u);
    Fire(4, 0);
    EXPECT_EQ(Live(Ship().beamShots).size(), 2u) << "fewer than two following beams are needed for more";
    Ship().shipX = 200.0f;
    Ship().UpdateShots();
    const auto beams = Live(Ship().beamShots);
    // The x is taken from the ship again at each update, 200 + 11 and 200 + 24, while the y keeps
    // moving up by the beam's own speed.
    EXPECT_EQ(beams[0].x, 211.0f);
    EXPECT_EQ(beams[1].x, 224.0f);
    EXPECT_EQ(beams[0].y, 295.0f - 6.0f);
}

TEST_F(PlayerWeaponsTest, WithTheTwinTheRaysAlternateBetweenTheShips)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Fire(4, 2);
    Fire(4, 2);
    const auto rays = Live(Ship().rayShots);
    ASSERT_EQ(rays.size(), 8u);
    // The ship's own pair starts at 111 and its side guns at 105. Adding the twin's 41 gives 152
    // and 146.
    EXPECT_EQ(rays[0], (Spawned{152, 295, 0, -6})) << "the twin's pair";
    EXPECT_EQ(rays[2], (Spawned{105, 300, 0, -5})) << "side guns";
    EXPECT_EQ(rays[4], (Spawned{146, 300, 0, -5})) << "side guns of the twin";
    EXPECT_EQ(rays[6], (Spawned{111, 295, 0, -4})) << "then the ship's own pair";
    EXPECT_TRUE(Live(Ship().beamShots).empty());
}

TEST_F(PlayerWeaponsTest, AllowanceLetsOneVolleyMoreAtTheLimitAndNoneAbove)
{
    Ship().liveShots = 4;
    Fire(0, 0, 4);
    EXPECT_EQ(Live(Ship().smallShots).size(), 2u);
    // Empties the pool so that shots from the press before are not counted for the next one.
    Ship().smallShots = {};
    Ship().liveShots = 5;
    Fire(0, 0, 4);
    EXPECT_TRUE(Live(Ship().smallShots).empty());
    // Only the count of ships is raised, so the 5 live shots now fit in 2 x 4 while the press
    // still spawns a single pair.
    Ship().shipCount = 2;
    Fire(0, 0, 4);
    EXPECT_EQ(Live(Ship().smallShots).size(), 2u) << "the twin doubles the allowance";
}

TEST_F(PlayerWeaponsTest, LiveShotsAreCountedFromOne)
{
    Fire(0, 1);
    Ship().UpdateShots();
    // Four shots are in the air and the count begins at 1, so an allowance of 4 is reached with
    // three shots out.
    EXPECT_EQ(Ship().liveShots, 5);
}

TEST_F(PlayerWeaponsTest, FullPoolTakesNoMoreShots)
{
    for (Shot& shot : Ship().smallShots) {
        shot.live = 1;
        // Marks every slot. A new shot would start at y 305, so an unchanged 100 proves that no
        // slot was overwritten.
        shot.y = 100.0f;
    }
    Fire(0, 0);
    EXPECT_TRUE(std::ranges::all_of(Ship().smallShots, [](const Shot& s) { return s.y == 100.0f; }));
}

TEST_F(PlayerWeaponsTest, ShotIsFreedOnlyOnceWhollyAboveTheScreen)
{
    Fire(0, 0);
    Shot& needle = Ship().smallShots[0];
    needle.y = -4.0f;  // moves to -10: exactly its height above
    Ship().UpdateShots();
    EXPECT_EQ(needle.live, 1);
    // The needle moves from -10 to -16, past its height of 10, and gives up its slot.
    Ship().UpdateShots();
    EXPECT_EQ(needle.live, 0);
    // Takes slot 0 again, which was freed just above, so the reference needle now names the new
    // shot.
    Fire(0, 0);
    needle.x = 799.0f;
    needle.vx = 1.0f;
    Ship().UpdateShots();
    EXPECT_EQ(needle.live, 0) << "x 800 is off the screen";
}

TEST_F(PlayerWeaponsTest, NoShotsWhileTheTentaclesAreOut)
{
    Ship().tentaclesOn = 1;
    // Flames are the weapon to test here, because the gauge can still choose them while the
    // tentacles are out.
    Fire(2, 2);
    EXPECT_TRUE(Live(Ship().flameShots).empty());
}

TEST_F(PlayerWeaponsTest, EachWeaponHasItsSound)
{
    LoadSounds();
    Fire(0, 0);
    EXPECT_EQ(TimesPlayed(soundBank.shot), 1);
    Fire(1, 0);
    EXPECT_EQ(TimesPlayed(soundBank.tir2), 1);
    Fire(3, 0);
    EXPECT_EQ(TimesPlayed(soundBank.worm), 1);
    Fire(2, 0);
    Fire(2, 0);
    EXPECT_EQ(TimesPlayed(soundBank.laser), 1) << "the flame's sound is not restarted while it plays";
    // Checked before any beam is fired, so the hum heard further down can only come from the beam.
    EXPECT_TRUE(IsSilent(soundBank.tchoo));
    Fire(4, 0);
    Ship().UpdateShots();
    EXPECT_FALSE(IsSilent(soundBank.tchoo)) << "the beam hums while it is out";
    Ship().shieldTime = 0.5f;
    Ship().DrawAndFire();
    EXPECT_FALSE(IsSilent(soundBank.electric));
}

// A press that spawns nothing (over the allowance, or no free slot) is silent: a player tapping
// fire hears the gun only when it fires.
struct PressSoundCase {
    const char* name;
    uint8_t weapon;
    // A pointer to a member, so the cases can name a sound before any are loaded. The test looks
    // it up in soundBank when it runs.
    Sound SoundBank::*sound;
};

class PressSoundTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<PressSoundCase> {};

TEST_P(PressSoundTest, SoundsOnlyWhenAShotOfThePressSpawns)
{
    LoadSounds();
    const PressSoundCase& c = GetParam();
    const Sound& sound = soundBank.*c.sound;
    Ship().liveShots = 5;
    Fire(c.weapon, 2, 4);
    ASSERT_TRUE(Live(Ship().smallShots).empty());
    EXPECT_EQ(TimesPlayed(sound), 0) << "refused by the allowance";

    for (Shot& shot : Ship().smallShots) {
        shot.live = 1;
    }
    // With one live shot counted and an allowance of 50, only the full pool can stop this press.
    Ship().liveShots = 1;
    Fire(c.weapon, 2);
    EXPECT_EQ(TimesPlayed(sound), 0) << "no free slot";

    Ship().smallShots = {};
    Ship().liveShots = 4;
    Fire(c.weapon, 2, 4);
    EXPECT_FALSE(Live(Ship().smallShots).empty());
    // Counts the plays since the start of the test, so it also confirms that the two refused
    // presses stayed silent.
    EXPECT_EQ(TimesPlayed(sound), 1) << "the press that fires";
}

// Covers the weapons that fire into smallShots, the only pool this test looks at.
INSTANTIATE_TEST_SUITE_P(Weapons, PressSoundTest,
                         ::testing::Values(PressSoundCase{"needle", 0, &SoundBank::shot},
                                           PressSoundCase{"bolt", 1, &SoundBank::tir2},
                                           PressSoundCase{"missile", 3, &SoundBank::worm}),
                         [](const ::testing::TestParamInfo<PressSoundCase>& info) { return std::string(info.param.name); });

}  // namespace
