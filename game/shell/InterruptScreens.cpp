/*
 * Runs the screens that interrupt play: pause, game over and the end of a route. Each grabs the
 * current frame, then runs its own loop until a control, a timeout or a request to quit ends it.
 * Pause holds the continuous sounds and restores them afterwards. The other two silence them and
 * stop the music on leaving, unless the player continues from game over, which restarts the level
 * in the shared session.
 */
#include "shell/InterruptScreens.h"

#include <memory>

#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "session/LevelDefinitions.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/GameOverCard.h"
#include "shell/MenuControls.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/Playfield.h"

namespace {

constexpr int32_t kBlinkHidden = 50;
constexpr int32_t kBlinkPeriod = 100;
constexpr int32_t kCountdownSteps = 9;
constexpr int32_t kFramesPerStep = 200;

// Must be called before a screen draws anything of its own, since the copy stands for the game as
// it last looked.
std::unique_ptr<KGraphic> GrabFrame()
{
    auto copy = std::make_unique<KGraphic>();
    copy->GrabScreen();
    return copy;
}

std::unique_ptr<KGraphic> LoadScreenPicture(const char* path)
{
    auto picture = std::make_unique<KGraphic>();
    picture->LoadPicture(KSystem::MakePath(path), true, true);
    return picture;
}

void DrawWhole(KGraphic& picture)
{
    picture.Blit(0.0f, 0.0f, picture.GetWidth(), picture.GetHeight(), 0, 0);
}

// The fire control that was held when the screen opened must be let go first.
void WaitForConfirmRelease()
{
    // Messages are pumped once here because the loop, with its flips, may not run at all.
    KDisplay::PumpMessage();
    while (IsConfirmHeld() && !KDisplay::IsQuitRequested()) {
        KDisplay::FlipBackBuffer(true);
    }
}

void SetCurrentMusicVolume(int percent)
{
    if (musicGlobals.CurrentMusic != nullptr) {
        musicGlobals.CurrentMusic->SetVolume(percent);
    }
}

// The current music is owned through this pointer. Clearing it lets SetCurrentMusicVolume and a
// second stop find nothing to act on.
void StopMusic()
{
    delete musicGlobals.CurrentMusic;
    musicGlobals.CurrentMusic = nullptr;
}

// No looping sound of the game may go on under the game-over screen, nor the bolt's shot.
void SilenceGameSounds()
{
    SilenceContinuousSounds();
    SetSoundVolume(soundBank.tir2, 0);
}

// The same level again with a fresh ship, an empty field and score 0.
void ContinueGame()
{
    StopSound(soundBank.gameover);
    // The game-over screen has been turning the music down, to 0 once its picture is fully shown,
    // so this undoes it.
    SetCurrentMusicVolume(100);
    session.playerShip->Reset(session.currentRoute);
    ResetLayers(true);
    ResetCarryLayer();
    session.playfield->Reset();
    // Comes last, after the ship, layers and playfield have been cleared of the lost game. The
    // level number is unchanged, so the same level begins again.
    StartLevel(session.levelNumber);
}

const char* RoutePicturePath(int32_t route)
{
    switch (route) {
    case 1: return "data\\gfx\\eagle.bmp";
    case 2: return "data\\gfx\\tiger.bmp";
    default: return "data\\gfx\\dragon.bmp";
    }
}

// The frozen frame fades to black over about 100 frames.
void FadeToBlack(KGraphic& copy)
{
    float alpha = 1.0f;
    while (!KDisplay::IsQuitRequested()) {
        KGraphic::SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
        // Lowered before drawing, so the first frame already shows at 0.99, and the function
        // returns without drawing once nothing would be visible.
        alpha -= 0.01f;
        if (alpha <= 0.0f) {
            return;
        }
        copy.BlitAlphaRectFx(0.0f, 0.0f, copy.GetWidth(), copy.GetHeight(), 0, 0, 0.0f, 1.0f, alpha);
        KDisplay::FlipBackBuffer(true);
    }
}

}  // namespace

// The fixed keys count alongside whatever is bound to Fire, so these screens can still be answered
// after Fire has been moved to another key.
bool IsConfirmHeld()
{
    return KControls::IsMouseButtonDown() || KControls::IsKeyDown(KKey::Space) || KControls::IsKeyDown(KKey::Z) ||
           KControls::IsKeyDown(KKey::LeftControl) || IsGamepadConfirmDown() || IsActionDown(Action::Fire);
}

