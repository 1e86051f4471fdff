#include "world/FinalBoss.h"

#include <algorithm>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/SoundBank.h"
#include "world/HeavyAliens.h"
#include "world/Playfield.h"
#include "world/Waves.h"
#include "world/WorldCounters.h"

namespace {

enum BossPhase : int32_t {
    entryAndSweep = 1000,
    trunkLasers = 900,
    ricochet = 800,
    ghost = 700,
    returnToCentre = 600,
    riseAndFall = 599,
    bouncingSpin = 590,
    lastTurn = 500,
    lastStand = 300,
};

// Hit points below which the boss moves on to its next phase.
constexpr float kSweepUntil = 1700.0f;
constexpr float kTrunkLasersUntil = 1400.0f;
constexpr float kBouncingSpinUntil = 500.0f;

// Pictures: 33 closed, 34 opened, 35 and 36 wounded.
constexpr int32_t kClosedPicture = 33;
constexpr int32_t kOpenedPicture = 34;
constexpr int32_t kWoundedPicture = 35;
constexpr int32_t kLastWoundedPicture = 36;

constexpr float kSweepHeight = 20.0f;
constexpr float kSweepLeft = 20.0f;
constexpr float kSweepRight = 580.0f;
constexpr float kSweepSpeed = 4.0f;
constexpr float kDropSpeed = 10.0f;
constexpr float kFloor = 400.0f;  // where it rams the bottom, and bounces in its spins
constexpr float kRightWall = 600.0f;
constexpr float kScreenBottom = 600.0f;
constexpr float kShakeFrames = 80.0f;
constexpr float kGhostAlpha = 0.05f;
constexpr float kSpinStep = 4.0f;
constexpr float kMuzzleRadius = 90.0f;
constexpr float kCurtainWidth = 8.0f;
constexpr float kCurtainPowerLoss = 0.1f;

// The hover: it hangs for 120 frames, rises until the counter passes 500, then falls.
constexpr int32_t kHangFrames = 120;
constexpr int32_t kRiseUntil = 500;
constexpr int32_t kFallingCount = 450;

constexpr DamageSmoke kBossSmoke{500.0f, 100.0f, 60.0f, 70, 40.0f, 80};

void ShowPictures(Alien& boss, int32_t first, int32_t last, int32_t delay)
{
    boss.firstFrame = first;
    boss.lastFrame = last;
    boss.frameDelay = delay;
}

void Quake()
{
    PlaySound(soundBank.elephant);
    session.shakeTimer = kShakeFrames;
}

void LeaveBoss(Alien& boss)
{
    LeaveForRandomPlace(boss, 100);
    boss.vy = 0.0f;
}

void SpinMuzzle(Alien& boss)
{
    boss.heading += kSpinStep;
    if (boss.heading > 360.0f) {
        boss.heading = 0.0f;
    }
}

// Thrown up from the boss's head, falling back.
void ThrowShot(const Alien& boss)
{
    const float vx = static_cast<float>(Random(60) - 30) / 10.0f;
    PlaySound(soundBank.laserguntiny2);
    const float vy = -static_cast<float>(Random(5) + 2);
    session.playfield->SpawnEnemyBullet(boss.x + 98.0f, boss.y + 5.0f, vx, vy, bulletBomb);
}

// The boss trumpets and sinks into view, untouchable, while the screen turns red.
void Enter(Alien& boss, PlayerShip& ship)
{
    boss.hitPoints = boss.maxHitPoints;
    world.bossBounceCount = 0.0f;
    world.bossShotCounter = 0;
    if (!IsSoundPlaying(soundBank.elephant) && ship.brightness == 1.0f) {
        PlaySound(soundBank.elephant);
        ship.brightnessStep = -0.01f;
    }
    boss.y += boss.vy;
    if (ship.brightness <= 0.5f) {
        ship.brightnessStep = 0.02f;
    }
    if (boss.y >= kSweepHeight) {
        boss.y = kSweepHeight;
        boss.vx = kSweepSpeed;
        boss.vy = 0.0f;
        ship.brightnessStep = 0.02f;
    }
}

// Three shots seven frames apart, then a pause.
void BurstFire(const Alien& boss)
{
    world.bossShotCounter += 1;
    if (world.bossShotCounter <= 6) {
        return;
    }
    world.bossShotCounter = 0;
    world.bossBurstCounter += 1;
    if (world.bossBurstCounter < 4) {
        PlaySound(soundBank.laserguntiny2);
        session.playfield->SpawnEnemyBullet(boss.x + 93.0f, boss.y + 183.0f, 0.0f, 4.0f, bulletBossShot);
    } else {
        world.bossBurstCounter = 0;
        world.bossShotCounter = -10;
    }
}

// At the left edge it drops in about half of the cases and turns in the others.
void SweepLeft(Alien& boss)
{
    if (boss.hitPoints < kSweepUntil) {
        boss.actionTimer = trunkLasers;
        boss.vy = 0.1f;
    }
    BurstFire(boss);
    boss.x += boss.vx;
    const bool drops = Random(2) == 1;
    if (boss.x <= kSweepLeft) {
        boss.x = kSweepLeft;
        boss.vx = drops ? 0.0f : kSweepSpeed;
        if (drops) {
            boss.vy = kDropSpeed;
        }
    }
}

// At the right edge it always drops.
void SweepRight(Alien& boss)
{
    if (boss.hitPoints < kSweepUntil && boss.actionTimer > lastTurn) {
        boss.actionTimer = trunkLasers;
    }
    BurstFire(boss);
    boss.x += boss.vx;
    if (boss.x >= kSweepRight) {
        boss.vx = 0.0f;
        boss.x = kSweepRight;
        boss.vy = kDropSpeed;
    }
}

// Across the top firing bursts; a drop rams the bottom, shakes the screen and climbs back.
void Sweep(Alien& boss)
{
    if (boss.vx < 0.0f && boss.x > kSweepLeft) {
        SweepLeft(boss);
    }
    if (boss.vx > 0.0f && boss.x < kSweepRight) {
        SweepRight(boss);
    }
    boss.y += boss.vy;
    if (boss.vy > 0.0f) {
        ShowPictures(boss, kClosedPicture, kOpenedPicture, 10);
    }
    if (boss.y <= kSweepHeight && boss.vy < 0.0f) {
        boss.firstFrame = boss.lastFrame = boss.frame = kClosedPicture;
        boss.frameCounter = 0;
        boss.y = kSweepHeight;
        boss.vx = boss.x < 300.0f ? kSweepSpeed : -kSweepSpeed;
        boss.vy = 0.0f;
    }
    if (boss.y >= kFloor) {
        boss.vy = -kDropSpeed;
        Quake();
    }
}

// Fallen through the bottom: it comes back from above to a new place, ricocheting next once
// hurt enough (never from the last stand).
void ReturnFromAbove(Alien& boss)
{
    if (boss.hitPoints < kTrunkLasersUntil && boss.actionTimer > lastStand) {
        boss.actionTimer = ricochet;
        boss.vx = kSweepSpeed;
    }
    boss.heading = 300.0f;
    boss.x = static_cast<float>(Random(380) + 210);
    boss.y = -200.0f;
    LeaveBoss(boss);
}

void HoverWithTrunkLasers(Alien& boss)
{
    ShowPictures(boss, kClosedPicture, kOpenedPicture, 12);
    if (boss.vy < 0.0f) {
        boss.y += boss.vy;
    }
    if (boss.vy > 0.0f) {
        boss.y += boss.vy;
        boss.vy = std::min(boss.vy + 0.2f, 8.0f);
        world.bossShotCounter = kFallingCount;
        if (boss.y >= kScreenBottom) {
            ReturnFromAbove(boss);
            return;
        }
    }
    world.bossShotCounter += 1;
    if (world.bossShotCounter < kHangFrames) {
        return;
    }
    if (boss.vy == 0.0f) {
        boss.vy = -0.2f;
    }
    if (world.bossShotCounter > kRiseUntil) {
        boss.vy = 0.1f;
        world.bossShotCounter = 0;
    }
    session.playfield->FireTrunkLasers(boss);
}

void RicochetBounce(Alien& boss)
{
    SpinShot(boss, 6.0f);
    Quake();
    boss.vx = -boss.vx;
    world.bossBounceCount += 1.0f;
}

// Five bounces, then it fades into a ghost and calls in a fortress to guard it.
void TurnGhost(Alien& boss)
{
    ShowPictures(boss, kWoundedPicture, kLastWoundedPicture, 10);
    boss.pulse = kGhostAlpha;
    boss.actionTimer = ghost;
    session.playerShip->brightnessStep = -0.01f;
    PlaySound(soundBank.elephantevil);
    session.playfield->SpawnParticle(boss.x + 40.0f, boss.y + 40.0f, particleTeleportFlash);
    LeaveBoss(boss);
    SpawnEscort();
}

// Sideways across the screen, spinning and shooting; it does not move vertically.
void Ricochet(Alien& boss)
{
    SpinMuzzle(boss);
    SpinShot(boss, 6.0f);
    boss.x += boss.vx;
    if (boss.x <= 0.0f || boss.x >= kRightWall) {
        RicochetBounce(boss);
    }
    if (boss.y <= 0.0f || boss.y >= kFloor) {
        RicochetBounce(boss);
    }
    if (world.bossBounceCount >= 5.0f) {
        TurnGhost(boss);
    }
}

// One pixel towards the goal.
void StepToward(float& value, float goal)
{
    if (value < goal) {
        value += 1.0f;
    } else if (value > goal) {
        value -= 1.0f;
    }
}

// Solid again: back to the centre, its muzzle turning up.
void ReturnToCentre(Alien& boss)
{
    StepToward(boss.x, 300.0f);
    StepToward(boss.x, 300.0f);
    StepToward(boss.y, 100.0f);
    StepToward(boss.y, 100.0f);
    for (int i = 0; i < 3 && boss.heading > 0.0f; ++i) {
        boss.heading -= 1.0f;
    }
    if (boss.y == 100.0f || boss.heading == 0.0f) {
        boss.vy = -2.0f;
        boss.actionTimer = riseAndFall;
    }
    if (boss.heading == 0.0f && Random(10) == 1) {
        ThrowShot(boss);
    }
}

void RiseAndFall(Alien& boss)
{
    boss.y += boss.vy;
    if (boss.y >= 200.0f) {
        boss.actionTimer = bouncingSpin;
    }
    boss.vy = std::min(boss.vy + 0.21f, 5.0f);
    if (Random(6) == 1) {
        ThrowShot(boss);
    }
}

// A wall hit shakes the screen; in the upper half it also counts towards the next spin shot.
void SpinBounce(Alien& boss, float& velocity)
{
    if (boss.y < 200.0f) {
        SpinShot(boss, 1000.0f);
    }
    Quake();
    velocity = -velocity;
}

void BouncingSpin(Alien& boss)
{
    if (boss.hitPoints < kBouncingSpinUntil) {
        boss.actionTimer = lastTurn;
        ShowPictures(boss, kLastWoundedPicture, kLastWoundedPicture, 10);
    }
    SpinMuzzle(boss);
    SpinShot(boss, 15.0f);
    boss.x += boss.vx;
    boss.y += boss.vy;
    if (boss.x <= 0.0f || boss.x >= kRightWall) {
        SpinBounce(boss, boss.vx);
    }
    if (boss.y <= 0.0f || boss.y >= kFloor) {
        SpinBounce(boss, boss.vy);
    }
}

// The screen clears, and it leaves to hover with its trunk lasers for the rest of the fight.
void LastTurn(Alien& boss)
{
    session.playerShip->brightnessStep = 0.01f;
    PlaySound(soundBank.teleportback);
    session.playfield->SpawnParticle(boss.x + 40.0f, boss.y + 40.0f, particleTeleportFlash);
    LeaveBoss(boss);
    boss.actionTimer = lastStand;
}

void SweepOrEnter(Alien& boss)
{
    if (boss.y < kSweepHeight) {
        Enter(boss, *session.playerShip);
    } else {
        Sweep(boss);
    }
}

// The first free slot of the level, slot 0 of every layer first.
Alien* FindFreeSlot()
{
    LevelData& level = levelModel.levelData;
    const int32_t layers = std::clamp<int32_t>(level.GetLayerCount(), 0, kLayersPerLevel);
    for (int32_t j = 0; j < kAliensPerLayer; ++j) {
        for (int32_t i = 0; i < layers; ++i) {
            Alien* alien = level.GetAlien(i, j);
            if (alien != nullptr && alien->active == 0) {
                return alien;
            }
        }
    }
    return nullptr;
}

void LayFourEggs(float x, float y)
{
    constexpr float speeds[4][2] = {{0.0f, 0.1f}, {0.1f, 0.1f}, {0.2f, 0.12f}, {-0.154f, 0.14f}};
    for (const auto& speed : speeds) {
        session.playfield->SpawnEnemyBullet(x, y, speed[0], speed[1], bulletEgg);
    }
}

}  // namespace

