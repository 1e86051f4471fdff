/*
 * Runs and draws the aliens that have routines of their own, handing the two largest kinds on to
 * UpdateTitan and UpdateFinalBoss. UpdateSpecialBehaviour moves and fires by kind, while
 * DrawSpecialExtras draws by kind. An alien's own pulse, heading and state carry its routine from
 * frame to frame, but shot and smoke timing sit in `world` counters shared between aliens. The
 * ray's damage is dealt by the same call that draws it, and that call comes from the update.
 */
#include "world/HeavyAliens.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "world/FinalBoss.h"
#include "world/Playfield.h"
#include "world/Titan.h"
#include "world/Waves.h"
#include "world/WorldCounters.h"

namespace {

constexpr float kFacingDown = 180.0f;
constexpr float kScreenBottom = 600.0f;

// The turret spins one turn from facing down, two once badly hurt, firing every few frames.
constexpr float kOneTurnLimit = 540.0f;
constexpr float kTwoTurnsLimit = 900.0f;
constexpr float kTwoTurnsBelow = 300.0f;
constexpr float kTurretSpin = 4.0f;
constexpr float kTurretMuzzle = 55.0f;

// The laser ray charges and fires as `pulse` runs from 0 to 3.
constexpr float kRayChargeStep = 0.005f;
constexpr float kRayFires = 1.0f;
constexpr float kRaySinks = 2.0f;
constexpr float kRayEnds = 3.0f;
constexpr float kLaserHum = 50.0f;
constexpr float kRaySegmentStep = 51.0f;
constexpr float kRayWidth = 30.0f;
constexpr float kRayPowerLoss = 1.0f;
constexpr float kShieldedRayPowerLoss = 0.1f;

constexpr DamageSmoke kTurretSmoke{300.0f, 80.0f, 40.0f, 40, 30.0f, 40};
constexpr DamageSmoke kTitanSmoke{300.0f, 90.0f, 40.0f, 40, 40.0f, 40};

void FireTurretShot(const Alien& turret)
{
    PlaySound(soundBank.laserguntiny2);
    const MuzzleOffset muzzle = MuzzleAlong(turret.heading, kTurretMuzzle);
    // The turret turns about a point 60 pixels in from its corner. Heading 180 gives the offset
    // (0, 55), so that shot leaves at x + 60, y + 115.
    const float x = turret.x + 60.0f + muzzle.dx;
    const float y = turret.y + 60.0f + muzzle.dy;
    Playfield& playfield = *session.playfield;
    // Both limits are exclusive: exactly 400 or 600 hit points still fire stars.
    if (turret.hitPoints > 400.0f && turret.hitPoints < 600.0f) {
        // Thrown upwards, falling back.
        const float vy = -static_cast<float>(Random(5) + 2);
        playfield.SpawnEnemyBullet(x, y, muzzle.dx / 30.0f, vy, bulletBomb);
    } else {
        // The 55-pixel offset over 19 gives a speed of about 2.9 along the barrel.
        playfield.SpawnEnemyBullet(x, y, muzzle.dx / 19.0f, muzzle.dy / 19.0f, bulletStar);
    }
}

// Kind 8: one full turn (two when badly hurt), a shot every third frame (every fourth on easy),
// then off to a new place to spin again on arrival.
void SpinTurret(Alien& turret)
{
    // Taken afresh each frame, so a turret that falls to 300 hit points in mid-spin goes on into a
    // second turn.
    const float limit = turret.hitPoints <= kTwoTurnsBelow ? kTwoTurnsLimit : kOneTurnLimit;
    // The test is strict: 90 steps take the heading from 180 to 540, one more to 544, and the
    // frame after that resets it.
    if (turret.heading > limit) {
        turret.heading = kFacingDown;
        LeaveForRandomPlace(turret, 250);
        return;
    }
    turret.heading += kTurretSpin;
    world.bossShotCounter += 1;
    const int32_t period = session.difficulty == 1 ? 4 : 3;
    // The counter is not the turret's own, so turrets spinning together advance one count and
    // share its shots.
    if (world.bossShotCounter >= period) {
        world.bossShotCounter = 0;
        FireTurretShot(turret);
    }
}

// Turns one degree a frame to face down; the charge starts afresh if the turn overshoots.
void TurnToFaceDown(Alien& alien)
{
    if (alien.heading < kFacingDown) {
        alien.heading += 1.0f;
        // Snapping to exactly 180 lets the caller's != test end the turn: 179.5 becomes 180.5,
        // then 180 with the charge cleared. A heading of 179 lands on 180 exactly and keeps its
        // charge.
        if (alien.heading > kFacingDown) {
            alien.heading = kFacingDown;
            alien.pulse = 0.0f;
        }
    } else {
        alien.heading -= 1.0f;
        if (alien.heading < kFacingDown) {
            alien.heading = kFacingDown;
            alien.pulse = 0.0f;
        }
    }
}

// Kind 16, stopped in its dive: it turns to face down, charges, then fires its ray while it
// rises and sinks, and flies back to its place.
void FireLaserRay(Alien& ray)
{
    if (ray.heading != kFacingDown) {
        TurnToFaceDown(ray);
        return;
    }
    // At 0.005 a frame the ray fires after about 200 frames, stops rising near frame 400 and ends
    // near frame 600.
    ray.pulse += kRayChargeStep;
    world.laserHumVolume = kLaserHum;
    if (ray.pulse > kRayEnds) {
        // Unlike LeaveForRandomPlace, this leaves targetX and targetY alone, so the flight from
        // here leads back to the old place.
        ray.pulse = 0.0f;
        ray.phase = 0.0f;
        ray.state = 0;
        ray.prevX = ray.x;
        ray.prevY = ray.y;
        ray.diveDelay = Random(session.diveDelayRange) + 30;
        return;
    }
    if (ray.pulse > kRayFires) {
        const float beamY = ray.y + 40.0f + static_cast<float>(Random(20));
        session.playfield->DrawLaserBeam(ray.x + 13.0f, beamY);
        // The rise slows from almost 1 pixel a frame to none, about 100 pixels in all; the fall
        // then quickens from 0.5 to 0.75, about 125 pixels.
        if (ray.pulse < kRaySinks) {
            ray.y -= kRaySinks - ray.pulse;
        } else {
            ray.y += ray.pulse / 4.0f;
        }
    }
}

// Swings pulse between about 0.05 and 0.25. Reversing the step undoes the last move, so a pulse
// that started inside the range is back inside on the next frame and is not flipped twice.
void PulseGhost(Alien& alien)
{
    alien.pulse += alien.pulseStep;
    if (alien.pulse > 0.25f || alien.pulse < 0.05f) {
        alien.pulseStep = -alien.pulseStep;
    }
}

void DrawTitan(Alien& titan, float angle)
{
    session.livingAliens += kHeavyWeight;
    DrawAlien(titan, angle);
    // Here pulseStep is compared as a switch, not added as an increment.
    if (titan.pulse > 0.0f && titan.heading == kFacingDown && titan.pulseStep == 1.0f) {
        Playfield& playfield = *session.playfield;
        playfield.FireTwinCannon(titan, titan.x + 35.0f, titan.y + 95.0f, 0.0f);
        playfield.FireTwinCannon(titan, titan.x + 72.0f, titan.y + 95.0f, 1.0f);
    }
    TrailDamageSmoke(titan, kTitanSmoke);
}

// A charge glow flickers in size and spin, growing with the charge (at most 1.5).
struct Flicker {
    float charge;
    float strength;
    float angle;
    float zoom;
};

Flicker DrawFlicker(float charge)
{
    const float c = std::min(charge, 1.5f);
    // The zoom's random range in hundredths: a charge of 0.5 gives 40 and a zoom of 0.2 to 0.59,
    // the cap of 1.5 gives 120 and up to 1.39. The floor of 1 keeps the range from being zero at a
    // tiny charge.
    const int32_t spread = std::max(TruncateToInt32(c * 80.0f), 1);
    // One draw sets both the strength, 0.6 to 0.99, and the angle, 240 to 396 degrees, so the two
    // flicker together.
    const float s = static_cast<float>(Random(40)) / 100.0f + 0.6f;
    const float zoom = static_cast<float>(Random(spread)) / 100.0f + 0.2f;
    return {c, s, s * 400.0f, zoom};
}

}  // namespace

