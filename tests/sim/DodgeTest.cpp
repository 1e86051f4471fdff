#include <gtest/gtest.h>

#include <vector>

#include "SimFixture.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

// A storm of bullets of every harmful kind thrown at the ship from the top of the screen, aimed
// at where it is, one every few frames, on top of what the level itself does.
class BulletStorm {
public:
    explicit BulletStorm(int period) : period(period) {}

    void AfterFrame(int64_t frame)
    {
        PlayerShip* ship = session.playerShip.get();
        if (ship == nullptr || session.playfield == nullptr) {
            return;
        }
        CountDamage(*ship);
        if (frame % period != 0 || ship->power <= 0.0f) {
            return;
        }
        static constexpr int32_t kinds[] = {bulletRound, bulletSmall, bulletBlade, bulletPlasma, bulletStar,
                                            bulletMissile, bulletAimed, bulletBomb, bulletFireball, bulletBossShot};
        const int32_t kind = kinds[static_cast<size_t>(frame / period) % std::size(kinds)];
        const float x = static_cast<float>((frame * 7919) % 760);
        const float speed = 2.5f + static_cast<float>(frame % 3);
        const float flight = (ship->shipY - 20.0f) / speed;
        session.playfield->SpawnEnemyBullet(x, 20.0f, (ship->shipX + 18.0f - x) / flight, speed, kind);
        ++thrown;
    }

    int thrown = 0;
    float damage = 0.0f;  // power lost to hits

private:
    // A bullet takes at least 2.5 power at once; the shield's own cost is 0.005 a frame.
    void CountDamage(const PlayerShip& ship)
    {
        if (lastPower - ship.power >= 2.0f) {
            damage += lastPower - ship.power;
        }
        lastPower = ship.power;
    }

    int period;
    float lastPower = 0.0f;
};

// An alien that drops straight down on the ship every so often, from where the ship is when it
// appears, too tough to be shot down on the way: only moving aside keeps its body away. It moves
// between frames rather than in the world update as aliens do, so it is a step ahead of where the
// autopilot expects it: a rougher guess than the game's own aliens give.
class FallingAlien {
public:
    explicit FallingAlien(int period) : period(period) {}

    void AfterFrame(int64_t frame)
    {
        PlayerShip* ship = session.playerShip.get();
        if (ship == nullptr) {
            return;
        }
        CountContact(*ship);
        Alien& alien = levelModel.carryLayer.aliens[kAliensPerLayer - 1];
        if (frame % period == 0 && ship->power > 0.0f) {
            alien = Alien{};
            alien.kind = 4;
            alien.active = 1;
            alien.freeFlight = 1;
            alien.state = 3;  // a behaviour of its own, which kind 4 does not have: it stays put
            alien.x = ship->shipX;
            alien.y = -40.0f;
            alien.width = alien.height = 40.0f;
            alien.hitPoints = alien.maxHitPoints = 100000.0f;
            alien.pulse = 1.0f;
            alien.frame = alien.firstFrame = alien.lastFrame = 12;
            ++dropped;
        }
        if (alien.active != 0) {
            alien.y += 6.0f;
            alien.active = alien.y < 620.0f ? 1 : 0;
        }
    }

    int dropped = 0;
    float contact = 0.0f;  // power lost to touching it

private:
    // A touch takes 0.6 a frame; bullets take 2.5 and more.
    void CountContact(const PlayerShip& ship)
    {
        const float lost = lastPower - ship.power;
        if (lost > 0.3f && lost < 2.0f) {
            contact += lost;
        }
        lastPower = ship.power;
    }

    int period;
    float lastPower = 0.0f;
};

template <typename Danger>
SimResult RunInStorm(const std::vector<std::string>& arguments, Danger& storm)
{
    std::vector<const char*> argv = {"quorvex-sim"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    SimResult result;
    const std::optional<sim::SimOptions> options =
        sim::ParseOptions(static_cast<int>(argv.size()), argv.data(), result.problem);
    if (!options) {
        return result;
    }
    sim::SimRunner runner(*options);
    runner.SetFrameObserver([&](int64_t frame) { storm.AfterFrame(frame); });
    result.code = runner.Run();
    result.summary = runner.Summary();
    result.problem = runner.Problem();
    return result;
}

TEST(DodgeTest, AutopilotComesThroughAStormOfAimedBullets)
{
    BulletStorm storm(4);
    const SimResult result =
        RunInStorm({"--data", TestRouteData(), "--autopilot", "--frames", "4000", "--seed", "31"}, storm);
    ASSERT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_GE(storm.thrown, 900);
    EXPECT_EQ(result.summary.stats.shipLosses, 0);
    // A ship that stands still takes about one bullet in three; the autopilot dodges or shields.
    EXPECT_LT(storm.damage, 25.0f) << "power lost to " << storm.thrown << " bullets";
}

TEST(DodgeTest, AStillShipIsShotDownByTheSameStorm)
{
    BulletStorm storm(4);
    const SimResult result = RunInStorm({"--data", TestRouteData(), "--frames", "4000", "--seed", "31"}, storm);
    ASSERT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_GE(result.summary.stats.shipLosses, 1) << "the storm is a real danger";
}

TEST(DodgeTest, AutopilotStepsAsideFromAFallingAlien)
{
    FallingAlien alien(120);
    const SimResult result =
        RunInStorm({"--data", TestRouteData(), "--autopilot", "--frames", "3000", "--seed", "5"}, alien);
    ASSERT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_GE(alien.dropped, 20);
    // Standing still, each one would take about 15 frames of touching: 9 power.
    EXPECT_LT(alien.contact, 3.0f) << "power lost touching " << alien.dropped << " falling aliens";
}

TEST(DodgeTest, AStillShipIsHitByTheSameFallingAliens)
{
    FallingAlien alien(120);
    const SimResult result = RunInStorm({"--data", TestRouteData(), "--frames", "3000", "--seed", "5"}, alien);
    ASSERT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_GT(alien.contact, 10.0f);
}

}  // namespace
