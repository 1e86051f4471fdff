/*
 * Holds the fixed data of each shot kind and places new shots in a pool the caller supplies. Pools
 * never grow: a slot is free again once its live flag is cleared.
 */
#include "player/PlayerShots.h"

#include <array>

namespace {

// The rows follow the order of ShotKind, whose number is the index.
constexpr std::array<ShotKindData, 6> kShotKinds = {{
    {sheet::needleShot, 1.0f, 1.0f},
    {sheet::boltShot, 2.0f, 2.0f},
    {sheet::missileShot, 100.0f, 0.5f},
    {sheet::flameShot, 1.0f, 15.0f},
    {sheet::rayShot, 100.0f, 0.25f},
    {sheet::beamShot, 100.0f, 0.32f},
}};

}  // namespace

const ShotKindData& ShotKindDataOf(ShotKind kind)
{
    return kShotKinds[static_cast<std::size_t>(kind)];
}

Shot* SpawnShot(std::span<Shot> pool, ShotKind kind, float x, float y, float vx, float vy)
{
    for (Shot& shot : pool) {
        if (shot.live == 1) {
            continue;
        }
        const ShotKindData& data = ShotKindDataOf(kind);
        // Wipes what the slot's last shot left, so terminalVy and followShip start at 0. A caller
        // that needs them sets them through the returned pointer, which points into the pool.
        shot = Shot{};
        shot.live = 1;
        shot.x = x;
        shot.y = y;
        shot.vx = vx;
        shot.vy = vy;
        shot.strength = data.strength;
        shot.damage = data.damage;
        shot.width = static_cast<float>(data.source.Width());
        shot.height = static_cast<float>(data.source.Height());
        shot.srcX1 = static_cast<float>(data.source.left);
        shot.srcY1 = static_cast<float>(data.source.top);
        shot.srcX2 = static_cast<float>(data.source.right);
        shot.srcY2 = static_cast<float>(data.source.bottom);
        return &shot;
    }
    return nullptr;
}

bool ShotOffScreen(const Shot& shot)
{
    return shot.x < 0.0f || shot.x >= 800.0f || shot.y < -shot.height || shot.y >= 600.0f;
}