bool HoldsLevelOpen(int32_t kind)
{
    return kind == 8 || kind == 9 || kind == 22;
}

// Layer by layer, as the records lie in memory: the lowest slot wins, and of one slot the first
// layer, which is the order the search is defined in.
Alien* FindLivingAlienOfKind(int32_t kind)
{
    LevelData& level = levelModel.levelData;
    const int32_t layers = std::clamp<int32_t>(level.GetLayerCount(), 0, kLayersPerLevel);
    Alien* first = nullptr;
    int32_t firstSlot = kAliensPerLayer;
    // Later layers are searched only below the best slot so far. With matches at layer 0 slot 5,
    // layer 1 slot 3 and layer 2 slot 3, layer 1's alien is returned.
    for (int32_t i = 0; i < layers && firstSlot > 0; ++i) {
        LevelLayer* layer = level.GetLayer(i);
        if (layer == nullptr) {
            continue;
        }
        for (int32_t j = 0; j < firstSlot; ++j) {
            Alien& alien = layer->aliens[static_cast<std::size_t>(j)];
            if (alien.active != 0 && alien.kind == kind) {
                first = &alien;
                firstSlot = j;
                break;
            }
        }
    }
    return first;
}

bool AnyLivingAlienOfKinds(std::initializer_list<int32_t> kinds)
{
    LevelData& level = levelModel.levelData;
    const int32_t layers = std::clamp<int32_t>(level.GetLayerCount(), 0, kLayersPerLevel);
    for (int32_t i = 0; i < layers; ++i) {
        const LevelLayer* layer = level.GetLayer(i);
        if (layer == nullptr) {
            continue;
        }
        for (const Alien& alien : layer->aliens) {
            if (alien.active != 0 && std::ranges::find(kinds, alien.kind) != kinds.end()) {
                return true;
            }
        }
    }
    return false;
}

