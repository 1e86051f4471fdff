/*
 * Checks the level title and the score text frame by frame. The title waits at x 800, slides to
 * the centre, holds there and leaves to the left, while titleX, titlePhase and titleHold in the
 * session carry its progress from one update to the next. Some tests run whole frames and watch
 * these values or stop the loop with a close request, and others call UpdateLevelTitle or
 * DrawScoreText directly to count single steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameFixture.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"

namespace {

class LevelTitleTest : public GameFixture {
protected:
    void StartRoute(const char* levelName)
    {
        WriteLevel("data\\levels\\t.lev",
                   OneLayerLevel({AuthoredAlien(4, 400, 100)}, StraightSegment(400, -50, 400, 300), -100, levelName));
        WriteRoute(1, "L1=data\\levels\\t.lev");
        session.currentRoute = 1;
        BeginSession(1);
    }
};

TEST_F(LevelTitleTest, LevelClockRunsOnlyOnceTheTitleHasPassedX101)
{
    StartRoute("Gate");
    std::vector<float> titleAtStart;
    std::vector<float> clockAfter;
    titleAtStart.push_back(session.titleX);
    RunFrames(400, [&](int frame) {
        if (frame > 0) {
            // The callback runs before its frame, so the clock seen here is the result of the
            // previous frame, while the title position belongs to the frame about to run. Entry n
            // of both lists then describes the same frame.
            clockAfter.push_back(levelModel.levelClock);
            titleAtStart.push_back(session.titleX);
        }
    });
    float clockBefore = 560.0f;
    int movingFrames = 0;
    for (std::size_t frame = 0; frame < clockAfter.size(); ++frame) {
        // The position is cut to a whole number first, so 100.9 already lets the clock run and
        // 101.0 does not.
        const bool shouldMove = TruncateToInt32(titleAtStart[frame]) <= 100;
        EXPECT_EQ(clockAfter[frame] != clockBefore, shouldMove) << "frame " << frame;
        if (shouldMove) {
            EXPECT_EQ(clockAfter[frame], clockBefore - 1.0f);
            ++movingFrames;
        }
        clockBefore = clockAfter[frame];
    }
    EXPECT_GT(movingFrames, 0) << "the title never slid out";
    EXPECT_LT(movingFrames, 400) << "the title never held the clock";
}

TEST_F(LevelTitleTest, TitleWaitsForTheFadeThenSlidesInHoldsAndLeaves)
{
    StartRoute("Slide");
    RunFrames(18);
    EXPECT_EQ(session.titleX, 800.0f) << "the background is still fading in";
    int framesToHold = 0;
    RunFrames(400, [&](int) {
        if (session.titleHold > 0 && framesToHold == 0) {
            framesToHold = static_cast<int>(headless.window.FrameCount());
            // Ends the run in the first frame of the hold, so titleX is still at the centre when
            // it is compared.
            headless.window.RequestClose();
        }
    });
    const int c = (800 - mainFont->GetStringWidth(session.levelTitle.data(), 0)) / 2;
    EXPECT_EQ(session.titleX, static_cast<float>(c));
    // 0.029 a frame up to a quarter turn: 55 frames of slide.
    EXPECT_NEAR(framesToHold - 18, 55, 3);
}

TEST_F(LevelTitleTest, SpaceDuringTheHoldStartsTheSlideOutAtOnce)
{
    StartRoute("Skip");
    RunFrames(200, [&](int) {
        if (session.titleHold > 0) {
            headless.window.RequestClose();
        }
    });
    ASSERT_GT(session.titleHold, 0);
    ASSERT_LT(session.titleHold, 10);
    const float held = session.titleX;
    Press(KKey::Space);
    UpdateLevelTitle();
    // The hold jumps to 202 and the slide begins in the same update. Each update moves the title
    // by the current phase and then adds 0.5 to it, so two updates move it by 1.57 and 2.07 and
    // leave the phase at 2.57.
    EXPECT_EQ(session.titleHold, 202);
    UpdateLevelTitle();
    EXPECT_FLOAT_EQ(session.titleX, held - 1.57f - 2.07f);
    EXPECT_FLOAT_EQ(session.titlePhase, 1.57f + 0.5f + 0.5f);
}

TEST_F(LevelTitleTest, TitleWiderThanTheScreenStillSlidesInAndOut)
{
    StartRoute("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The centre is negative for such a title. A width of 1000, for example, gives (800 - 1000) /
    // 2 = -100, and the slide still has to reach it and go on.
    ASSERT_GT(mainFont->GetStringWidth(session.levelTitle.data(), 0), 800);
    // Skips the wait for the background fade, since no frames are run here to finish it.
    session.playerShip->background.fadeState = Background::steady;
    int frames = 0;
    while (session.titleX > -800.0f && frames < 1000) {
        UpdateLevelTitle();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    UpdateLevelTitle();
    EXPECT_EQ(session.titleX, -800.0f);
}

TEST_F(LevelTitleTest, ScoreTextIsHiddenAtZeroAndFadesInOverAHundredFrames)
{
    CreateSessionObjects();
    for (int i = 0; i < 10; ++i) {
        DrawScoreText();
    }
    EXPECT_EQ(session.scoreFade, 0.0f);
    Ship().score = 5;
    for (int i = 0; i < 50; ++i) {
        DrawScoreText();
    }
    // Each call adds 0.01, and the sum of 50 such steps is inexact in float, hence the tolerance.
    // The next 60 calls would reach 1.1, so the exact 1 below shows the upper limit. Fading out
    // takes 0.1 a call.
    EXPECT_NEAR(session.scoreFade, 0.5f, 1e-4);
    for (int i = 0; i < 60; ++i) {
        DrawScoreText();
    }
    EXPECT_EQ(session.scoreFade, 1.0f);
    Ship().score = 0;
    for (int i = 0; i < 10; ++i) {
        DrawScoreText();
    }
    EXPECT_EQ(session.scoreFade, 0.0f) << "and out ten times as fast";
}

}  // namespace
