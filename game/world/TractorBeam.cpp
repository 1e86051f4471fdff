#include "world/TractorBeam.h"

#include <algorithm>
#include <cmath>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace {

constexpr float kHangY = 370.0f;      // the beaming alien's top
constexpr float kShipUpY = 391.0f;    // the pulled ship's top once it is up
constexpr int32_t kBeamDone = 1001;   // modeCounter after a beam: no second one in this dive
constexpr int32_t kPullBack = 601;    // modeCounter from which the beam is pulled back
constexpr float kShortestBeam = 3.0f;
constexpr float kLongestBeam = 20.0f;
constexpr float kShipWidth = 46.0f;
constexpr float kShipHeight = 70.0f;
constexpr float kShipHalfWidth = 23.0f;
constexpr float kDegreesPerRadian = 57.295776f;
// The freed ship's flight to its place beside the player's.
constexpr float kFreedShipSpeed = 4.0f;
constexpr float kFreedShipTurn = 4.0f;

// The captured ship hangs upside down 30 pixels beyond its captor's nose and turns with it.
void PlaceCapturedShip(PlayerShip& ship, float x, float y, float angle)
{
    const float r = angle / kDegreesPerRadian;
    ship.capturedX = x + 10.0f + 30.0f * std::sin(r);
    ship.capturedY = y - 10.0f + 30.0f * std::cos(r);
    ship.capturedAngle = angle;
}

void BlitShipFrame(const PlayerShip& ship, float x, float y, float angle)
{
    if (ship.shipPicture != nullptr) {
        ship.shipPicture->BlitAlphaRectFx(0.0f, 0.0f, kShipWidth, kShipHeight, TruncateToInt16(x), TruncateToInt16(y),
                                          angle, 1.0f, 1.0f);
    }
}

void EndDiveAfterBeam(Alien& alien)
{
    alien.modeFlag = 0;
    alien.state = 0;
    alien.phase = 0.0f;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    alien.diveDelay = Random(session.diveDelayRange) + 30;
}

// The beam grows one ring every two frames, its loop sound rising with it.
void LowerBeam()
{
    world.beamLength += 0.5f;
    if (world.beamLength >= kLongestBeam) {
        world.beamLength = kLongestBeam;
    } else {
        SetSoundVolume(soundBank.beaming, TruncateToInt32(world.beamLength * 4.0f));
    }
}

// Once pulled back, the beam hands the captor the ship it caught, if it caught one, and the
// player gets a fresh ship.
void FinishBeam(Alien& alien, PlayerShip& ship)
{
    SetSoundVolume(soundBank.beaming, 0);
    world.beamRetracting = 0.0f;
    alien.modeFlag = 0;
    alien.modeCounter = kBeamDone;
    alien.specialFlag = alien.specialFlagNext;
    ship.shipCaptured = alien.specialFlagNext;
    if (alien.specialFlagNext != 0) {
        ship.shipY = 486.0f;
        ship.shipX = 400.0f;
        ship.shipAngle = 0.0f;
    }
}

void RetractBeam(Alien& alien, PlayerShip& ship)
{
    world.beamLength -= 0.5f;
    if (world.beamLength > kShortestBeam) {
        SetSoundVolume(soundBank.beaming, TruncateToInt32(world.beamLength * 3.0f));
        world.beamRetracting = 1.0f;
        return;
    }
    // The beam that caught the ship is its captor's to end. Another captor's beam, pulled back
    // beside it, may have ended first and cleared the shared flag, or held the shared length
    // down so that it never grew: the caught ship would then hang at the top for good.
    if (world.beamRetracting > 0.0f || alien.specialFlagNext != 0) {
        FinishBeam(alien, ship);
    }
    world.beamLength = kShortestBeam;
}

// Rings 10 pixels apart, each 10 % wider than the one above, with a brightness wave running down.
void DrawBeamRings(const Playfield& playfield, const Alien& alien)
{
    const int32_t rings = TruncateToInt32(world.beamLength);
    float wave = world.beamWobble;
    float zoom = 1.0f;
    for (int32_t k = 3; k <= rings; ++k) {
        wave += 0.07f;
        if (wave > 6.28f) {
            wave = 0.0f;
        }
        zoom += 0.1f;
        const float alpha = 0.3f + (0.7f * std::cos(wave) + 0.7f) / 2.0f;
        playfield.BlitSheet(sheet::tractorRing, static_cast<float>(TruncateToInt32(alien.x + 8.0f)),
                            static_cast<float>(TruncateToInt32(alien.y + 20.0f + 10.0f * static_cast<float>(k - 3))),
                            0.0f, zoom, alpha);
    }
}

// The beam is lowered once per dive, below y 370 and away from the screen's sides, and shows
// once the alien has turned nose up. Every frame it pulls the ship restarts the count.
void WorkBeam(Alien& alien, PlayerShip& ship, float& angle)
{
    if (alien.modeFlag == 1) {
        alien.x = alien.prevX;
        alien.y = kHangY;
    }
    if (alien.x > 20.0f && alien.x < 780.0f && alien.modeFlag == 0 && alien.modeCounter <= 0) {
        alien.modeFlag = 1;
        alien.modeCounter = 0;
    }
    if (alien.modeFlag != 1) {
        return;
    }
    if (alien.heading > 0.0f) {
        alien.heading -= 1.0f;
    }
    angle = alien.heading;
    if (alien.heading != 0.0f) {
        return;
    }
    alien.modeCounter += 1;
    session.playfield->DrawTractorBeam(alien);
    if (ship.PullIntoBeam(&alien) > 0.0f) {
        alien.modeCounter = 0;
    }
    if (alien.modeCounter > 1000) {
        EndDiveAfterBeam(alien);
    }
}

