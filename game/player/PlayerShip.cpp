/*
 * Sets up and resets the ship, draws it with its shield and gauge, and takes it from low power to
 * the game-over screen. Control leaves firePressed for DrawAndFire, which spends it before drawing
 * the ship. CheckPower later turns the power into the weapon, side guns and shot limit that the
 * next shots use. Power is thus life and weapon level at once, and both the shield and the
 * tentacles drain it.
 */
#include "player/PlayerShip.h"

#include <algorithm>

#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/Bonuses.h"
#include "player/ControlBindings.h"
#include "player/PowerTable.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/InterruptScreens.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/Playfield.h"
#include "world/TractorBeam.h"

namespace {

constexpr float kGaugeScale = 8.0f;  // gauge pixels per point of power
// Both thresholds are in gauge pixels, not power: 141 / 8 is 17.625 points and 663 / 8 is 82.875.
constexpr float kLowPowerGauge = 141.0f;
constexpr float kTentacleGauge = 663.0f;
constexpr int32_t kWarningInterval = 131;
constexpr int32_t kGameOverDelay = 100;
constexpr float kFrameHeight = 70.0f;
constexpr float kFrameWidth = 46.0f;

std::unique_ptr<KGraphic> LoadShipPicture(const char* path)
{
    auto picture = std::make_unique<KGraphic>();
    picture->LoadPicture(KSystem::MakePath(path), true, true);
    return picture;
}

// The frame's top row: level flight, moving right, moving left.
float FrameTop(float velX)
{
    if (velX > 0.0f) {
        return kFrameHeight;
    }
    return velX < 0.0f ? 2.0f * kFrameHeight : 0.0f;
}

}  // namespace

PlayerShip::PlayerShip()
    : shipPicture(LoadShipPicture("data\\gfx\\shippy.tga")),
      gaugePicture(LoadShipPicture("data\\gfx\\bar1.tga")),
      shotsPicture(LoadShipPicture("data\\gfx\\weapons.tga"))
{
    shotsPicture->SetBlendMode(false);
    // The playfield only borrows this sheet, through a raw pointer; the ship stays its owner and
    // the destructor takes the pointer back.
    if (session.playfield != nullptr) {
        session.playfield->SetSheet(shotsPicture.get());
    }
    FillBonusDropTable();
    background.UpdateBackground(0, 0);
    if (session.playfield != nullptr) {
        session.playfield->Reset();
    }
    Reset(session.currentRoute);
}

PlayerShip::~PlayerShip()
{
    // Only a pointer to this ship's own sheet is cleared, so a sheet set since by another owner
    // stays. This has to happen here, as shotsPicture frees the picture once the body ends.
    if (session.playfield != nullptr && session.playfield->sheet == shotsPicture.get()) {
        session.playfield->sheet = nullptr;
    }
}

void PlayerShip::Reset(int16_t forRoute)
{
    score = 0;
    // On the gauge these are 240 and 160 pixels, both above the low-power warning at 141.
    power = session.difficulty == 1 ? 30.0f : 20.0f;
    route = forRoute;
    shipX = 400.0f;
    shipY = route == 2 ? kRoute2Height : 430.0f;
    velX = 0.0f;
    velY = 0.0f;
    maxSpeedX = 3.0f;
    maxSpeedY = 3.0f;
    brightness = 1.0f;
    brightnessStep = 0.0f;
    shipAngle = 0.0f;
    rescueActive = 0;
    shipHeld = 0;
    shipCaptured = 0;
    capturedX = 0.0f;
    capturedY = 0.0f;
    capturedAngle = 0.0f;
    twinShip = 0;
    shipCount = 1;
    shieldTime = 0.0f;
    tentaclesOn = 0;
    autoFire = 0;
    background.Reset();
    weapon = 0;
    sideGuns = 0;
    maxShots = 4;
    // The count starts from 1, so this stands for empty pools, matching what UpdateShotPools
    // computes.
    liveShots = 1;
    smallShots = {};
    flameShots = {};
    rayShots = {};
    beamShots = {};
    for (Tentacle& tentacle : tentacles) {
        tentacle = ResetTentacle();
    }
    KControls::SetMousePos(400, 300);
}

