/*
 * Checks what the death of an alien brings the player. Each test builds an alien with LiveAlien,
 * sets its active flag to 0, hands it to the ship's DestroyAlien and then reads the outcome from
 * the ship, the field or the sound bank. One table-driven test compares score, power, sounds and
 * particles for one alien kind per case. The tests after it cover effects the table has no column
 * for: the dropped bonus, released bullets, screen brightness and power that passes 100.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "WorldFixture.h"

namespace {

struct PayoutCase {
    int32_t kind;
    int32_t score;
    float power;
    // Member pointers rather than sounds, so the table can be built without a loaded bank; the
    // test applies them to its own soundBank.
    std::vector<Sound SoundBank::*> sounds;
    std::map<int32_t, int> particles;  // live particles by kind afterwards
};

// GoogleTest finds this by argument-dependent lookup and shows the kind in a failure, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* out)
{
    *out << "kind " << c.kind;
}

class PayoutTest : public WorldFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutTest, DyingAlienPaysItsScorePowerSoundsAndParticles)
{
    const PayoutCase& c = GetParam();
    LoadSounds();
    Alien alien = LiveAlien(c.kind, 200, 150);
    alien.active = 0;
    Ship().DestroyAlien(&alien);
    EXPECT_EQ(Ship().score, c.score);
    // The ship starts with 20 power and a score of 0, so the score is compared directly and the
    // power as a gain.
    EXPECT_NEAR(Ship().power, 20.0f + c.power, 1e-5);
    int played = 0;
    // The sum over the whole bank must equal the number of listed sounds. With the check below
    // that each listed one played once, nothing is left for an unlisted sound.
    for (const BankRow& row : kSoundBankTable) {
        played += row.continuous ? 0 : TimesPlayed(soundBank.*row.entry);  // those started at load
    }
    EXPECT_EQ(played, static_cast<int>(c.sounds.size())) << "no other sound";
    for (Sound SoundBank::*sound : c.sounds) {
        EXPECT_EQ(TimesPlayed(soundBank.*sound), 1);
    }
    // Map equality is exact: a particle kind missing from the case fails as surely as a wrong
    // count.
    EXPECT_EQ(LiveParticlesByKind(), c.particles);
}

using S = SoundBank;

// Kind 8 spawns the most particles, 53 + 42 + 24 + 11 + 1 = 131, which fits the pool of 400, so a
// full pool cuts no count short. Kinds 18 and 40 pay nothing and stay silent but still leave seven
// particles.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PayoutTest,
    ::testing::Values(
        PayoutCase{2, 50, 0.1f, {&S::weirdxplo}, {{8, 5}, {0, 5}}},
        PayoutCase{3, 15, 0.1f, {&S::mante80}, {{5, 6}, {13, 6}}},
        PayoutCase{11, 15, 0.1f, {&S::mante80}, {{5, 6}, {13, 6}}},
        PayoutCase{13, 15, 0.1f, {&S::mante80}, {{5, 6}, {13, 6}}},
        PayoutCase{4, 10, 0.1f, {&S::insectexplo}, {{1, 1}, {3, 11}}},
        PayoutCase{14, 10, 0.1f, {&S::insectexplo}, {{1, 1}, {3, 11}}},
        PayoutCase{15, 10, 0.1f, {&S::insectexplo}, {{1, 1}, {3, 11}}},
        PayoutCase{5, 5, 0.1f, {&S::insectexplo}, {{3, 13}, {5, 13}}},
        PayoutCase{6, 100, 0.4f, {&S::weirdxplo}, {{12, 1}, {13, 10}}},
        PayoutCase{7, 70, 0.4f, {&S::weirdxplo}, {{0, 11}, {15, 11}, {16, 1}}},
        PayoutCase{8, 500, 0.7f, {&S::explowolf, &S::explowe}, {{10, 53}, {21, 42}, {9, 24}, {4, 11}, {14, 1}}},
        PayoutCase{9, 1000, 0.7f, {&S::explowolf, &S::snakedead}, {{10, 22}, {21, 33}, {4, 11}, {9, 3}, {14, 1}}},
        PayoutCase{10, 150, 0.4f, {&S::snakedead}, {{4, 11}, {0, 11}}},
        PayoutCase{12, 150, 0.4f, {&S::explowolf}, {{9, 11}, {0, 11}}},
        PayoutCase{21, 150, 0.4f, {&S::explowolf}, {{9, 11}, {0, 11}}},
        PayoutCase{16, 150, 0.4f, {&S::explowe}, {{9, 11}, {0, 11}}},
        PayoutCase{17, 10, 0.2f, {&S::insectexplo}, {{3, 13}}},
        PayoutCase{19, 100, 0.4f, {&S::teleportback}, {{18, 1}, {8, 11}, {0, 11}}},
        PayoutCase{20, 100, 0.4f, {&S::weirdxplo}, {{0, 11}, {15, 11}, {17, 1}}},
        PayoutCase{22, 10000, 1.4f, {&S::elephantevil, &S::explowolf, &S::snakedead}, {{22, 51}, {23, 51}, {14, 5}}},
        PayoutCase{18, 0, 0.0f, {}, {{3, 4}, {5, 3}}},
        PayoutCase{40, 0, 0.0f, {}, {{3, 4}, {5, 3}}}));

class PayoutExtrasTest : public WorldFixture {};

TEST_F(PayoutExtrasTest, BonusAlienDropsABonusWhereItDied)
{
    Alien alien = LiveAlien(5, 210, 160);
    alien.active = 0;
    Ship().DestroyAlien(&alien);
    const BonusItem& item = Field().bonusItems[0];
    EXPECT_EQ(item.alive, 1.0f);
    EXPECT_EQ(item.x, 210.0f);
    EXPECT_EQ(item.y, 160.0f);
}

TEST_F(PayoutExtrasTest, GiantReleasesThreeFallingFireballs)
{
    Alien alien = LiveAlien(9, 200, 100);
    alien.active = 0;
    Ship().DestroyAlien(&alien);
    const auto& bullets = Field().enemyBullets;
    for (int i = 0; i < 3; ++i) {
        // All three start 30 right of and 30 below the alien's position, (200, 100) giving (230,
        // 130), and differ only in sideways speed.
        EXPECT_EQ(bullets[i].kind, bulletFireball);
        EXPECT_EQ(bullets[i].x, 230.0f);
        EXPECT_EQ(bullets[i].y, 130.0f);
        EXPECT_EQ(bullets[i].vy, 3.5f);
        EXPECT_EQ(bullets[i].damage, 15.0f);
    }
    EXPECT_EQ(bullets[0].vx, 0.0f);
    EXPECT_EQ(bullets[1].vx, 1.5f);
    EXPECT_EQ(bullets[2].vx, -1.5f);
}

TEST_F(PayoutExtrasTest, GhostsDeathBrightensTheScreenAgain)
{
    Ship().brightnessStep = -0.01f;
    Alien alien = LiveAlien(19, 200, 100);
    alien.active = 0;
    Ship().DestroyAlien(&alien);
    EXPECT_EQ(Ship().brightnessStep, 0.01f);
}

TEST_F(PayoutExtrasTest, PowerIsNotCappedHere)
{
    // Kind 8 pays 0.7, so 99.9 becomes 100.6; a limit of 100 inside DestroyAlien would fail here.
    Ship().power = 99.9f;
    Alien alien = LiveAlien(8, 200, 100);
    alien.active = 0;
    Ship().DestroyAlien(&alien);
    EXPECT_FLOAT_EQ(Ship().power, 100.6f);
}

}  // namespace
