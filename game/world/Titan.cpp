#include "world/Titan.h"

#include <algorithm>

#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/SoundBank.h"
#include "world/HeavyAliens.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace {

constexpr float kFacingDown = 180.0f;

// Hit points that choose the behaviour. Exactly 600 counts as healthy, so the titan keeps
// swelling and moving instead of standing idle between the two bands.
constexpr float kStrafesFrom = 800.0f;
constexpr float kHealthyFrom = 600.0f;
constexpr float kCirclesFrom = 400.0f;

constexpr float kStrafeStep = 7.0f;
constexpr float kStrafeLeftEdge = 50.0f;
constexpr float kStrafeLeftStop = 100.0f;
constexpr float kStrafeRightStop = 622.0f;
constexpr int32_t kStrafeShotInterval = 3;

constexpr float kCircleStart = 540.0f;
constexpr float kCircleStep = 2.0f;
constexpr int32_t kCircleShotInterval = 7;
constexpr float kMuzzle = 55.0f;

constexpr float kChargeStep = 0.015f;
constexpr float kCannonsFire = 1.4f;
constexpr float kSpinBackStep = 4.0f;
constexpr float kSpinBackEnd = 360.0f;

constexpr float kSwellStep = 0.01f;
constexpr float kUnswollen = 1.0f;
constexpr float kSwollen = 1.5f;

void PickNewPlace(Alien& titan)
{
    titan.targetX = static_cast<float>(Random(660));
    titan.targetY = static_cast<float>(Random(150));
}

void AnchorHere(Alien& titan)
{
    titan.prevX = titan.x;
    titan.prevY = titan.y;
}

// An egg somewhere under the titan's belly.
void LayEgg(const Alien& titan)
{
    const float x = titan.x + 30.0f + static_cast<float>(Random(30));
    const float y = titan.y + 60.0f + static_cast<float>(Random(30));
    session.playfield->SpawnEnemyBullet(x, y, 0.0f, 0.0f, bulletEgg);
}

// One step sideways, leaving a cloud behind and dropping a bomb every fourth step.
void StrafeStep(Alien& titan, float step)
{
    Playfield& playfield = *session.playfield;
    playfield.SpawnEnemyBullet(titan.x, titan.y, 0.0f, 0.0f, bulletDimCloud);
    titan.x += step;
    titan.actionTimer += 1;
    if (titan.actionTimer > kStrafeShotInterval) {
        titan.actionTimer = 0;
        PlaySound(soundBank.laserguntiny2);
        playfield.SpawnEnemyBullet(titan.x + 55.0f, titan.y + 100.0f, 0.0f, 5.0f, bulletSmall);
    }
}

void StopStrafing(Alien& titan)
{
    titan.direction = 0;
    titan.phase = 0.0f;
}

bool Strafe(Alien& titan)
{
    if (titan.hitPoints < kStrafesFrom || titan.direction == 0) {
        return false;
    }
    titan.pulse = 0.0f;
    if (titan.x > kStrafeLeftEdge && titan.direction == -1) {
        StrafeStep(titan, -kStrafeStep);
        if (titan.x < kStrafeLeftStop) {
            StopStrafing(titan);
        }
        return true;
    }
    if (titan.x < kStrafeRightStop && titan.direction == 1) {
        StrafeStep(titan, kStrafeStep);
        if (titan.x > kStrafeRightStop) {
            StopStrafing(titan);
        }
        return true;
    }
    return false;
}

void FireCircleShot(const Alien& titan)
{
    PlaySound(soundBank.laserguntiny2);
    const MuzzleOffset muzzle = MuzzleAlong(titan.heading, kMuzzle);
    session.playfield->SpawnEnemyBullet(titan.x + 60.0f + muzzle.dx, titan.y + 60.0f + muzzle.dy, muzzle.dx / 19.0f,
                                        muzzle.dy / 19.0f, bulletStar);
}

// The circle is done: the titan flies to a new place, or charges its cannons where it is.
void FinishCircle(Alien& titan)
{
    titan.pulse = 0.0f;
    titan.heading = kFacingDown;
    titan.pulseStep = kUnswollen;
    PickNewPlace(titan);
    titan.phase = 0.0f;
    if (Random(2) == 1) {
        titan.state = 0;
    } else {
        titan.pulse = kChargeStep;
    }
    AnchorHere(titan);
    titan.direction = 1;
}