void PlayerShip::DrawAndFire()
{
    if (power <= 0.0f) {
        return;
    }
    if (firePressed && tentaclesOn == 0) {
        FireWeapon();
    }
    // Cleared even when the tentacles kept the weapon from firing, so a press is not saved up for
    // a later frame.
    firePressed = false;
    DrawShip();
    UpdateShield();
    DrawShield();
}

void PlayerShip::DrawShip()
{
    if (shipPicture == nullptr) {
        return;
    }
    KGraphic& picture = *shipPicture;
    // Level flight draws a faint black copy 25 pixels left and 12 down as the shadow, before the
    // ships, so that they cover it. The twin's shadow also goes down before either ship.
    if (shipAngle == 0.0f) {
        const float top = FrameTop(velX);
        const auto draw = [&](float x, float y) {
            picture.BlitAlpha(0.0f, top, kFrameWidth, top + kFrameHeight, TruncateToInt16(x), TruncateToInt16(y));
        };
        KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
        draw(shipX - 25.0f, shipY + 12.0f);
        if (twinShip != 0) {
            draw(shipX - 25.0f + kTwinOffset, shipY + 12.0f);
        }
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        draw(shipX, shipY);
        if (twinShip != 0) {
            draw(shipX + kTwinOffset, shipY);
        }
        return;
    }
    // A ship turned by a beam uses the level frame whatever its speed, and no twin is drawn with
    // it.
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
    picture.BlitAlphaRectFx(0.0f, 0.0f, kFrameWidth, kFrameHeight, TruncateToInt16(shipX - 25.0f),
                            TruncateToInt16(shipY + 12.0f), shipAngle, 1.0f, 1.0f);
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    picture.BlitAlphaRectFx(0.0f, 0.0f, kFrameWidth, kFrameHeight, TruncateToInt16(shipX), TruncateToInt16(shipY),
                            shipAngle, 1.0f, 1.0f);
}

// The charge fills in about 20 frames and fades in about 10. Holding the shield costs 0.005 power
// a frame even at full charge, or one point every 200 frames.
void PlayerShip::UpdateShield()
{
    if (IsActionDown(Action::Shield)) {
        shieldTime = std::min(shieldTime + 0.05f, 1.0f);
        power -= 0.005f;
    } else {
        shieldTime = std::max(shieldTime - 0.1f, 0.0f);
    }
}

// The shield ring, centred on the ship, grows with the charge up to its full size.
void PlayerShip::DrawShield()
{
    if (shieldTime <= 0.0f) {
        // The volume is set on each frame in both branches, so the hum stops on the first frame
        // without charge.
        SetSoundVolume(soundBank.electric, 0);
        return;
    }
    SetSoundVolume(soundBank.electric, 70);
    if (shotsPicture == nullptr) {
        return;
    }
    const float x = shipX + kFrameWidth / 2.0f - static_cast<float>(sheet::shield.Width()) / 2.0f;
    const float y = shipY + kFrameHeight / 2.0f - static_cast<float>(sheet::shield.Height()) / 2.0f;
    shotsPicture->BlitAlphaRectFx(static_cast<float>(sheet::shield.left), static_cast<float>(sheet::shield.top),
                                  static_cast<float>(sheet::shield.right), static_cast<float>(sheet::shield.bottom),
                                  TruncateToInt16(x), TruncateToInt16(y), 0.0f, std::min(shieldTime, 1.0f), 1.0f);
}

