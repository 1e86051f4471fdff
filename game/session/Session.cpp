/*
 * Runs one play-through, from creating the ship and playfield to the frame loop and the clean-up.
 * RunSessionFrame uses both objects without a check, so BeginSession has to come first; EndSession
 * follows even when the first level did not start. Within a frame the background is drawn first,
 * then the ship, the world and the shots, with score and title last before the flip. Title, score
 * fade and shake keep their progress in the global session, one step per frame.
 */
#include "session/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelDefinitions.h"
#include "session/LevelPreparation.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "session/Truncate.h"
#include "shell/InterruptScreens.h"
#include "shell/ShellGlobals.h"
#include "world/Playfield.h"
#include "world/WorldUpdate.h"

namespace {

constexpr float kTitleY = 280.0f;
constexpr int32_t kTitleHoldFrames = 200;
constexpr float kQuarterTurn = 1.57f;

// Shifts the view by -4 to 3 pixels on each axis while the timer runs. The caller resets the view
// after drawing the background, so the ship and the score do not shake.
void ShakeScreen()
{
    if (session.shakeTimer > 0.0f) {
        session.shakeTimer -= 1.0f;
        const auto dx = static_cast<float>(Random(8) - 4);
        const auto dy = static_cast<float>(Random(8) - 4);
        KGraphic::SetView(dx, dy, 0.0f, 1.0f, false);
    } else {
        KGraphic::ResetView();
    }
}

void DrawTitleAt(float x)
{
    const KFont* font = shellGlobals.MainFont;
    if (font == nullptr) {
        return;
    }
    const char* title = session.levelTitle.data();
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.6f);
    font->DrawString(title, TruncateToInt16(x - 1.0f), TruncateToInt16(kTitleY + 1.0f), 0);
    KGraphic::SetColor(1.0f, 1.0f, 0.94f, 1.0f);
    font->DrawString(title, TruncateToInt16(x), TruncateToInt16(kTitleY), 0);
    // The colour stays set between draws, so it goes back to opaque white for whatever is drawn
    // next.
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// Fire, with whatever keys the player gave it.
bool IsSkipHeld()
{
    return IsActionDown(Action::Fire);
}

// The title eases in from the right edge to the centre c along a quarter sine.
void SlideTitleIn(int32_t c)
{
    const auto centre = static_cast<float>(c);
    // True on the frame after the slide has ended, as titleX then equals the centre. Setting
    // titleHold to 1 hands over to the hold stage in UpdateLevelTitle.
    if (centre >= session.titleX) {
        session.titleX = centre;
        session.titleHold += 1;
        DrawTitleAt(session.titleX);
        return;
    }
    // From phase 0 the quarter turn is reached on frame 55, as 54 steps give just 1.566.
    session.titlePhase += 0.029f;
    if (session.titlePhase < kQuarterTurn) {
        session.titleX = centre + (800.0f - centre) * std::sin(session.titlePhase);
    } else {
        session.titleX = centre;
        session.titlePhase = kQuarterTurn;
    }
    // During the slide the title is drawn by the cosine while titleX follows the sine, so titleX
    // is not the drawn place. With c = 300 the first frame draws at about 799.8 and stores about
    // 314.5.
    DrawTitleAt(centre + (800.0f - centre) * std::cos(session.titlePhase));
}

int32_t TitleWidth()
{
    const KFont* font = shellGlobals.MainFont;
    return font != nullptr ? font->GetStringWidth(session.levelTitle.data(), 0) : 0;
}

}  // namespace

bool BeginSession(int16_t route)
{
    LoadSpriteCatalogue();
    session.playfield = std::make_unique<Playfield>();
    session.playerShip = std::make_unique<PlayerShip>();
    session.titleX = 800.0f;
    session.scoreFade = 0.0f;
    session.playerShip->Reset(route);
    // Survivors of an earlier game must be gone before the first level starts, because
    // PrepareAlien looks for them.
    ResetCarryLayer();
    const bool started = StartLevel(1);
    KControls::TakeJoyUnplugged(0);  // a pad pulled out in the menus does not pause the new game
    return started;
}

