#include "world/HeavyAliens.h"

#include <algorithm>

#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "world/FinalBoss.h"
#include "world/Playfield.h"
#include "world/Waves.h"

namespace {

// Heavy aliens count as fifty, so the level cannot end around them.
constexpr int32_t kHeavyWeight = 50;

void PulseGhost(Alien& alien)
{
    alien.pulse += alien.pulseStep;
    if (alien.pulse > 0.25f || alien.pulse < 0.05f) {
        alien.pulseStep = -alien.pulseStep;
    }
}

// A charge glow flickers in size and spin, growing with the charge (at most 1.5).
struct Flicker {
    float strength;
    float angle;
    float zoom;
};

Flicker DrawFlicker(float charge)
{
    const float c = std::min(charge, 1.5f);
    const int32_t spread = std::max(TruncateToInt32(c * 80.0f), 1);
    const float s = static_cast<float>(Random(40)) / 100.0f + 0.6f;
    const float zoom = static_cast<float>(Random(spread)) / 100.0f + 0.2f;
    return {s, s * 400.0f, zoom};
}

}  // namespace

bool HoldsLevelOpen(int32_t kind)
{
    return kind == 8 || kind == 9 || kind == 22;
}

Alien* FindLivingAlienOfKind(int32_t kind)
{
    LevelData& level = levelModel.levelData;
    const int32_t layers = std::clamp<int32_t>(level.GetLayerCount(), 0, kLayersPerLevel);
    for (int32_t j = 0; j < kAliensPerLayer; ++j) {
        for (int32_t i = 0; i < layers; ++i) {
            Alien* alien = level.GetAlien(i, j);
            if (alien != nullptr && alien->active != 0 && alien->kind == kind) {
                return alien;
            }
        }
    }
    return nullptr;
}

void UpdateSpecialBehaviour(Alien& alien)
{
    if (alien.kind == 22) {
        UpdateFinalBoss(alien);
    }
}

void DrawSpecialExtras(Alien& alien, float angle)
{
    switch (alien.kind) {
    case 8:
    case 9:
        session.livingAliens += kHeavyWeight;
        DrawAlien(alien, angle);
        return;
    case 16:
        if (alien.state != 1) {
            session.playfield->SpawnExhaustFlame(alien.x, alien.y, angle, flameWide);
        }
        DrawAlien(alien, angle);
        return;
    case 19:
        PulseGhost(alien);
        DrawAlien(alien, angle, alien.pulse);
        return;
    case 22:
        DrawFinalBoss(alien);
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
    BlitSheet(sheet::cannonOrb, x, y, flicker.angle, flicker.zoom, std::min(charge, 1.5f) / 2.0f);
}
