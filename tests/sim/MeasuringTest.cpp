// The tools that measure how hard a level is: the weaker autopilot and the per-level meter.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "Autopilot.h"
#include "GameHost.h"
#include "LevelMeter.h"
#include "SimFixture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

// A ship alone on an empty field, low on the screen where the autopilot keeps it.
class HandicapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::ResetGameGlobals();
        session.playfield = std::make_unique<Playfield>();
        session.playerShip = std::make_unique<PlayerShip>();
        session.playerShip->shipY = 440.0f;
        levelModel.layerCount = 1;
    }

    void TearDown() override
    {
        session.playerShip.reset();
        session.playfield.reset();
        sim::ResetGameGlobals();
    }

    static int32_t MouseX(sim::Autopilot& pilot, int64_t frame)
    {
        return pilot.InputFor(frame, sim::Screen::session).mouseX;
    }

    platform::headless::HeadlessPlatform headless;
};

// With nothing to shoot the pilot heads for the middle, 23 pixels to the left of a ship at 400.
TEST_F(HandicapTest, ASlowerHandTakesSmallerSteps)
{
    session.playerShip->shipX = 400.0f;
    sim::Autopilot full;
    sim::Autopilot slow({1, 0.5f});
    EXPECT_EQ(MouseX(full, 0), 392);
    EXPECT_EQ(MouseX(slow, 0), 396);
}

// A ship already where it wants to be stands still, until a bullet comes down on it.
TEST_F(HandicapTest, ASlowPilotSeesTheBulletOnlyWhenItLooksAgain)
{
    session.playerShip->shipX = 377.0f;
    sim::Autopilot full;
    sim::Autopilot slow({8, 1.0f});
    const int32_t standing = MouseX(full, 0);
    ASSERT_EQ(MouseX(slow, 0), standing);
    session.playfield->SpawnEnemyBullet(390.0f, 360.0f, 0.0f, 4.0f, bulletRound);
    EXPECT_NE(MouseX(full, 1), standing) << "the full pilot dodges at once";
    for (int64_t frame = 1; frame < 8; ++frame) {
        EXPECT_EQ(MouseX(slow, frame), standing) << "frame " << frame;
    }
    EXPECT_NE(MouseX(slow, 8), standing) << "it dodges once it looks again";
}

// A whole run of the test route, measured level by level.
TEST(LevelMeter, SumsUpEachLevelOfARun)
{
    std::vector<const char*> argv = {"quorvex-sim", "--data", nullptr, "--autopilot", "--difficulty", "3",
                                     "--seed", "7"};
    const std::string data = TestRouteData();
    argv[2] = data.c_str();
    std::string error;
    const std::optional<sim::SimOptions> options =
        sim::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    sim::SimRunner runner(*options);
    sim::LevelMeter meter;
    runner.SetFrameObserver([&](int64_t) { meter.Observe(); });
    ASSERT_EQ(runner.Run(), sim::exitOk) << runner.Problem();
    const sim::RunStats& stats = runner.Summary().stats;
    ASSERT_TRUE(stats.routeFinished);

    const std::vector<sim::LevelFigures>& levels = meter.Levels();
    ASSERT_EQ(static_cast<int32_t>(levels.size()), stats.levelsCleared);
    int32_t bullets = 0;
    int32_t losses = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const sim::LevelFigures& level = levels[i];
        EXPECT_EQ(level.level, static_cast<int32_t>(i) + 1);
        EXPECT_GT(level.frames, 0);
        EXPECT_LE(level.closeCalls, level.bulletsFired);
        EXPECT_EQ(level.hits == 0, level.powerLost == 0.0f) << "level " << level.level;
        bullets += level.bulletsFired;
        losses += level.shipLosses;
    }
    const int64_t frames = std::accumulate(levels.begin(), levels.end(), int64_t{0},
                                           [](int64_t sum, const sim::LevelFigures& level) { return sum + level.frames; });
    EXPECT_LE(frames, stats.frames);
    EXPECT_GT(bullets, 0) << "the aliens fire on the hard difficulty";
    EXPECT_EQ(losses, stats.shipLosses);
}

}  // namespace