bool CarriesTheShip(const Alien& alien)
{
    return alien.active != 0 && alien.kind == 2 && alien.specialFlag == 1;
}

}  // namespace

bool IsCapturedShipCarried()
{
    const int32_t layers = std::clamp<int32_t>(levelModel.layerCount, 0, kLayersPerLevel);
    for (int32_t i = 0; i < layers; ++i) {
        if (std::ranges::any_of(levelModel.levelData.layers[static_cast<std::size_t>(i)].aliens, CarriesTheShip)) {
            return true;
        }
    }
    return std::ranges::any_of(levelModel.carryLayer.aliens, CarriesTheShip);
}

float RunCapture(Alien& alien, float angle)
{
    PlayerShip& ship = *session.playerShip;
    if (alien.specialFlag == 1) {
        // Back in the formation with its prize, the captor lets the others fire and dive again.
        if (alien.state == 1) {
            ship.shipHeld = 0;
        }
        ship.DrawCapturedShip(alien.x, alien.y, angle, &alien);
    }
    if (alien.modeFlag == 1 && ship.shipCaptured != 0) {
        // Another alien has just caught the ship: a beam still out is given up, or it would hang
        // there, invisible and unhurt, until the captured ship is freed.
        alien.modeCounter = kBeamDone;
        EndDiveAfterBeam(alien);
        return angle;
    }
    // A beam that is out runs to its end: one pulled back before it grew (the ship was already
    // up) ends only when its time runs out.
    const bool beamOut = alien.modeFlag == 1;
    if (alien.y >= kHangY && (alien.modeCounter < 800 || beamOut) && ship.shipCaptured == 0) {
        WorkBeam(alien, ship, angle);
    }
    return angle;
}

float PlayerShip::PullIntoBeam(Alien* alien)
{
    if (alien == nullptr || alien->modeFlag == 0) {
        return 0.0f;
    }
    const float beam = alien->x + alien->width / 2.0f;
    const float centre = shipX + kShipHalfWidth;
    if (std::fabs(centre - beam) > 15.0f) {
        return 0.0f;
    }
    // A ship that is already up at the beam's top is above the beam, not in it: pulled, it would
    // be dropped onto the top and held there for good, never quite caught.
    if (shipHeld == 0 && shipY <= kShipUpY) {
        return 0.0f;
    }
    if (centre < beam) {
        shipX += 0.25f;
        if (shipX + kShipHalfWidth > beam) {
            shipX = beam - kShipHalfWidth;
        }
    } else if (centre > beam) {
        shipX -= 0.25f;
        if (shipX + kShipHalfWidth < beam) {
            shipX = beam - kShipHalfWidth;
        }
    }
    shipHeld = 1;
    for (int i = 0; i < 2; ++i) {
        if (shipAngle < 180.0f) {
            shipAngle += 1.0f;
        }
    }
    shipY -= 0.5f;
    if (shipY == kShipUpY) {
        alien->specialFlagNext = 1;
        PlaySound(soundBank.worm);
    }
    if (shipY <= kShipUpY) {
        shipY = kShipUpY;
    }
    return shipAngle;
}

void Playfield::DrawTractorBeam(Alien& alien)
{
    PlayerShip& ship = *session.playerShip;
    if (ship.shipY <= kShipUpY && alien.modeCounter <= 600) {
        alien.modeCounter = kPullBack;  // the ship is up: pull the beam back
    }
    world.beamWobble += 0.05f;
    if (world.beamWobble > 6.28f) {
        world.beamWobble = 0.0f;
    }
    if (alien.modeFlag == 1 && alien.modeCounter < 600) {
        LowerBeam();
    } else {
        RetractBeam(alien, ship);
    }
    if (TruncateToInt32(world.beamLength) >= 3) {
        DrawBeamRings(*this, alien);
    }
}

void PlayerShip::DrawCapturedShip(float x, float y, float angle, const Alien*)
{
    PlaceCapturedShip(*this, x, y, angle);
    BlitShipFrame(*this, capturedX, capturedY, angle + 180.0f);
}

void PlayerShip::DrawCapturedShipShadow(float x, float y, float angle, const Alien*)
{
    if (shipCaptured == 0) {
        return;
    }
    PlaceCapturedShip(*this, x, y, angle);
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
    BlitShipFrame(*this, capturedX - 25.0f, capturedY + 12.0f, angle + 180.0f);
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void PlayerShip::FlyFreedShip()
{
    if (rescueActive != 1 || shipHeld != 1 || shipCaptured == 0) {
        return;
    }
    // The freed ship starts where its captor last held it, upside down, and turns upright on
    // its way to the twin's place.
    const float placeX = shipX + kTwinOffset;
    const float dx = placeX - capturedX;
    const float dy = shipY - capturedY;
    const float distance = std::hypot(dx, dy);
    if (distance <= kFreedShipSpeed) {
        capturedX = placeX;
        capturedY = shipY;
    } else {
        capturedX += dx / distance * kFreedShipSpeed;
        capturedY += dy / distance * kFreedShipSpeed;
    }
    float tilt = std::remainder(capturedAngle + 180.0f, 360.0f);
    tilt = tilt > 0.0f ? std::fmax(tilt - kFreedShipTurn, 0.0f) : std::fmin(tilt + kFreedShipTurn, 0.0f);
    capturedAngle = tilt - 180.0f;
    if (distance <= kFreedShipSpeed && tilt == 0.0f) {
        twinShip = 1;
        shipCount = 2;
        shipCaptured = 0;
        rescueActive = 0;
        shipHeld = 0;
        return;
    }
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
    BlitShipFrame(*this, capturedX - 25.0f, capturedY + 12.0f, tilt);
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    BlitShipFrame(*this, capturedX, capturedY, tilt);
}
