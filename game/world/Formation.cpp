#include "world/Formation.h"

#include <cmath>

#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "world/AlienFire.h"
#include "world/HeavyAliens.h"
#include "world/KamikazePaths.h"
#include "world/TractorBeam.h"
#include "world/Waves.h"

namespace {

constexpr float kRestingHeading = 180.0f;
constexpr float kFlightBackFrames = 100.0f;
constexpr float kSwayRadius = 6.0f;
constexpr float kDiveStartPoint = 2.0f;
constexpr float kDiveStepPerFrame = 2.0f;
// From its third dive on, an alien comes back to a new column.
constexpr float kDivesBeforeNewColumn = 3.0f;
constexpr float kColumnSpan = 780.0f;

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

int32_t NewDiveDelay()
{
    return Random(session.diveDelayRange) + 30;
}

// Only a few aliens dive at once, and none while the ship is held.
bool MayStartDive()
{
    return session.diversNow < session.maxDivers && session.playerShip->shipHeld == 0;
}

// Places the diver at its dive path's current point, offset from where the dive began; the
// angle to draw it with is the path's heading there.
float FollowDivePath(Alien& alien)
{
    int32_t px = 0;
    int32_t py = 0;
    int32_t heading = 0;
    if (alien.divePath == nullptr || !alien.divePath->GetPoint(TruncateToInt32(alien.pathPos), px, py, heading)) {
        return alien.drawAngle;
    }
    alien.x = alien.prevX + static_cast<float>(px);
    alien.y = alien.prevY + static_cast<float>(py);
    const auto angle = static_cast<float>(heading);
    alien.drawAngle = angle;
    if (alien.kind == 10) {
        alien.heading = angle;  // the laser sight looks along the dive
    }
    return angle;
}

float StartDive(Alien& alien)
{
    alien.pathPos = kDiveStartPoint;
    alien.diveDelay = NewDiveDelay();
    alien.divePath = &kamikaze.kamikazePaths[static_cast<std::size_t>(Random(kamikaze.kamikazePathCount))];
    alien.state = diving;
    alien.diveCount += 1.0f;
    // An alien as wide as the screen has no other column to go to.
    if (alien.diveCount >= kDivesBeforeNewColumn && alien.width < kColumnSpan) {
        alien.targetX = static_cast<float>(Random(TruncateToInt32(kColumnSpan - alien.width)) + 10);
    }
    alien.modeCounter = 0;
    session.diversNow += 1;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    alien.heading = kRestingHeading;
    return FollowDivePath(alien);
}

// Resting in the formation until the dive delay runs out; dives are skipped when there is no
// dive path to fly.
float RestOrDive(Alien& alien)
{
    if (MayStartDive()) {
        alien.diveDelay -= 1;
    }
    if (alien.diveDelay <= 0 && MayStartDive() && DivesPossible()) {
        return StartDive(alien);
    }
    return Sway(alien);
}

void GiveUpDive(Alien& alien)
{
    alien.phase = 0.0f;
    alien.state = flyingBack;
    alien.pathPos = kDiveStartPoint;
    alien.modeCounter = 0;
    alien.diveDelay = NewDiveDelay();
    alien.prevX = alien.x;
    alien.prevY = alien.y;
}

// A dive that ended low or off the sides comes back in from the top edge, keeping its x.
void EndDive(Alien& alien)
{
    alien.phase = 0.0f;
    alien.state = flyingBack;
    if (alien.y >= 590.0f || alien.x > 840.0f || alien.x < alien.width) {
        alien.y = -alien.height;
    }
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    alien.heading = 0.0f;
    alien.diveDelay = NewDiveDelay();
}

// The boss gathers its strength again between its phases, once its turrets are gone.
void RechargeBoss(Alien& alien)
{
    if (alien.pulse >= 1.0f || FindLivingAlienOfKind(8) != nullptr) {
        return;
    }
    alien.pulse += 0.05f;
    if (alien.pulse >= 1.0f) {
        alien.pulse = 1.0f;
        if (alien.actionTimer > 600) {
            alien.actionTimer = 600;
        }
    }
}

// Two path points a frame; an alien whose tractor beam is out hangs still.
float Dive(Alien& alien)
{
    if (alien.kind == 22) {
        RechargeBoss(alien);
    }
    if (alien.kind == 16 && alien.y < 360.0f && Random(95) == 45) {
        alien.state = special;
        alien.heading = alien.drawAngle;
    }
    if (session.playerShip->shipHeld == 1 && alien.kind != 2) {
        GiveUpDive(alien);
    }
    const int32_t n = alien.divePath != nullptr ? alien.divePath->GetPointCount() : 0;
    if (alien.modeFlag == 1) {
        alien.prevX = alien.x;
        alien.prevY = alien.y;
        return alien.drawAngle;
    }
    alien.pathPos += kDiveStepPerFrame;
    if (static_cast<float>(n) <= alien.pathPos) {
        EndDive(alien);
        return alien.drawAngle;
    }
    return FollowDivePath(alien);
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

}  // namespace

void UpdateFreeFlight(Alien& alien)
{
    float angle = alien.drawAngle;
    switch (alien.state) {
    case flyingBack: angle = FlyBack(alien); break;
    case resting: angle = RestOrDive(alien); break;
    case diving: angle = Dive(alien); break;
    case special: angle = RunSpecialBehaviour(alien); break;
    default: break;
    }
    FireAlienWeapons(&alien);
    if (alien.kind == 2) {
        angle = RunCapture(alien, angle);
    }
    DrawFreeFlyer(alien, angle);
}