// One turn and a half from facing down, a shot every eighth frame.
bool CircleOfFire(Alien& titan)
{
    if (titan.hitPoints > kCirclesFrom || titan.pulse != 0.0f) {
        return false;
    }
    if (titan.heading == kFacingDown) {
        titan.heading = kCircleStart;
    }
    if (titan.heading <= kFacingDown) {
        return false;
    }
    titan.heading -= kCircleStep;
    if (titan.heading <= kFacingDown) {
        FinishCircle(titan);
        return true;
    }
    world.bossShotCounter += 1;
    if (world.bossShotCounter > kCircleShotInterval) {
        world.bossShotCounter = 0;
        FireCircleShot(titan);
    }
    return true;
}

// Facing down it charges the cannons, which fire as it is drawn; after a volley it spins back
// to 360 and leaves.
bool ChargeCannons(Alien& titan)
{
    if (titan.hitPoints >= kHealthyFrom) {
        return false;
    }
    if (titan.heading == kFacingDown) {
        titan.pulseStep = std::max(titan.pulseStep - kSwellStep, kUnswollen);
        titan.pulse += kChargeStep;
        return true;
    }
    if (titan.heading <= kSpinBackEnd) {
        return false;
    }
    titan.heading -= kSpinBackStep;
    if (titan.heading <= kSpinBackEnd) {
        titan.pulse = 0.0f;
        titan.heading = 0.0f;
        titan.state = 0;
        titan.phase = 0.0f;
        AnchorHere(titan);
        titan.direction = 0;
        PickNewPlace(titan);
    }
    return true;
}

// Shrunk back after laying: off to a new place, from where it strafes towards the far side.
void LeaveAfterSwelling(Alien& titan)
{
    titan.pulseStep = kUnswollen;
    PickNewPlace(titan);
    titan.phase = 0.0f;
    titan.heading = kCircleStart;
    AnchorHere(titan);
    titan.state = 0;
    titan.direction = titan.targetX >= 336.0f ? -1 : 1;
}

// Swells for 50 frames, lays four eggs, shrinks for 50 frames.
void SwellAndLayEggs(Alien& titan)
{
    const bool healthy = titan.hitPoints >= kHealthyFrom;
    if (healthy) {
        titan.pulse = 0.0f;
    }
    if (titan.pulse > 0.0f) {
        return;
    }
    if (healthy) {
        if (titan.phase == 0.0f) {
            titan.pulseStep = std::min(titan.pulseStep + kSwellStep, kSwollen);
        } else {
            titan.pulseStep -= kSwellStep;
            if (titan.pulseStep < kUnswollen) {
                LeaveAfterSwelling(titan);
                return;
            }
        }
    }
    if (titan.phase == 0.0f && titan.pulseStep == kSwollen) {
        PlaySound(soundBank.oeuf);
        for (int i = 0; i < 4; ++i) {
            LayEgg(titan);
        }
        titan.phase = 1.0f;
    }
}

}  // namespace

void UpdateTitan(Alien& titan)
{
    if (Strafe(titan) || CircleOfFire(titan) || ChargeCannons(titan)) {
        return;
    }
    SwellAndLayEggs(titan);
}

void Playfield::FireTwinCannon(Alien& alien, float x, float y, float side)
{
    DrawChargeOrb(x - 8.0f, y - 15.0f, alien.pulse);
    if (alien.pulse <= kCannonsFire) {
        return;
    }
    PlaySoundIfSilent(soundBank.laser);
    const float vy = 3.5f - 2.0f * side;
    for (float vx : {0.0f, 1.5f, -1.5f}) {
        SpawnEnemyBullet(x - 8.0f, y - 15.0f, vx, vy, bulletFireball);
    }
    PlaySoundIfSilent(soundBank.oeuf);
    LayEgg(alien);
    if (side == 1.0f) {
        // The volley is over: the titan spins back and leaves.
        alien.pulse = 0.0f;
        alien.pulseStep = kUnswollen;
        PickNewPlace(alien);
        alien.phase = 0.0f;
        alien.heading = kCircleStart;
        AnchorHere(alien);
        alien.direction = 1;
    }
}