MuzzleOffset MuzzleAlong(float heading, float radius)
{
    // Degrees become radians and half a turn is added: heading 180 gives about (0, radius),
    // downwards, 0 gives (0, -radius) and 90 gives (-radius, 0), to the left.
    const float a = heading / 57.295776f + 3.141592f;
    return {radius * std::sin(a), radius * std::cos(a)};
}

void LeaveForRandomPlace(Alien& alien, int32_t placesDown)
{
    alien.phase = 0.0f;
    alien.state = 0;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    alien.diveDelay = Random(session.diveDelayRange) + 30;
    // Taking off the width keeps the whole alien on the 800-pixel screen: a width of 120 gives x
    // from 0 to 679.
    alien.targetX = static_cast<float>(Random(TruncateToInt32(800.0f - alien.width)));
    alien.targetY = static_cast<float>(Random(placesDown));
}

void TrailDamageSmoke(const Alien& alien, const DamageSmoke& smoke)
{
    if (alien.hitPoints >= smoke.below) {
        return;
    }
    world.damageSmokeCounter += 1;
    // The gap shrinks with the hit points: a turret at 160 gives 160 / 80 + 1 = 3, so smoke rises
    // on every third call.
    if (static_cast<float>(world.damageSmokeCounter) < alien.hitPoints / smoke.divisor + 1.0f) {
        return;
    }
    world.damageSmokeCounter = 0;
    for (int32_t kind : {particleRisingFlame, particleRisingSmoke}) {
        const float x = alien.x + smoke.left + static_cast<float>(Random(smoke.spanX));
        const float y = alien.y + smoke.top + static_cast<float>(Random(smoke.spanY));
        session.playfield->SpawnParticle(x, y, kind);
    }
}

