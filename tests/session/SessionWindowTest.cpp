/*
 * Plays a level that the test writes itself, frame by frame in a real OpenGL window, until the
 * session moves on to level 2. The level file and the route list go into the data folder before
 * the session begins. From then on the test steers by setting the ship's fields ahead of each
 * frame instead of sending input events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "GeneratedDataFixture.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"

namespace {

// A game on the generated pictures and sounds whose levels the test writes itself.
class SessionWindowTest : public GeneratedDataFixture {
protected:
    SessionWindowTest() : GeneratedDataFixture("Quorvex session test") {}
};

TEST_F(SessionWindowTest, WaveIsShotDownAndTheNextLevelStartsInTheRealWindow)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    const PathSegment down = StraightSegment(400.0, -60.0, 400.0, 250.0);
    const LevelData level = OneLayerLevel(
        {AuthoredAlien(4, 380, 150), AuthoredAlien(14, 300, 150), AuthoredAlien(15, 460, 150)}, down, 560, "Window");
    const std::vector<std::byte> image = WriteLevelImage(level);
    folder.WriteBytes("data\\levels\\eagle\\w.lev", image);
    // Both levels name the same file, so finishing level 1 has a level 2 to go on to.
    folder.WriteText("data\\levels\\eagle\\levels.ini",
                     "[DATA]\r\nL1=data\\levels\\eagle\\w.lev\r\nD1=600\r\nL2=data\\levels\\eagle\\w.lev\r\n");
    session.currentRoute = 1;
    BeginSession(1);
    int frames = 0;
    int colours = 0;
    // The limit of 600 frames turns a level that never ends into a failed check on the level
    // number instead of a hang.
    while (session.levelNumber == 1 && frames < 600) {
        // Hold the ship under the wave and fire as held fire would: every 21 frames.
        session.playerShip->shipX = 377.0f;
        session.playerShip->shipY = 430.0f;
        session.playerShip->lastMouseX = KControls::GetMouseX();
        session.playerShip->lastMouseY = KControls::GetMouseY();
        if (frames % 21 == 0) {
            session.playerShip->firePressed = true;
        }
        ASSERT_TRUE(RunSessionFrame());
        // Sampled once, while the level is still running; if level 1 ended before frame 60,
        // colours would stay 0 and the last check would fail.
        if (frames == 60) {
            colours = ColoursOnScreen();
        }
        ++frames;
    }
    EXPECT_EQ(session.levelNumber, 2);
    EXPECT_GE(session.playerShip->score, 30);
    EXPECT_GT(colours, 20) << "the scene, the ship and the aliens reached the window";
    EndSession();
}

}  // namespace