void UpdateFinalBoss(Alien& boss)
{
    switch (boss.actionTimer) {
    case entryAndSweep: SweepOrEnter(boss); return;
    case trunkLasers:
    case lastStand: HoverWithTrunkLasers(boss); return;
    case ricochet: Ricochet(boss); return;
    case returnToCentre: ReturnToCentre(boss); return;
    case riseAndFall: RiseAndFall(boss); return;
    case bouncingSpin: BouncingSpin(boss); return;
    case lastTurn: LastTurn(boss); return;
    default: return;  // the ghost waits for its escort to fall, out of this state
    }
}

void DrawFinalBoss(Alien& boss, float angle)
{
    session.livingAliens += kHeavyWeight;
    DrawAlien(boss, angle, boss.pulse);
    if (IsSoundPlaying(soundBank.laserelph) && boss.state == 3) {
        // The trunk tips glow while the curtains fire.
        session.playfield->DrawChargeGlow(boss.x + 33.0f, boss.y + 137.0f, 0.7f);
        session.playfield->DrawChargeGlow(boss.x + 132.0f, boss.y + 139.0f, 0.7f);
    }
    TrailDamageSmoke(boss, kBossSmoke);
}

void SpinShot(const Alien& boss, float period)
{
    const MuzzleOffset muzzle = MuzzleAlong(boss.heading, kMuzzleRadius);
    const float x = boss.x + 90.0f + muzzle.dx;
    const float y = boss.y + 90.0f + muzzle.dy;
    world.spinShotCounter += 1.0f;
    if (world.spinShotCounter <= period) {
        return;
    }
    Playfield& playfield = *session.playfield;
    switch (Random(5)) {
    case 0:
        PlaySound(soundBank.eyegloup);
        playfield.SpawnEnemyBullet(x, y, muzzle.dx / 19.0f, muzzle.dy / 19.0f, bulletSpore);
        break;
    case 1:
        if (y < kFloor) {
            PlaySound(soundBank.oeuf);
            LayFourEggs(x, y);
        }
        break;
    default:
        PlaySound(soundBank.laserguntiny2);
        playfield.SpawnEnemyBullet(x, y, muzzle.dx / 19.0f, muzzle.dy / 19.0f, bulletBossShot);
        break;
    }
    world.spinShotCounter = 0.0f;
}

