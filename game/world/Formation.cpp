#include "world/Formation.h"

#include <cmath>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "world/AlienFire.h"
#include "world/HeavyAliens.h"
#include "world/Waves.h"

namespace {

constexpr float kRestingHeading = 180.0f;
constexpr float kFlightBackFrames = 100.0f;
constexpr float kSwayRadius = 6.0f;
constexpr float kDegreesPerRadian = 57.295776f;

enum FreeFlightState : int32_t { flyingBack = 0, resting = 1, diving = 2, special = 3 };

void TurnTowardRest(Alien& alien)
{
    if (alien.heading < kRestingHeading) {
        alien.heading += 1.0f;
    }
    if (alien.heading > kRestingHeading) {
        alien.heading -= 1.0f;
    }
}

void ArriveInFormation(Alien& alien)
{
    alien.state = resting;
    alien.diveDelay = 60;
    alien.heading = kRestingHeading;
    alien.phase = 0.0f;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    // The heavy kinds start their own behaviour where they arrive, and keep the level open.
    if (alien.kind == 8 || alien.kind == 9 || (alien.kind == 22 && alien.pulse == 1.0f)) {
        session.livingAliens += 50;
        alien.state = special;
    }
}

// Straight back to the formation place over 100 frames from wherever the flight began, turning
// to face down on the way; then it waits, turning, until it faces down.
float FlyBack(Alien& alien)
{
    TurnTowardRest(alien);
    if (alien.kind == 9) {
        TurnTowardRest(alien);
        TurnTowardRest(alien);
    }
    float angle = alien.heading;
    if (alien.kind == 10) {
        alien.pulse = 0.0f;
    }
    if (alien.phase < kFlightBackFrames) {
        TurnTowardRest(alien);
        const float dx = (alien.prevX - (alien.targetX + kSwayRadius)) / kFlightBackFrames;
        const float dy = (alien.prevY - alien.targetY) / kFlightBackFrames;
        alien.phase += 1.0f;
        alien.x -= dx;
        alien.y -= dy;
    } else if (alien.heading == kRestingHeading) {
        ArriveInFormation(alien);
        angle = kRestingHeading;
    }
    return angle;
}

// A resting alien circles with radius 6 about the point where it arrived.
float Sway(Alien& alien)
{
    const float angle = alien.heading;
    alien.phase += 0.06f;
    if (alien.phase > 6.28f) {
        alien.phase = 0.0f;
    }
    alien.x = alien.prevX + kSwayRadius * std::cos(alien.phase);
    alien.y = alien.prevY + kSwayRadius * std::sin(alien.phase);
    return angle;
}

void GiveUpDive(Alien& alien)
{
    alien.phase = 0.0f;
    alien.state = flyingBack;
    alien.pathPos = 2.0f;
    alien.modeCounter = 0;
    alien.diveDelay = Random(session.diveDelayRange) + 30;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
}

float RunSpecialBehaviour(Alien& alien)
{
    UpdateSpecialBehaviour(alien);
    const float angle = alien.heading;
    if (session.playerShip->shipHeld == 1 && alien.kind != 2) {
        GiveUpDive(alien);
    }
    return angle;
}

void DrawFreeFlyer(Alien& alien, float angle)
{
    alien.drawAngle = angle;
    switch (alien.kind) {
    case 3: case 17:
        alien.drawAngle = AngleTowardShip(alien);
        DrawAlien(alien, alien.drawAngle);
        return;
    case 8: case 9: case 16: case 19: case 22:
        DrawSpecialExtras(alien, angle);
        return;
    default:
        EmitPathEffects(alien, angle);
        DrawAlien(alien, angle);
        return;
    }
}

// The captured ship hangs upside down 30 pixels beyond its captor's nose and turns with it.
void PlaceCapturedShip(PlayerShip& ship, float x, float y, float angle)
{
    const float r = angle / kDegreesPerRadian;
    ship.capturedX = x + 10.0f + 30.0f * std::sin(r);
    ship.capturedY = y - 10.0f + 30.0f * std::cos(r);
    ship.capturedAngle = angle;
}

}  // namespace

void UpdateFreeFlight(Alien& alien)
{
    float angle = alien.drawAngle;
    switch (alien.state) {
    case flyingBack: angle = FlyBack(alien); break;
    case resting: angle = Sway(alien); break;
    case special: angle = RunSpecialBehaviour(alien); break;
    default: break;
    }
    FireAlienWeapons(&alien);
    if (alien.kind == 2 && alien.specialFlag == 1) {
        if (alien.state == resting) {
            session.playerShip->shipHeld = 0;
        }
        session.playerShip->DrawCapturedShip(alien.x, alien.y, angle, &alien);
    }
    DrawFreeFlyer(alien, angle);
}

void PlayerShip::DrawCapturedShip(float x, float y, float angle, const Alien*)
{
    PlaceCapturedShip(*this, x, y, angle);
    if (shipPicture != nullptr) {
        shipPicture->BlitAlphaRectFx(0.0f, 0.0f, 46.0f, 70.0f, TruncateToInt16(capturedX),
                                     TruncateToInt16(capturedY), angle + 180.0f, 1.0f, 1.0f);
    }
}

void PlayerShip::DrawCapturedShipShadow(float x, float y, float angle, const Alien*)
{
    if (shipCaptured == 0) {
        return;
    }
    PlaceCapturedShip(*this, x, y, angle);
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
    if (shipPicture != nullptr) {
        shipPicture->BlitAlphaRectFx(0.0f, 0.0f, 46.0f, 70.0f, TruncateToInt16(capturedX - 25.0f),
                                     TruncateToInt16(capturedY + 12.0f), angle + 180.0f, 1.0f, 1.0f);
    }
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}
