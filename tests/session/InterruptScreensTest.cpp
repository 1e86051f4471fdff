/*
 * Plays the pause, game-over, congratulations and main menu screens on a headless platform and
 * checks what they draw, silence and leave behind. A screen runs its own frame loop, so a test
 * steers it from a per-frame callback that counts its calls and presses or releases input at
 * chosen counts. Tests of a played route go through StartRoute, RunFrames and EndSession; tests of
 * a single screen create the session objects, set a frame hook and call the screen directly. Both
 * kinds work on the same global session and sound bank.
 */
#include "shell/InterruptScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "audio/PlayMusic.h"
#include "input/KControls.h"
#include "platform/headless/VirtualAudioSample.h"
#include "player/PlayerShip.h"
#include "session/LevelDefinitions.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/MainMenu.h"
#include "shell/SoundBank.h"
#include "world/Playfield.h"

namespace {

using platform::headless::DrawRecord;

class InterruptScreensTest : public GameFixture {
protected:
    // Writes both levels whichever one routeFile names, so a test picks its play by the path it
    // gives after L1: slow.lev to stay in play, away.lev to let the route run out.
    void StartRoute(int32_t route, const std::string& routeFile)
    {
        // An insect that starts far down the timeline, so nothing happens in the first frames,
        // and a quick one whose path leaves the screen.
        WriteLevel("data\\levels\\slow.lev", OneLayerLevel({AuthoredAlien(4, 400, 100)},
                                                            StraightSegment(400, -50, 400, 300), -1));
        WriteLevel("data\\levels\\away.lev", OneLayerLevel({AuthoredAlien(4, 400, 100)},
                                                            StraightSegment(400, -50, 400, 700), 560));
        WriteRoute(route, routeFile);
        session.currentRoute = static_cast<int16_t>(route);
        BeginSession(static_cast<int16_t>(route));
    }

    // The game-over screen is up: the ship is gone and its death count has started again.
    static bool InGameOver() { return session.playerShip->power <= 0.0f && session.playerShip->deathCounter == 0; }