void SpawnEscort()
{
    Alien* slot = FindFreeSlot();
    if (slot == nullptr) {
        return;
    }
    constexpr int32_t kEscortKind = 8;
    constexpr int32_t kEscortPicture = 15;
    Alien& escort = *slot;
    escort.diveDelay = 0;
    escort.kind = kEscortKind;
    escort.firstFrame = escort.lastFrame = escort.frame = kEscortPicture;
    escort.frameCounter = 0;
    const KGraphic* picture = AlienPicture(kEscortPicture);
    escort.width = picture != nullptr ? picture->GetWidth() : 0.0f;
    escort.height = picture != nullptr ? picture->GetHeight() : 0.0f;
    escort.freeFlight = 1;
    escort.pathPos = 99999.0f;
    escort.active = 1;
    escort.spare82 = 0;
    escort.hitInsetLeft = escort.hitInsetRight = escort.hitInsetTop = escort.hitInsetBottom = 2.0f;
    escort.x = escort.prevX = 300.0f;
    escort.y = escort.prevY = -200.0f;
    escort.targetX = static_cast<float>(Random(720) + 45);
    escort.targetY = static_cast<float>(Random(180) + 20);
    escort.state = 0;
    escort.heading = static_cast<float>(Random(360));
    escort.diveDelay = Random(session.diveDelayRange) + 30;
    escort.phase = 0.0f;
    escort.hitPoints = static_cast<float>(AlienLife(kEscortKind));
}

void Playfield::FireTrunkLasers(const Alien& alien)
{
    PlaySoundIfSilent(soundBank.laserelph);
    const float top = alien.y + 187.0f;
    for (float offset : {48.0f, 147.0f, 56.0f, 155.0f}) {
        KGraphic::DrawLine(alien.x + offset, top, alien.x + offset, kScreenBottom, 1.0f, 0.9f, 0.5f, 0.9f);
    }
    // Once the ship is burnt by one curtain, the other is not tested in that frame.
    PlayerShip& ship = *session.playerShip;
    for (float left : {48.0f, 147.0f}) {
        const HitBox curtain{alien.x + left, top, alien.x + left + kCurtainWidth, kScreenBottom};
        const bool burnt = BurnShipInBeam(ship, curtain, kCurtainPowerLoss);
        BurnTwinInBeam(ship, curtain);
        if (burnt) {
            return;
        }
    }
}