bool RunSessionFrame()
{
    if (KDisplay::IsQuitRequested()) {
        return false;
    }
    PlayerShip& ship = *session.playerShip;
    if (IsActionDown(Action::Pause)) {
        RunPauseScreen(PauseReason::Key);
    } else if (shellGlobals.UseGamepad && KControls::TakeJoyUnplugged(0)) {
        RunPauseScreen(PauseReason::PadUnplugged);
    }
    if (IsActionDown(Action::GiveUp)) {
        ship.power = 0.0f;  // the ship blows up and the game-over screen follows
    }
    ship.background.UpdateBackground(session.backgroundScene, session.scrollSpeed);
    ship.Control();
    ShakeScreen();
    ship.background.DrawBackground(ship.brightness, ship.brightnessStep);
    KGraphic::ResetView();
    ship.DrawAndFire();
    // The congratulations wait until the last particles have died out.
    if (session.routeFinished && session.playfield->AllParticlesDead()) {
        RunCongratulations();
        return false;
    }
    UpdateWorld(TruncateToInt32(session.titleX));
    ship.UpdateShots();
    ship.FireTentacles();
    DrawScoreText();
    if (ship.CheckPower()) {
        return false;
    }
    UpdateLevelTitle();
    KDisplay::FlipBackBuffer(true);
    // Asked again so that a quit raised during this frame ends the session at once.
    return !KDisplay::IsQuitRequested();
}

void EndSession()
{
    ResetLayers(true);
    FreeSpriteCatalogue();
    session.playerShip.reset();
    session.playfield.reset();
}

void RunSession(int16_t route)
{
    if (BeginSession(route)) {
        while (RunSessionFrame()) {
        }
    }
    EndSession();
}

void AdvanceLevel()
{
    session.levelNumber += 1;
    StartLevel(session.levelNumber);
}

void RecordBestScore()
{
    if (session.playerShip == nullptr) {
        return;
    }
    // Null for a route or difficulty outside 1..3, in which case nothing is recorded. An equal
    // score changes nothing.
    int32_t* best = HighScoreEntry(session.currentRoute, session.difficulty);
    if (best != nullptr && session.playerShip->score > *best) {
        *best = session.playerShip->score;
    }
}

void UpdateLevelTitle()
{
    // The title stands still and is not drawn until the background's fade is over.
    if (session.playerShip == nullptr || session.playerShip->background.fadeState != Background::steady) {
        return;
    }
    if (session.titleX <= kTitleGone) {
        session.titleX = kTitleGone;
        return;
    }
    // A title 200 wide gives 300; without a font the width is 0 and c is 400.
    const int32_t c = (800 - TitleWidth()) / 2;
    if (session.titleHold == 0) {
        SlideTitleIn(c);
        return;
    }
    if (IsSkipHeld()) {
        // One past the hold limit, so the checks below start the slide out in this same frame.
        session.titleHold = kTitleHoldFrames + 1;
    }
    session.titleHold += 1;
    if (session.titleHold < kTitleHoldFrames) {
        DrawTitleAt(session.titleX);
        return;
    }
    // Out to the left, faster every frame.
    session.titleX -= session.titlePhase;
    // The slide in left titlePhase at 1.57; from here it is the speed in pixels a frame: 1.57,
    // 2.07, 2.57 and so on.
    session.titlePhase += 0.5f;
    DrawTitleAt(session.titleX);
}

void DrawScoreText()
{
    const PlayerShip* ship = session.playerShip.get();
    const KFont* font = shellGlobals.MainFont;
    if (ship == nullptr) {
        return;
    }
    // The text takes about 100 frames to fade in and 10 to fade out. The fade moves on even when
    // there is no font to draw with.
    if (ship->score < 1) {
        session.scoreFade = std::max(session.scoreFade - 0.1f, 0.0f);
    } else {
        session.scoreFade = std::min(session.scoreFade + 0.01f, 1.0f);
    }
    if (font == nullptr) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "-%d-", ship->score);
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, session.scoreFade / 2.0f);
    font->DrawCentered(text, 0, 799, 3, 1);
    KGraphic::SetColor(1.0f, 1.0f, 0.96f, session.scoreFade);
    font->DrawCentered(text, 0, 800, 2, 1);
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}