bool BurnShipInBeam(PlayerShip& ship, const HitBox& beam, float powerLoss)
{
    if (!BoxesOverlap(beam, ShipBox(ship.shipX, ship.shipY))) {
        return false;
    }
    ship.power = std::max(ship.power - powerLoss, 0.0f);
    for (int i = 0; i < 6; ++i) {
        session.playfield->SpawnParticle(ship.shipX + 20.0f, ship.shipY + 20.0f, particleSpark);
        session.playfield->SpawnParticle(ship.shipX + 22.0f, ship.shipY + 22.0f, particleEmber);
    }
    return true;
}

void BurnTwinInBeam(PlayerShip& ship, const HitBox& beam)
{
    if (ship.twinShip != 0 && BoxesOverlap(beam, TwinBox(ship.shipX, ship.shipY))) {
        ship.LoseTwin();
        ship.ExplodeShip(true);
    }
}

void UpdateSpecialBehaviour(Alien& alien)
{
    switch (alien.kind) {
    case 8: SpinTurret(alien); return;
    case 9: UpdateTitan(alien); return;
    case 16: FireLaserRay(alien); return;
    case 22: UpdateFinalBoss(alien); return;
    default: return;
    }
}

// The branches draw the alien itself as well as its extras, plain kinds included, so a caller must
// not draw it again.
void DrawSpecialExtras(Alien& alien, float angle)
{
    switch (alien.kind) {
    case 8:
        session.livingAliens += kHeavyWeight;
        DrawAlien(alien, angle);
        TrailDamageSmoke(alien, kTurretSmoke);
        return;
    case 9:
        DrawTitan(alien, angle);
        return;
    case 16:
        if (alien.state != 1) {
            session.playfield->SpawnExhaustFlame(alien.x, alien.y, angle, flameWide);
        }
        DrawAlien(alien, angle);
        // Pulse stays above zero through charging and firing alike, so the glow lasts through
        // both.
        if (alien.pulse > 0.0f && angle == kFacingDown) {
            session.playfield->DrawChargeGlow(alien.x + 9.0f, alien.y + 40.0f, alien.pulse);
        }
        return;
    case 19:
        PulseGhost(alien);
        DrawAlien(alien, angle, alien.pulse);
        return;
    case 22:
        DrawFinalBoss(alien, angle);
        return;
    default:
        DrawAlien(alien, angle);
        return;
    }
}

void Playfield::DrawChargeGlow(float x, float y, float charge)
{
    const Flicker flicker = DrawFlicker(charge);
    BlitSheet(sheet::chargeGlow, x + 2.0f, y, flicker.angle, flicker.zoom, flicker.strength);
}

void Playfield::DrawChargeOrb(float x, float y, float charge)
{
    const Flicker flicker = DrawFlicker(charge);
    BlitSheet(sheet::cannonOrb, x, y, flicker.angle, flicker.zoom, flicker.charge / 2.0f);
}

void Playfield::DrawLaserBeam(float x, float y)
{
    const float top = y;
    // The parameter y is also the loop counter and ends at 600 or more. From 200 it draws 8
    // pieces, at 200 to 557, and stops at 608, which puts the bottom of the box at 1208.
    for (; y < kScreenBottom; y += kRaySegmentStep) {
        BlitSheet(sheet::laserSegment, x, y, 0.0f, 1.0f, 0.7f);
    }
    // The ray's box reaches well below the screen.
    const HitBox ray{x, top, x + kRayWidth, y + kScreenBottom};
    PlayerShip& ship = *session.playerShip;
    // The loss applies per call, so this must run once a frame for each ray. A shield cuts it to a
    // tenth but gives the twin no cover.
    BurnShipInBeam(ship, ray, ship.shieldTime != 0.0f ? kShieldedRayPowerLoss : kRayPowerLoss);
    BurnTwinInBeam(ship, ray);
}
