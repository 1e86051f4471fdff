#include <gtest/gtest.h>

#include "GameFixture.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

class SessionLoopTest : public GameFixture {
protected:
    // Level 1: three insects coming straight down the middle of the screen; level 2: one more.
    void WriteTwoLevelRoute()
    {
        const PathSegment down = StraightSegment(400.0, -60.0, 400.0, 300.0);
        WriteLevel("data\\levels\\test\\one.lev",
                   OneLayerLevel({AuthoredAlien(4, 380, 150), AuthoredAlien(4, 300, 150), AuthoredAlien(4, 460, 150)},
                                 down, 560, "Insects"));
        WriteLevel("data\\levels\\test\\two.lev", OneLayerLevel({AuthoredAlien(4, 380, 150)}, down, 560, "Again"));
        WriteRoute(1, "L1=data\\levels\\test\\one.lev\nD1=600\nK1=2\nL2=data\\levels\\test\\two.lev\nD2=600");
        session.currentRoute = 1;
    }
};

TEST_F(SessionLoopTest, FiringShipShootsTheWaveAndTheNextLevelStarts)
{
    WriteTwoLevelRoute();
    BeginSession(1);
    ASSERT_EQ(session.levelNumber, 1);
    ASSERT_EQ(levelModel.layerCount, 1);
    const float startPower = Ship().power;

    // The mouse holds the ship under the wave's path; fire is held all the way.
    const int frames = RunFrames(900, [&](int) {
        SetMouse(377, 430, true);
        if (session.levelNumber == 2) {
            headless.window.RequestClose();
        }
    });

    EXPECT_LT(frames, 900) << "the level never ended";
    EXPECT_EQ(session.levelNumber, 2);
    EXPECT_STREQ(session.levelTitle.data(), "Level 2 - Again");
    EXPECT_GE(Ship().score, 30) << "three insects at 10 points each";
    EXPECT_GT(Ship().power, startPower) << "every kill feeds the gauge";
    EXPECT_EQ(Ship().shipX, 377.0f);
    EXPECT_EQ(Ship().shipY, 430.0f);
    EndSession();
    EXPECT_EQ(session.playerShip, nullptr);
    EXPECT_EQ(session.playfield, nullptr);
}

TEST_F(SessionLoopTest, ClosingTheWindowEndsTheSessionAtTheEndOfTheFrame)
{
    WriteTwoLevelRoute();
    BeginSession(1);
    const int frames = RunFrames(50, [&](int frame) {
        if (frame == 10) {
            headless.window.RequestClose();
        }
    });
    EXPECT_EQ(frames, 10);
    EndSession();
}

// A route list that names no level 1 is damaged: the session does not begin, the route is not
// finished and no score is recorded.
TEST_F(SessionLoopTest, RouteWithoutALevelOneBeginsNothingAndRecordsNothing)
{
    WriteRoute(1, "D1=600");
    session.currentRoute = 1;
    EXPECT_FALSE(BeginSession(1));
    EXPECT_FALSE(session.routeFinished);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(session.highScores[0][1], 1100);
    EXPECT_EQ(headless.dialogs.Messages().size(), 1u);
    EndSession();
}

}  // namespace
