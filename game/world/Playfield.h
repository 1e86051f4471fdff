#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/Bonuses.h"
#include "world/EffectPool.h"
#include "world/EffectSheet.h"
#include "world/EnemyBullets.h"

class KFont;
class KGraphic;
struct Alien;

// Particle kinds, each with its own motion and picture in the overlay pass.
enum ParticleKind : int32_t {
    particleEmber = 0,
    particleShockRing = 1,
    particleSpark = 3,
    particleFireCloud = 4,
    particleHitSpark = 5,
    particleSwellingGlow = 8,
    particlePuff = 9,
    particleFlameTongue = 10,
    particleDrainSpark = 11,
    particleBurstFlash = 12,
    particleShard = 13,
    particleBlastWave = 14,
    particleEggFleck = 15,
    particleTeleportFlash = 18,
    particleRisingSmoke = 19,
    particleRisingFlame = 20,
    particleSlowPuff = 21,
    particleBigFireCloud = 22,
    particleBigPuff = 23,
};

constexpr int32_t kParticleKindCount = 24;

struct PraiseText {
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;  // 1 at spawn; free at 0
    int32_t textIndex = 0;
};

struct BonusItem {
    float alive = 0.0f;  // 1 while falling; free at 0
    int32_t kind = 0;    // BonusKind
    float x = 0.0f;
    float y = 0.0f;
};

struct SmokePuff {
    float x = 0.0f;
    float y = 0.0f;
    float life = 0.0f;  // 0.6 at spawn
};

struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float lifeStep = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float life = 0.0f;   // free at 0
    float angle = 0.0f;  // degrees
    float scale = 0.0f;
    float fadeRate = 0.0f;
    int32_t kind = 0;  // ParticleKind
};

// Exhaust flame kinds, placed behind the engine of the alien kind that spawns them.
enum FlameKind : int32_t { flameLong = 10, flameShort = 12, flameWide = 16 };

struct ExhaustFlame {
    float x = 0.0f;
    float y = 0.0f;
    float life = 0.0f;  // 0.8 at spawn
    float angle = 0.0f;
    int32_t kind = 0;  // FlameKind
};

constexpr int32_t kLightningPoints = 150;

// A lightning strike: a stroke that runs down a swaying quadratic curve from above the screen to
// below the ship.
struct LightningBolt {
    uint8_t active = 0;
    float age = 0.0f;          // +4 a frame: the head glows and may fire while young
    float reachStart = 0.0f;   // the stroke's length in curve parameter
    float reachGrowth = 0.0f;  // where the tail starts this frame
    float reach = 0.0f;        // where the head ends this frame
    float phase = 0.0f;
    float swayRate = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    float bendX = 0.0f;  // the control point; its x sways
    float bendY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float pointCount = 0.0f;  // index of the last point stored this frame
    std::array<float, kLightningPoints> pointX{};
    std::array<float, kLightningPoints> pointY{};
    std::array<float, kLightningPoints> pointAngle{};
};

// The pools' records are free once their life has run out.
inline bool IsFree(const SmokePuff& puff)
{
    return puff.life <= 0.0f;
}
inline bool IsFree(const Particle& particle)
{
    return particle.life <= 0.0f;
}
inline bool IsFree(const ExhaustFlame& flame)
{
    return flame.life <= 0.0f;
}

constexpr int32_t kPraiseTextSlots = 10;
constexpr int32_t kBonusItemSlots = 10;
constexpr int32_t kSmokePuffSlots = 400;
constexpr int32_t kParticleSlots = 400;
constexpr int32_t kExhaustFlameSlots = 400;
constexpr int32_t kLightningBoltSlots = 5;

// The session's one object for short-lived things that are not aliens. Each lives in a fixed
// pool; a spawn takes the first free record in index order and is dropped when the pool is
// full. The player ship lends it the effects sheet.
class Playfield {
public:
    Playfield();
    ~Playfield();
    Playfield(const Playfield&) = delete;
    Playfield& operator=(const Playfield&) = delete;

    void SetSheet(KGraphic* picture);
    // Empties every pool; liveEffectCount keeps its value until the next overlay pass.
    void Reset();

    void SpawnEnemyBullet(float x, float y, float vx, float vy, int32_t kind);
    void SpawnParticle(float x, float y, int32_t kind);
    void SpawnSmokePuff(float x, float y);
    void SpawnExhaustFlame(float x, float y, float angle, int32_t kind);
    void SpawnPraiseText(float x, float y);
    void DropBonus(const Alien& alien);
    void SpawnLightning();

    // First step of the world update: exhaust flames, smoke puffs, then the enemy bullets.
    void UpdateEffects();
    void DrawBulletShadows();
    void DrawBonusShadows();
    // Last step of the world update: bonus items, particles, lightning bolts, praise texts.
    void DrawOverlays();
    void UpdateBonusItems();
    void UpdateLightning(int32_t bolt);

    bool AllParticlesDead() const;

    // Times the shared tractor beam of a kind-2 alien, sets its sound and draws its rings.
    void DrawTractorBeam(Alien& alien);

    // The flickering glow of a charging weapon, and the cannon orb (also the fireball bullet).
    void DrawChargeGlow(float x, float y, float charge);
    void DrawChargeOrb(float x, float y, float charge);
    // The kind-9 alien's cannon on one side (0 left, 1 right): its orb grows with the charge;
    // once charged it fires three fireballs and an egg, and the right one ends the volley.
    void FireTwinCannon(Alien& alien, float x, float y, float side);
    // The kind-16 alien's laser ray from (x, y) down past the screen, with its hits.
    void DrawLaserBeam(float x, float y);
    // The final boss's two laser curtains from its trunks down to the bottom, with their hits.
    void FireTrunkLasers(const Alien& alien);

    // Blits a rectangle of the sheet; nothing before the sheet is lent.
    void BlitSheet(const sheet::Rect& source, float x, float y, float angle, float zoom, float alpha,
                   bool flipY = false) const;

    KGraphic* sheet = nullptr;  // borrowed from the player ship
    std::unique_ptr<KFont> praiseFont;
    int32_t liveEffectCount = 0;  // particles, texts and bolts live in the last overlay pass
    std::array<EnemyBullet, kEnemyBulletSlots> enemyBullets{};
    std::array<PraiseText, kPraiseTextSlots> praiseTexts{};
    std::array<BonusItem, kBonusItemSlots> bonusItems{};
    std::array<std::unique_ptr<KGraphic>, kBonusPictureSlots> bonusPictures;
    EffectPool<SmokePuff, kSmokePuffSlots> smokePuffs;
    EffectPool<Particle, kParticleSlots> particles;
    EffectPool<ExhaustFlame, kExhaustFlameSlots> exhaustFlames;
    std::array<LightningBolt, kLightningBoltSlots> lightningBolts{};

private:
    void UpdateExhaustFlames();
    void UpdateSmokePuffs();
    void UpdateEnemyBullets();
    void UpdateParticles();
    void UpdatePraiseTexts();
};