void RunPauseScreen(PauseReason reason)
{
    const auto pauseHeld = [] { return IsActionDown(Action::Pause); };
    // The press that opened the pause must end first, or the loop below would take it as the press
    // that closes it.
    WaitWhile(pauseHeld);
    const ContinuousVolumes hums = HoldContinuousSounds();
    auto copy = GrabFrame();
    int32_t t = 0;
    while (!KDisplay::IsQuitRequested()) {
        KGraphic::ResetView();
        DrawWhole(*copy);
        t += 1;
        // The text is hidden while t runs from 1 to 50 and shown from 51 until t passes 100 and
        // starts over.
        if (t > kBlinkHidden && shellGlobals.MainFont != nullptr) {
            shellGlobals.MainFont->DrawCentered("Paused", 0, 800, 20, 0);
            if (reason == PauseReason::PadUnplugged) {
                shellGlobals.MainFont->DrawCentered("Gamepad unplugged", 0, 800, 40, 0);
            }
        }
        if (t > kBlinkPeriod) {
            t = 0;
        }
        // A pause caused by an unplugged pad also ends by itself once the pad is captured again;
        // the pause control works in both cases.
        if (pauseHeld() || (reason == PauseReason::PadUnplugged && KControls::IsJoyCaptured(0))) {
            break;
        }
        KDisplay::FlipBackBuffer(true);
    }
    copy.reset();
    // The closing press must be let go before play resumes, so that it does not count as a new
    // request to pause.
    WaitWhile(pauseHeld);
    RestoreContinuousSounds(hums);
}

bool RunGameOverScreen()
{
    // Recorded before the player can continue, because continuing starts again from score 0.
    RecordBestScore();
    auto copy = GrabFrame();
    auto picture = LoadScreenPicture("data\\gfx\\gameover.bmp");
    SilenceGameSounds();
    WaitForConfirmRelease();
    PlaySound(soundBank.gameover);
    int32_t countdown = kCountdownSteps;
    int32_t frames = 0;
    float alpha = 0.0f;
    while (!KDisplay::IsQuitRequested()) {
        KGraphic::ResetView();
        DrawWhole(*copy);
        alpha += 0.05f;
        // The picture takes about 20 frames to appear while the music fades against it: alpha 0.25
        // gives volume 75. The clamp to exactly 1.0f is what the equality test for the digit
        // relies on, and the countdown starts only then.
        if (alpha > 1.0f) {
            alpha = 1.0f;
            SetCurrentMusicVolume(0);
            frames += 1;
            // Nine steps of 200 frames give the player 1800 frames to answer after the fade.
            if (frames >= kFramesPerStep) {
                countdown -= 1;
                frames = 0;
            }
        } else {
            SetCurrentMusicVolume(TruncateToInt32(100.0f - alpha * 100.0f));
        }
        picture->BlitAlphaRectFx(0.0f, 0.0f, picture->GetWidth(), picture->GetHeight(), 0, 0, 0.0f, 2.0f - alpha,
                                 alpha);
        // In the font's own light letters: tinted dark, their dark rims would run into a blot.
        if (alpha == 1.0f && shellGlobals.MainFont != nullptr)
            shellGlobals.MainFont->DrawNumber(countdown, gameover_card::CountdownX, gameover_card::CountdownY, 0);
        if (KControls::IsKeyDown(KKey::Escape)) {
            break;
        }
        // Tested from the first frame, so the player can continue during the fade. Returning here
        // skips the StopMusic below, which is meant for the end of the game.
        if (IsConfirmHeld()) {
            ContinueGame();
            return false;
        }
        KDisplay::FlipBackBuffer(true);
        // Checked after the flip, so the 0 is still shown for one frame.
        if (countdown <= 0) {
            break;
        }
    }
    StopSound(soundBank.gameover);
    StopMusic();
    return true;
}

void RunCongratulations()
{
    SilenceContinuousSounds();  // beams or rays still in flight as the route ends
    auto copy = GrabFrame();
    FadeToBlack(*copy);
    copy.reset();
    session.routeFinished = true;
    PlayMusic(KSystem::MakePath("data\\audio\\congrats.ogg"));
    auto picture = LoadScreenPicture(RoutePicturePath(session.currentRoute));
    auto text = LoadScreenPicture("data\\gfx\\congratext.tga");
    // Without this wait, a fire control still held from the fight would close the screen before it
    // was seen.
    WaitForConfirmRelease();
    // The text stands further right on route 1, whose picture differs from those of the other
    // routes.
    const int16_t textX = session.currentRoute == 1 ? 280 : 20;
    while (!KDisplay::IsQuitRequested() && !IsConfirmHeld()) {
        KGraphic::ResetView();
        DrawWhole(*picture);
        text->BlitAlpha(0.0f, 0.0f, text->GetWidth(), text->GetHeight(), textX, 10);
        KDisplay::FlipBackBuffer(true);
    }
    StopMusic();
}
