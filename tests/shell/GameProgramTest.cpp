#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ProgramFixture.h"
#include "audio/PlayMusic.h"
#include "player/PlayerShip.h"
#include "session/Background.h"
#include "session/SessionGlobals.h"
#include "shell/Launcher.h"
#include "shell/SoundBank.h"

namespace {

constexpr int MenuReady = 45;

// The whole program into a game on route 1, as a player gets there with the keyboard.
class GameProgramTest : public ProgramFixture {
protected:
    void StartGame()
    {
        WaitFrames(MenuReady);
        Tap(KKey::Return);  // Play
        WaitUntil([this] { return headless.input.Mouse().x == 50 && headless.input.Mouse().y == 50; });
        WaitFrames(15);
        Tap(KKey::Return);  // the route
        WaitUntil([] { return session.playerShip != nullptr; });
    }

    // Steps of the game's own frames, which move the background; the interrupting screens
    // hold it still.
    void RememberScroll() { Do([this] { *scroll = backgroundScroll.mainOffset; }); }
    bool Scrolled() const { return backgroundScroll.mainOffset != *scroll; }

    int Play() { return RunProgramWith({launcher::PlayButton}); }

    std::shared_ptr<float> scroll = std::make_shared<float>();
};

TEST_F(GameProgramTest, PPausesUntilItIsPressedAgain)
{
    WriteEagleRoute({EndlessLevel()});
    StartGame();
    WaitFrames(20);
    Key(KKey::P, true);
    WaitFrames(2);
    RememberScroll();
    WaitFrames(10);
    Key(KKey::P, false);  // held, then let go: still paused
    WaitFrames(30);
    Do([this] { EXPECT_FALSE(Scrolled()); });
    Tap(KKey::P);
    WaitFrames(10);
    Do([this] { EXPECT_TRUE(Scrolled()); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(GameProgramTest, EscapeHeldIntoTheGameOverScreenLeavesAtOnce)
{
    WriteEagleRoute({EndlessLevel()});
    StartGame();
    WaitFrames(20);
    auto frameAtEscape = std::make_shared<int>();
    Do([this, frameAtEscape] { *frameAtEscape = FramesRun(); });
    Key(KKey::Escape, true);
    WaitUntil([] { return session.playerShip == nullptr; });
    Do([this, frameAtEscape] {
        // The ship bursts for 100 frames; the countdown alone would take 1800.
        EXPECT_LT(FramesRun() - *frameAtEscape, 200);
        EXPECT_EQ(musicGlobals.CurrentMusic, nullptr);  // back to the menu in silence
    });
    Key(KKey::Escape, false);
    WaitUntil([this] { return MenuPageShown(); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(GameProgramTest, ContinuingRestartsTheLevelWithScoreZero)
{
    WriteEagleRoute({EndlessLevel()});
    StartGame();
    WaitFrames(20);
    Do([] { session.playerShip->score = 4321; });
    Key(KKey::Escape, true);  // gives up the ship
    WaitFrames(1);
    Key(KKey::Escape, false);
    WaitUntil([] { return IsSoundPlaying(soundBank.gameover); });
    WaitFrames(30);
    Tap(KKey::Space);
    WaitFrames(5);
    Do([] {
        ASSERT_NE(session.playerShip, nullptr);
        EXPECT_EQ(session.playerShip->score, 0);
        EXPECT_GT(session.playerShip->power, 0.0f);
        EXPECT_EQ(session.levelNumber, 1);
        EXPECT_EQ(session.highScores[0][1], 4321);  // the game-over screen kept the best score
    });
    RememberScroll();
    WaitFrames(10);
    Do([this] { EXPECT_TRUE(Scrolled()); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(GameProgramTest, AOneLevelRouteReachesTheCongratulations)
{
    // One wave without aliens, whose time has come as the level starts.
    LevelData empty;
    std::strncpy(empty.levelName.data(), "Short", empty.levelName.size() - 1);
    empty.layerCount = 1;
    empty.timelineStart = -80;
    WriteEagleRoute({empty});
    StartGame();
    WaitUntil([] { return musicGlobals.CurrentMusicPath.ends_with("congrats.ogg"); });
    Do([] { EXPECT_TRUE(session.routeFinished); });
    WaitFrames(20);
    Tap(KKey::Space);
    WaitUntil([] { return session.playerShip == nullptr; });
    WaitUntil([this] { return MenuPageShown(); });
    Play();
    EXPECT_TRUE(ScriptFinished());
    EXPECT_GE(session.highScores[0][1], 50000);  // the route bonus made the best score
    const std::vector<unsigned char> saved = ReadBytes("preferences.raw");
    ASSERT_EQ(saved.size(), 44u);
    EXPECT_GE(saved[8 + 4 * 1] | saved[9 + 4 * 1] << 8 | saved[10 + 4 * 1] << 16, 50000);
}

}  // namespace