    // The caller's y counts down from the top while the recorded corners count up, so y is turned
    // round against the height of 600: DrawnAt(280, 10) looks for a quad with its top-left corner
    // at (280, 590). The comparison is exact, which whole numbers allow in a float.
    bool DrawnAt(int x, int y) const
    {
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            const auto& corner = draw.corners[platform::TopLeft];
            if (draw.kind == DrawRecord::Kind::Quad && corner.x == static_cast<float>(x) &&
                corner.y == static_cast<float>(600 - y)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(InterruptScreensTest, PPausesTheFrameAndTheNextPressResumesIt)
{
    StartRoute(1, "L1=data\\levels\\slow.lev");
    RunFrames(30);
    const float titleX = session.titleX;
    const float shipX = session.playerShip->shipX;
    int calls = 0;
    int pausedFrames = 0;
    bool pausedShown = false;
    Press(KKey::P);
    // One frame of play is asked for, yet the callback is called over 120 times: the pause loops
    // inside that frame and its own frames reach the callback too.
    RunFrames(1, [&](int) {
        ++calls;
        // Without this release the press at call 120 would not change the key's state, so it could
        // not count as a new press.
        if (calls == 2) {
            Press(KKey::P, false);  // the pausing press is let go
        }
        if (calls > 2 && calls < 120) {
            ++pausedFrames;
            EXPECT_EQ(session.titleX, titleX) << "the game stands still";
            pausedShown = pausedShown || !headless.renderer.Draws().empty();
        }
        if (calls == 120) {
            Press(KKey::P);
        }
        // The key stays down from call 120 to 124, so the last check can tell a pause that returns
        // on the press from one that waits for the release.
        if (calls == 125) {
            Press(KKey::P, false);
        }
    });
    EXPECT_GT(pausedFrames, 100);
    EXPECT_TRUE(pausedShown);
    EXPECT_EQ(session.playerShip->shipX, shipX);
    EXPECT_FALSE(KControls::IsKeyDown(KKey::P)) << "the resuming press was waited out";
    EndSession();
}

// Runs the pause screen alone, without a level, and records for each frame whether the text was
// drawn. Indexes 0 to 49 are the 50 hidden frames, 50 to 100 the 51 shown ones, and 101 is hidden
// again.
TEST_F(InterruptScreensTest, PausedBlinks50FramesHiddenAnd51Shown)
{
    CreateSessionObjects();
    std::vector<bool> shown;
    const int32_t pWidth = mainFont->GetStringWidth("Paused", 0);
    ASSERT_GT(pWidth, 0);
    int calls = 0;
    headless.window.SetFrameHook([&] {
        ++calls;
        // "Paused" is centred at y 20: its first glyph's quad starts there.
        bool found = false;
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            found = found || (draw.corners[platform::TopLeft].y == 580.0f && draw.corners[platform::TopLeft].x ==
                                                                                 static_cast<float>((800 - pWidth) / 2));
        }
        shown.push_back(found);
        if (calls == 250) {
            Press(KKey::P);
        }
        if (calls == 251) {
            Press(KKey::P, false);
        }
    });
    RunPauseScreen(PauseReason::Key);
    // The hook refers to this test's locals, so it is removed before they go out of scope.
    headless.window.SetFrameHook({});
    ASSERT_GE(shown.size(), 200u);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_FALSE(shown[i]) << i;
    }
    for (std::size_t i = 50; i < 101; ++i) {
        EXPECT_TRUE(shown[i]) << i;
    }
    EXPECT_FALSE(shown[101]);
}

// A pause holds the game's hums silent (the shield, the tentacles, a beam) and gives each its
// own volume back on resume: some are raised only while they grow, not every frame.
TEST_F(InterruptScreensTest, PauseSilencesTheHumsAndResumeGivesThemBack)
{
    LoadSounds();
    CreateSessionObjects();
    std::vector<std::pair<const Sound*, int>> before;
    int volume = 20;
    for (const BankRow& row : kSoundBankTable) {
        if (row.continuous) {
            // Each hum gets its own volume, 20, 30, 40 and so on, so a resume that swapped two or
            // gave them all the same one would fail.
            SetSoundVolume(soundBank.*row.entry, volume);
            before.emplace_back(&(soundBank.*row.entry), Voice(soundBank.*row.entry).Attenuation());
            volume += 10;
        }
    }
    int calls = 0;
    headless.window.SetFrameHook([&] {
        ++calls;
        if (calls == 1) {
            for (const auto& [sound, attenuation] : before) {
                EXPECT_TRUE(IsSilent(*sound)) << "a hum goes on under the pause";
            }
        }
        // P is down in call 5 alone and up in the others, so the pause sees a new press followed
        // by its release.
        Press(KKey::P, calls == 5);
    });
    RunPauseScreen(PauseReason::Key);
    headless.window.SetFrameHook({});
    ASSERT_GE(calls, 5);
    for (const auto& [sound, attenuation] : before) {
        EXPECT_EQ(Voice(*sound).Attenuation(), attenuation) << "a hum lost its volume after the pause";
    }
}

TEST_F(InterruptScreensTest, EscapeInPlayDestroysTheShipAndEscapeOnGameOverLeavesAtOnce)
{
    StartRoute(2, "L1=data\\levels\\slow.lev");
    session.playerShip->score = 4321;
    // The key is never let go, so the same held Escape first destroys the ship and then leaves the
    // game-over screen as soon as it opens. That is why the count below is 100 + 1 = 101.
    Press(KKey::Escape);
    const int frames = RunFrames(400);
    EXPECT_EQ(frames, 101) << "a hundred frames of explosions, then the screen, which Escape leaves";
    EXPECT_EQ(session.highScores[1][1], 4321) << "the score was kept as the best";
    EXPECT_EQ(musicGlobals.CurrentMusic, nullptr);
    EndSession();
}

// The fire button goes down before the ship is destroyed and stays down until call 30 of the
// screen, so it must not count as a wish to continue. After ten calls with the button up, the
// press at call 40 is the new one that restarts the level.
TEST_F(InterruptScreensTest, HeldFireDoesNotContinueButANewPressRestartsTheLevelAtScoreZero)
{
    StartRoute(1, "L1=data\\levels\\away.lev\nL2=data\\levels\\slow.lev");
    session.levelNumber = 2;
    StartLevel(2);
    session.playerShip->score = 900;
    session.playfield->SpawnParticle(100, 100, particleEmber);
    levelModel.carryLayer.aliens[0] = AuthoredAlien(4, 100, 100);
    SetMouse(400, 400, true);
    Press(KKey::Escape);
    int screenCalls = 0;
    RunFrames(2000, [&](int frame) {
        if (frame == 1) {
            // Escape is let go during the explosions, since a held Escape would leave the
            // game-over screen before fire could continue the play.
            Press(KKey::Escape, false);
        }
        // This holds both before and after the screen. With screenCalls still 0 the ship is
        // exploding and the run goes on; later it means the level has restarted and the run can
        // end.
        if (!InGameOver()) {
            if (screenCalls > 0) {
                headless.window.RequestClose();  // back in the game
            }
            return;
        }
        ++screenCalls;
        if (screenCalls == 30) {
            SetMouse(400, 400, false);
        }
        if (screenCalls == 40) {
            SetMouse(400, 400, true);
        }
    });
    EXPECT_GE(screenCalls, 40) << "the held button did not continue";
    EXPECT_EQ(session.levelNumber, 2);
    EXPECT_EQ(session.playerShip->score, 0);
    EXPECT_GT(session.playerShip->power, 0.0f);
    EXPECT_EQ(levelModel.carryLayer.aliens[0].active, 0);
    EXPECT_STREQ(session.levelTitle.data(), "Level 2 - Test");
    EndSession();
}

TEST_F(InterruptScreensTest, CountdownRunsOutAfterNineStepsOf200Frames)
{
    StartRoute(1, "L1=data\\levels\\slow.lev");
    Press(KKey::Escape);
    int screenFrames = 0;
    // The limit is far above the expected 100 + 21 + 1800 = 1921 frames, so a result below 5000
    // means the screen ended by itself.
    const int frames = RunFrames(5000, [&](int frame) {
        if (frame == 1) {
            Press(KKey::Escape, false);
        }
        if (InGameOver()) {
            ++screenFrames;
        }
    });
    EXPECT_LT(frames, 5000);
    // 21 frames of zoom, then 9 x 200 frames of countdown (the last one ends as 0 appears).
    EXPECT_NEAR(screenFrames, 21 + 9 * 200, 2);
    EndSession();
}

TEST_F(InterruptScreensTest, GameOverSilencesEveryLoopingSound)
{
    LoadSounds();
    StartRoute(1, "L1=data\\levels\\slow.lev");
    const std::array<const Sound*, 7> looping = {&soundBank.electric, &soundBank.octopus, &soundBank.beaming,
                                                 &soundBank.pump, &soundBank.tchoo, &soundBank.razorlaser,
                                                 &soundBank.tir2};
    // The sounds are made audible and checked to be so first; otherwise their silence on the
    // screen would prove nothing.
    for (const Sound* sound : looping) {
        (*sound)->SetVolume(60);
        ASSERT_FALSE(IsSilent(*sound));
    }
    Press(KKey::Escape);
    bool checked = false;
    RunFrames(300, [&](int frame) {
        if (frame == 1) {
            Press(KKey::Escape, false);
        }
        // The checks run once, on the first frame found in the game-over state. Escape then leaves
        // the screen without sitting through the countdown.
        if (frame > 1 && InGameOver() && !checked) {
            checked = true;
            for (const Sound* sound : looping) {
                EXPECT_TRUE(IsSilent(*sound));
            }
            EXPECT_GE(TimesPlayed(soundBank.gameover), 1);
            Press(KKey::Escape);
        }
    });
    EXPECT_TRUE(checked);
    EndSession();
}

// Whatever the play left humming (the beam weapon's beams in flight, a ray alien's laser, the
// tractor beam, the tentacles, the shield), no continuous sound of the bank is heard on a screen
// that leaves the play.
enum class LeavingScreen { gameOver, congratulations, mainMenu };

class LeavingThePlayTest : public InterruptScreensTest, public ::testing::WithParamInterface<LeavingScreen> {
protected:
    void RunScreen(LeavingScreen screen)
    {
        switch (screen) {
        case LeavingScreen::gameOver: EXPECT_TRUE(RunGameOverScreen()); break;
        case LeavingScreen::congratulations: RunCongratulations(); break;
        case LeavingScreen::mainMenu: RunMainMenu(); break;
        }
    }
};

TEST_P(LeavingThePlayTest, SilencesEveryContinuousSound)
{
    LoadSounds();
    CreateSessionObjects();
    for (const BankRow& row : kSoundBankTable) {
        if (row.continuous) {
            SetSoundVolume(soundBank.*row.entry, 60);
            ASSERT_FALSE(IsSilent(soundBank.*row.entry)) << row.file;
        }
    }
    int frames = 0;
    headless.window.SetFrameHook([&] {
        if (++frames == 1) {
            for (const BankRow& row : kSoundBankTable) {
                if (row.continuous) {
                    EXPECT_TRUE(IsSilent(soundBank.*row.entry)) << row.file << " on the screen's first frame";
                }
            }
        }
        headless.window.RequestClose();  // the quit flag ends every screen
    });
    RunScreen(GetParam());
    headless.window.SetFrameHook({});
    EXPECT_GE(frames, 1);
}

// Gives the last part of the test's name, as in
// Screens/LeavingThePlayTest.SilencesEveryContinuousSound/GameOver. GoogleTest needs these parts
// to be unique and free of spaces and punctuation.
std::string ScreenName(const ::testing::TestParamInfo<LeavingScreen>& info)
{
    switch (info.param) {
    case LeavingScreen::gameOver: return "GameOver";
    case LeavingScreen::congratulations: return "Congratulations";
    case LeavingScreen::mainMenu: return "MainMenu";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Screens, LeavingThePlayTest,
                         ::testing::Values(LeavingScreen::gameOver, LeavingScreen::congratulations,
                                           LeavingScreen::mainMenu),
                         ScreenName);

// The route ends while the beam weapon's beams fly: their hum stops with the play.
TEST_F(InterruptScreensTest, BeamsInFlightAsTheRouteEndsAreNotHeardOnTheCongratulations)
{
    LoadSounds();
    StartRoute(1, "L1=data\\levels\\away.lev");
    bool heardInPlay = false;
    int congratulationFrames = 0;
    const int frames = RunFrames(3000, [&](int) {
        if (!session.routeFinished || !session.playfield->AllParticlesDead()) {
            // A new beam is spawned whenever none is live, so the play does not run out of humming
            // beams before the route ends.
            if (std::ranges::none_of(Ship().beamShots, [](const Shot& shot) { return shot.live != 0; })) {
                SpawnShot(Ship().beamShots, ShotKind::beam, 400.0f, 400.0f, 0.0f, -6.0f);
            }
            heardInPlay = heardInPlay || !IsSilent(soundBank.tchoo);
            return;
        }
        // The next frame of the session opens the screen.
        if (++congratulationFrames == 2) {
            // Count 1 is still the session's own frame, in which the route was found finished;
            // count 2 is the first that belongs to the screen.
            EXPECT_TRUE(IsSilent(soundBank.tchoo));
        }
        // Space stays up for the first 150 frames and is held from then on, so a count above 150
        // shows that the screen waited for it.
        Press(KKey::Space, congratulationFrames > 150);
    });
    EXPECT_LT(frames, 3000);
    EXPECT_TRUE(heardInPlay);
    EXPECT_GT(congratulationFrames, 150);
    EndSession();
}

class CongratulationsTest : public InterruptScreensTest, public ::testing::WithParamInterface<int32_t> {};

// Fire is held from the start of the play until frame 150 of the congratulations and pressed anew
// at frame 160. A screen that took the held button as a confirmation would end early and miss the
// count of 160.
TEST_P(CongratulationsTest, OneLevelRouteEndsWithTheRoutePictureAndText)
{
    const int32_t route = GetParam();
    WritePicture("data\\gfx\\eagle.bmp", 800, 600);
    WritePicture("data\\gfx\\tiger.bmp", 800, 600);
    WritePicture("data\\gfx\\dragon.bmp", 800, 600);
    WritePicture("data\\gfx\\congratext.tga", 500, 100);
    StartRoute(route, "L1=data\\levels\\away.lev");
    SetMouse(10, 400, true);  // held from the game: ignored until let go
    int congratulationFrames = 0;
    bool textSeen = false;
    const int frames = RunFrames(3000, [&](int) {
        if (!session.routeFinished || !session.playfield->AllParticlesDead()) {
            return;
        }
        ++congratulationFrames;
        // The text's left edge is at x 280 for route 1 and at x 20 for routes 2 and 3. One
        // sighting on any frame is enough.
        textSeen = textSeen || DrawnAt(route == 1 ? 280 : 20, 10);
        if (congratulationFrames == 150) {
            SetMouse(10, 400, false);
        }
        if (congratulationFrames == 160) {
            SetMouse(10, 400, true);
        }
    });
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(session.playerShip->score, 50000) << "the bonus, nothing shot";
    EXPECT_TRUE(textSeen);
    EXPECT_GE(congratulationFrames, 160);
    EXPECT_EQ(musicGlobals.CurrentMusic, nullptr);
    EndSession();
}

INSTANTIATE_TEST_SUITE_P(Routes, CongratulationsTest, ::testing::Values(1, 2, 3));

TEST_F(InterruptScreensTest, ConfirmIsMouseSpaceZOrLeftControlButNotReturn)
{
    EXPECT_FALSE(IsConfirmHeld());
    // Each key is let go before the next goes down, so a true result comes from that key alone.
    for (KKey key : {KKey::Space, KKey::Z, KKey::LeftControl}) {
        Press(key);
        EXPECT_TRUE(IsConfirmHeld());
        Press(key, false);
    }
    Press(KKey::Return);
    EXPECT_FALSE(IsConfirmHeld());
    Press(KKey::Return, false);
    SetMouse(10, 10, true);
    EXPECT_TRUE(IsConfirmHeld());
}

}  // namespace
