/*
 * Settles the end of an alien whose hit points have run out. The hit code clears the alien's
 * active flag and then calls DestroyAlien, which either sets the flag again or pays the ship and
 * sets off the explosion. Pay and explosion hang on the alien's kind through two separate
 * switches, so a new kind needs a case in both or falls to their defaults. The explosion helpers
 * work through the playfield, which DestroyAlien checks for null first.
 */
#include <initializer_list>
#include <utility>

#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/SoundBank.h"
#include "world/EnemyBullets.h"
#include "world/Playfield.h"

// What a dying alien pays: score, power, its explosion sounds and particles, and for some kinds
// a bonus drop or a last volley.

namespace {

struct Payout {
    int32_t score;
    // Added to the ship's own power, the same value that hits are taken from.
    float power;
};

// Kinds without a case, such as 1 or 18, pay nothing, though they still explode with the default
// sparks.
Payout PayoutOf(int32_t kind)
{
    switch (kind) {
    case 2: return {50, 0.1f};
    case 3: case 11: case 13: return {15, 0.1f};
    case 4: case 14: case 15: return {10, 0.1f};
    case 5: return {5, 0.1f};
    case 6: return {100, 0.4f};
    case 7: return {70, 0.4f};
    case 8: return {500, 0.7f};
    case 9: return {1000, 0.7f};
    case 10: case 12: case 16: case 21: return {150, 0.4f};
    case 17: return {10, 0.2f};
    case 19: case 20: return {100, 0.4f};
    case 22: return {10000, 0.7f};  // and 0.7 once more
    default: return {0, 0.0f};
    }
}

// count times the particle kinds in turn, all at one point.
void Burst(Playfield& playfield, float x, float y, int count, std::initializer_list<int32_t> kinds)
{
    // The kinds alternate instead of coming in blocks: count 11 with two kinds makes 22 particles,
    // one of each per turn.
    for (int i = 0; i < count; ++i) {
        for (int32_t kind : kinds) {
            playfield.SpawnParticle(x, y, kind);
        }
    }
}

// count times the particle kinds in turn, each at its own point near the alien's middle.
void ScatteredBurst(Playfield& playfield, const Alien& alien, int count, std::initializer_list<int32_t> kinds)
{
    for (int i = 0; i < count; ++i) {
        for (int32_t kind : kinds) {
            // Two statements fix the order of the draws; as arguments of one call they could be
            // evaluated in either order, and the same random sequence would scatter differently.
            const auto dy = static_cast<float>(Random(50));
            const auto dx = static_cast<float>(Random(50));
            playfield.SpawnParticle(alien.x + 30.0f + dx, alien.y + 30.0f + dy, kind);
        }
    }
}

void ExplodeTurret(Playfield& playfield, const Alien& a)
{
    PlaySound(soundBank.explowolf);
    PlaySound(soundBank.explowe);
    const float cx = a.x + 55.0f;
    const float cy = a.y + 55.0f;
    Burst(playfield, cx, cy, 31, {particleFlameTongue, particleSlowPuff});
    // A kind listed twice is spawned twice a turn: 11 turns give 22 flame tongues, 11 puffs and 11
    // slow puffs.
    Burst(playfield, cx, cy, 11, {particleFlameTongue, particlePuff, particleFlameTongue, particleSlowPuff});
    ScatteredBurst(playfield, a, 11, {particlePuff, particleFireCloud});
    Burst(playfield, cx, cy, 2, {particlePuff});
    Burst(playfield, cx, cy, 1, {particleBlastWave});
}

void ExplodeGiant(Playfield& playfield, const Alien& a)
{
    // The last volley fans out at one vertical speed: one fireball straight, one drifting 1.5 a
    // frame to each side. Each needs a free bullet record, so a full pool drops it.
    playfield.SpawnEnemyBullet(a.x + 30.0f, a.y + 30.0f, 0.0f, 3.5f, bulletFireball);
    playfield.SpawnEnemyBullet(a.x + 30.0f, a.y + 30.0f, 1.5f, 3.5f, bulletFireball);
    playfield.SpawnEnemyBullet(a.x + 30.0f, a.y + 30.0f, -1.5f, 3.5f, bulletFireball);
    PlaySound(soundBank.explowolf);
    PlaySound(soundBank.snakedead);
    const float cx = a.x + 55.0f;
    const float cy = a.y + 55.0f;
    Burst(playfield, cx, cy, 11, {particleFlameTongue, particleSlowPuff, particleFlameTongue, particleSlowPuff});
    ScatteredBurst(playfield, a, 11, {particleSlowPuff, particleFireCloud});
    Burst(playfield, cx, cy, 3, {particlePuff});
    Burst(playfield, cx, cy, 1, {particleBlastWave});
}

void ExplodeBoss(Playfield& playfield, const Alien& a)
{
    PlaySound(soundBank.elephantevil);
    PlaySound(soundBank.explowolf);
    PlaySound(soundBank.snakedead);
    // 51 turns of two kinds put 102 particles over an 800 by 600 area, wherever the boss itself
    // is.
    for (int i = 0; i < 51; ++i) {
        for (int32_t kind : {particleBigFireCloud, particleBigPuff}) {
            const auto y = static_cast<float>(Random(600));
            const auto x = static_cast<float>(Random(800));
            playfield.SpawnParticle(x, y, kind);
        }
    }
    // One wave at (55, 55) from the alien's corner and four at the corners of a 150 pixel square.
    // The first element spells out the pair type, which the bare braces after it rely on.
    for (const auto& [dx, dy] : {std::pair{55.0f, 55.0f}, {5.0f, 5.0f}, {155.0f, 5.0f}, {5.0f, 155.0f}, {155.0f, 155.0f}}) {
        playfield.SpawnParticle(a.x + dx, a.y + dy, particleBlastWave);
    }
}

void Explode(PlayerShip& ship, Playfield& playfield, const Alien& a)
{
    switch (a.kind) {
    case 2:
        PlaySound(soundBank.weirdxplo);
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 5, {particleSwellingGlow, particleEmber});
        break;
    case 3: case 11: case 13:
        PlaySound(soundBank.mante80);
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 6, {particleHitSpark});
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 6, {particleShard});
        break;
    case 4: case 14: case 15:
        PlaySound(soundBank.insectexplo);
        Burst(playfield, a.x, a.y, 1, {particleShockRing});
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 11, {particleSpark});
        break;
    case 5:
        playfield.DropBonus(a);
        PlaySound(soundBank.insectexplo);
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 13, {particleSpark, particleHitSpark});
        break;
    case 6:
        PlaySound(soundBank.weirdxplo);
        Burst(playfield, a.x, a.y, 1, {particleBurstFlash});
        Burst(playfield, a.x + 8.0f, a.y + 12.0f, 10, {particleShard});
        break;
    case 7: case 20:
        PlaySound(soundBank.weirdxplo);
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 11, {particleEmber, particleEggFleck});
        // Particle kinds 16 and 17 have no look of their own: they pass without showing.
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 1, {a.kind == 7 ? 16 : 17});
        break;
    case 8: ExplodeTurret(playfield, a); break;
    case 9: ExplodeGiant(playfield, a); break;
    case 10:
        PlaySound(soundBank.snakedead);
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 11, {particleFireCloud, particleEmber});
        break;
    case 12: case 21:
        PlaySound(soundBank.explowolf);
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 11, {particlePuff, particleEmber});
        break;
    case 16:
        PlaySound(soundBank.explowe);
        Burst(playfield, a.x + 15.0f, a.y + 15.0f, 11, {particlePuff, particleEmber});
        break;
    case 17:
        PlaySound(soundBank.insectexplo);
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 13, {particleSpark});
        break;
    case 19:
        PlaySound(soundBank.teleportback);
        // The only case that changes the ship; the others touch just the playfield and the sounds.
        ship.brightnessStep = 0.01f;
        Burst(playfield, a.x - 15.0f, a.y - 15.0f, 1, {particleTeleportFlash});
        Burst(playfield, a.x + 5.0f, a.y + 10.0f, 11, {particleSwellingGlow, particleEmber});
        break;
    case 22: ExplodeBoss(playfield, a); break;
    default:
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 4, {particleSpark});
        Burst(playfield, a.x + 8.0f, a.y + 8.0f, 3, {particleHitSpark});
        break;
    }
}

}  // namespace

void PlayerShip::DestroyAlien(Alien* alien)
{
    if (alien == nullptr || session.playfield == nullptr) {
        return;
    }
    // A ship being destroyed kills nothing: the alien is back, whole.
    if (power <= 0.0f) {
        // The hit code cleared active before the call, so it must be set again here or the alien
        // would vanish without pay or explosion.
        alien->active = 1;
        alien->hitPoints = alien->maxHitPoints;
        return;
    }
    const Payout payout = PayoutOf(alien->kind);
    // Power is paid before the beam check below, so a kind 2 alien that holds on still gives 0.1,
    // but no score and no explosion.
    power += payout.power;
    if (alien->kind == 22) {
        power += payout.power;
    }
    // A tractor-beam alien with its beam out shrugs off the last hit.
    if (alien->kind == 2 && alien->modeFlag == 1) {
        // With active set again, the shot loop that made the call goes on testing its next shots
        // against this alien.
        alien->active = 1;
        alien->hitPoints += 0.1f;
        return;
    }
    score += payout.score;
    Explode(*this, *session.playfield, *alien);
}
