#pragma once

#include <cstdint>

// Everything the aliens throw at the player lives in the playfield's pool of enemy bullets.
// The bullet pass (third pass of Playfield::UpdateEffects) moves them, removes them at the edge,
// hits the ship and its twin, runs each kind's own behaviour and draws them.

constexpr int32_t kEnemyBulletSlots = 300;

// Bullet kinds (the last argument of Playfield::SpawnEnemyBullet).
enum BulletKind : int32_t {
    bulletRound = 1,
    bulletSmall = 2,
    bulletBlade = 3,  // spins
    bulletPlasma = 4,
    bulletStar = 5,     // moves twice a frame, spins
    bulletMissile = 6,  // trails smoke
    bulletAimed = 7,
    bulletEgg = 8,    // bobs and hatches into an alien
    bulletSpore = 9,  // drifts toward the ship and bursts
    bulletBomb = 10,  // falls and spins
    bulletSmokeRing = 11,  // harmless, grows
    bulletFireball = 12,
    bulletDimCloud = 13,  // harmless, fades
    bulletBossShot = 14,
};

struct EnemyBullet {
    float x = 0.0f;  // top-left
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float life = 0.0f;   // 1 in flight, 0 free; the smoke ring's size, the cloud's fade
    float angle = 0.0f;  // degrees (spinning kinds) or a phase in radians (eggs, spores)
    int32_t kind = 0;
    float timer = 0.0f;   // hatching or bursting time of eggs and spores
    float damage = 0.0f;  // power a hit takes from the ship
};

// The power a hit of that kind takes.
float BulletDamage(int32_t kind);