// Runs once a frame, and the order of its steps matters: the tentacles are switched off before
// ChooseWeapon may switch them on again, and the gauge is measured before this frame's tentacle
// drain. The result is true only when the game-over screen returns true.
bool PlayerShip::CheckPower()
{
    power = std::min(power, 100.0f);
    const float gauge = std::clamp(power * kGaugeScale, 1.0f, 799.0f);
    if (gauge < kLowPowerGauge) {
        // The alert sounds on every 131st low frame. The counter is not cleared when power
        // recovers, so the next low spell counts on from where this one stopped.
        warningCounter += 1;
        if (warningCounter >= kWarningInterval) {
            warningCounter = 0;
            PlaySoundIfSilent(soundBank.alert);
        }
    }
    if (gauge <= kTentacleGauge) {
        tentaclesOn = 0;
    }
    ChooseWeapon(gauge);
    DrawGauge();
    if (power <= 0.0f) {
        // The ship keeps bursting for a while, then the game-over screen decides.
        if (deathCounter < 30 && deathCounter % 5 == 0) {
            // Six bursts, at counts 0, 5, 10, 15, 20 and 25; the count then runs on to 101 before
            // the screen opens.
            ExplodeShip(false);
        }
        deathCounter += 1;
        if (deathCounter > kGameOverDelay) {
            deathCounter = 0;
            return RunGameOverScreen();
        }
    } else {
        deathCounter = 0;
    }
    if (tentaclesOn != 0) {
        power -= 0.01f;
    }
    return false;
}

// Takes the gauge in pixels, as the power table is searched by that value. Without a matching row
// the ship keeps its present weapon, side guns and limit.
void PlayerShip::ChooseWeapon(float gauge)
{
    const PowerRow* row = FindPowerRow(gauge);
    if (row == nullptr) {
        return;
    }
    weapon = row->weapon;
    sideGuns = row->sideGuns;
    maxShots = row->maxShots;
    if (weapon == kTentacleWeapon) {
        tentaclesOn = 1;
    }
}

void PlayerShip::DrawGauge()
{
    if (gaugePicture == nullptr) {
        return;
    }
    gaugePicture->BlitAlpha(0.0f, 60.0f, 800.0f, 120.0f, 0, 540);
    // At power 50 the bar is cut at pixel 400; at 100 it would reach 800 and is held to 790.
    const float filled = static_cast<float>(std::clamp(TruncateToInt32(power * kGaugeScale), 1, 790));
    // The filling starts 4 pixels in: below that there is nothing to show.
    if (filled > 4.0f) {
        gaugePicture->BlitAlpha(4.0f, 20.0f, filled, 60.0f, 4, 560);
    }
}

// The burst is centred 15 pixels right of and 25 below the top-left corner of the ship, or of the
// twin. Without a playfield there is neither sound nor particles.
void PlayerShip::ExplodeShip(bool atTwin)
{
    if (session.playfield == nullptr) {
        return;
    }
    Playfield& playfield = *session.playfield;
    const float px = shipX + (atTwin ? kTwinOffset : 0.0f) + 15.0f;
    const float py = shipY + 25.0f;
    PlaySoundIfSilent(soundBank.explowolf);
    PlaySoundIfSilent(soundBank.explowe);
    for (int i = 0; i < 11; ++i) {
        playfield.SpawnParticle(px, py, particleFlameTongue);
        playfield.SpawnParticle(px, py, particlePuff);
    }
    for (int i = 0; i < 4; ++i) {
        playfield.SpawnParticle(px, py, particlePuff);
    }
    playfield.SpawnParticle(px, py, particleBlastWave);
}

// shipCount has to fall along with twinShip, since it scales the shot allowance while twinShip
// decides who is drawn and fires. Clearing the rescue and hold flags also lifts the block on input
// in Control.
void PlayerShip::LoseTwin()
{
    twinShip = 0;
    shipCount = 1;
    rescueActive = 0;
    shipHeld = 0;
    // A captured ship that its captor still carries stays captured: shooting the captor frees
    // it. Were it forgotten, that shot would hold the ship for good, with nothing to fly home.
    shipCaptured = IsCapturedShipCarried() ? 1 : 0;
}
