#pragma once

#include <cstdint>
#include <span>

#include "world/EffectSheet.h"

// The player's shots: one record layout for the four pools of the ship, and the six kinds a
// weapon spawns.

struct Shot {
    uint8_t live = 0;
    float x = 0.0f;  // top-left
    float y = 0.0f;
    float vx = 0.0f;  // pixels per frame
    float vy = 0.0f;
    float strength = 0.0f;  // hits a small shot can still take
    float damage = 0.0f;    // hit points per hit (per frame for rays and beams)
    float height = 0.0f;
    float width = 0.0f;
    float srcX1 = 0.0f;  // source rectangle on the effects sheet
    float srcY1 = 0.0f;
    float srcX2 = 0.0f;
    float srcY2 = 0.0f;
    float terminalVy = 0.0f;  // flames accelerate to this vertical speed
    uint8_t followShip = 0;   // beams keep to the ship's x
};

enum class ShotKind { needle, bolt, missile, flame, ray, beam };

struct ShotKindData {
    sheet::Rect source;
    float strength;
    float damage;
};

const ShotKindData& ShotKindDataOf(ShotKind kind);

// Pool A: needles, bolts and missiles (weapons 0, 1, 3).
constexpr int32_t kSmallShotSlots = 60;
// Pool B: flames (weapon 2).
constexpr int32_t kFlameShotSlots = 11;
// Pool C: rays of weapon 4's side guns and of the twin.
constexpr int32_t kRayShotSlots = 8;
// Pool D: weapon 4's main beams.
constexpr int32_t kBeamShotSlots = 4;

// Fills the first slot whose live is not 1 with a shot of that kind; null when the pool is full.
Shot* SpawnShot(std::span<Shot> pool, ShotKind kind, float x, float y, float vx, float vy);

// Whether a shot has left the screen: beside it, below it, or wholly above it.
bool ShotOffScreen(const Shot& shot);
