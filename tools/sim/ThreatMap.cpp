#include "ThreatMap.h"

#include <algorithm>
#include <cmath>

#include "AlienMotion.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Collisions.h"
#include "world/EnemyBullets.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace sim {

namespace {

// The box each bullet kind hits with, relative to its top-left: the game's own table, which it
// keeps to itself. Kinds 11 and 13 never hit.
struct BulletShape {
    float left, top, width, height;
};

constexpr std::array<BulletShape, bulletBossShot + 1> kBulletShapes = {{
    {0, 0, 0, 0},
    {1, 1, 11, 11}, {1, 1, 6, 7},   {1, 1, 22, 22}, {1, 1, 15, 14}, {1, 1, 14, 16}, {1, 1, 9, 20},
    {1, 1, 6, 7},   {1, 1, 15, 24}, {1, 1, 13, 13}, {1, 1, 15, 15}, {0, 0, 0, 0},   {5, 5, 35, 37},
    {0, 0, 0, 0},   {3, 3, 15, 18},
}};

constexpr float kShipLowest = PlayerShip::kLowestShipY;
constexpr float kFastestMove = 8.0f;  // the autopilot's mouse moves at most this far a frame
constexpr float kBodyHarm = 0.6f;
// An alien's next step is a guess from its last one: this far off, and more the further ahead.
constexpr float kBodyMargin = 6.0f;
constexpr float kShieldedBodyShare = 0.04f / 0.6f;
constexpr float kRayHarm = 1.0f;
constexpr float kShieldedRayShare = 0.1f;
constexpr float kTrunkLaserHarm = 0.1f;
constexpr float kTwinHarm = 3.0f;   // losing the twin costs its guns, not power
constexpr float kBeamHarm = 40.0f;  // a captured ship is the worst that can happen short of dying
constexpr int kSoon = 400;          // frames within which a coming ray keeps the goal away

float Weight(int t)
{
    return 1.0f / (1.0f + 0.1f * static_cast<float>(t - 1));
}

inline bool Overlap(const Box& a, const Box& b)
{
    return !(a.top > b.bottom || a.bottom < b.top || a.left > b.right || a.right < b.left);
}

Box Grow(const Box& box, float margin)
{
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

inline Box Union(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Box ShipBoxAt(float x, float y)
{
    const HitBox box = ShipBox(x, y);
    return {box.left, box.top, box.right, box.bottom};
}

Box TwinBoxAt(float x, float y)
{
    const HitBox box = TwinBox(x, y);
    return {box.left, box.top, box.right, box.bottom};
}

// Where a bullet is at each coming hit test: it moves before the test, stars move a second time
// after it, bombs fall faster after it.
void TrackBullet(const EnemyBullet& bullet, const BulletShape& shape, std::array<Box, kHorizon + 1>& at)
{
    float x = bullet.x;
    float y = bullet.y;
    float vy = bullet.vy;
    for (int t = 0; t <= kHorizon; ++t) {
        at[t] = {x + shape.left, y + shape.top, x + shape.left + shape.width, y + shape.top + shape.height};
        x += bullet.vx;
        y += vy;
        if (bullet.kind == bulletStar && t > 0) {
            x += bullet.vx;
            y += vy;
        } else if (bullet.kind == bulletBomb && t > 0) {
            vy = std::min(vy + 0.1f, 4.0f);
        }
    }
}

bool HurtsOnTouch(const Alien& alien)
{
    return alien.kind != 2 && alien.pulse >= 0.6f && !(alien.kind == 22 && alien.pulse < 1.0f);
}

}  // namespace

void ThreatMap::Gather(const PlayerShip& ship, const Playfield& playfield, const AlienMotion& motion)
{
    moverCount = 0;
    columnCount = 0;
    twin = ship.twinShip != 0;
    shieldLeft = ship.shieldTime / 0.1f;
    const float travel = kFastestMove * kHorizon;
    reach = {ship.shipX - travel, std::max(0.0f, ship.shipY - travel) + 10.0f, ship.shipX + travel + 80.0f,
             std::min(kShipLowest, ship.shipY + travel) + 60.0f};
    GatherBullets(playfield);
    GatherAliens(motion);
}

bool ThreatMap::Reachable(Mover& mover) const
{
    mover.swept = mover.at[1];
    for (const Box& box : mover.at) {
        mover.swept = Union(mover.swept, box);
    }
    return Overlap(mover.swept, reach);
}

void ThreatMap::GatherBullets(const Playfield& playfield)
{
    for (const EnemyBullet& bullet : playfield.enemyBullets) {
        if (bullet.life <= 0.0f || bullet.kind < bulletRound || bullet.kind > bulletBossShot ||
            bullet.kind == bulletSmokeRing || bullet.kind == bulletDimCloud || moverCount == kMaxMovers) {
            continue;
        }
        Mover& mover = movers[moverCount];
        TrackBullet(bullet, kBulletShapes[bullet.kind], mover.at);
        mover.harm = bullet.damage;
        mover.once = true;
        for (Box& box : mover.at) {
            box = Grow(box, 1.0f);
        }
        if (Reachable(mover)) {
            ++moverCount;
        }
    }
}

void ThreatMap::GatherAliens(const AlienMotion& motion)
{
    for (const Alien& alien : levelModel.carryLayer.aliens) {
        GatherAlien(alien, motion);
    }
    const int layers = std::clamp<int>(levelModel.layerCount, 0, kLayersPerLevel);
    for (int i = 0; i < layers; ++i) {
        for (const Alien& alien : levelModel.levelData.layers[i].aliens) {
            GatherAlien(alien, motion);
        }
    }
}

void ThreatMap::GatherAlien(const Alien& alien, const AlienMotion& motion)
{
    if (alien.active == 0 || alien.kind <= 1) {
        return;
    }
    GatherRays(alien);
    if (!HurtsOnTouch(alien) || moverCount == kMaxMovers) {
        return;
    }
    const AlienMotion::Velocity velocity = motion.Of(alien);
    const HitBox box = AlienBox(alien);
    // Aliens turn as they fly: the guess goes 16 frames ahead, the further the less sure.
    const auto at = [&](int t) {
        const float ahead = static_cast<float>(std::min(t, 16));
        const Box moved = {box.left + velocity.x * ahead, box.top + velocity.y * ahead,
                           box.right + velocity.x * ahead, box.bottom + velocity.y * ahead};
        return Grow(moved, kBodyMargin + 0.4f * static_cast<float>(t));
    };
    // Its motion is a straight line, so the first and last boxes bound it.
    const Box swept = Union(at(0), at(kHorizon));
    if (!Overlap(swept, reach)) {
        return;
    }
    Mover& mover = movers[moverCount++];
    for (int t = 0; t <= kHorizon; ++t) {
        mover.at[t] = at(t);
    }
    mover.swept = swept;
    mover.harm = kBodyHarm;
    mover.once = false;
}

void ThreatMap::AddColumn(const Column& column)
{
    if (columnCount < kMaxColumns) {
        columns[columnCount++] = column;
    }
}

void ThreatMap::GatherRays(const Alien& alien)
{
    const int forever = kSoon * 10;
    if (alien.kind == 16 && alien.state == 3) {
        // It turns to face down, charges its ray (pulse 0 to 1) and fires it until pulse is 3.
        const int turning = static_cast<int>(std::fabs(alien.heading - 180.0f));
        const int charging = alien.heading == 180.0f ? std::max(0, static_cast<int>((1.0f - alien.pulse) / 0.005f))
                                                     : turning + 200;
        const int firing = static_cast<int>((3.0f - std::max(alien.pulse, 1.0f)) / 0.005f);
        AddColumn({alien.x + 13.0f - 4.0f, alien.x + 43.0f + 4.0f, alien.y + 40.0f, charging, charging + firing,
                   kRayHarm});
    }
    if (alien.kind == 22 && alien.state == 3 && (alien.actionTimer == 900 || alien.actionTimer == 300)) {
        const int from = std::max(0, 120 - world.bossShotCounter);
        for (const float left : {48.0f, 147.0f}) {
            AddColumn({alien.x + left - 4.0f, alien.x + left + 8.0f + 4.0f, alien.y + 187.0f, from, forever,
                       kTrunkLaserHarm});
        }
    }
    const bool beamComing = alien.kind == 2 && alien.specialFlag == 0 &&
                            (alien.modeFlag == 1 || (alien.state == 2 && alien.y > 250.0f && alien.modeCounter <= 0));
    if (beamComing) {
        // The beam pulls a ship whose centre is within 15 pixels of its own, at any height; it
        // shows once the alien has turned its heading to 0.
        const float centre = alien.x + alien.width / 2.0f;
        const int from = alien.modeFlag == 1 ? static_cast<int>(alien.heading) : 60;
        AddColumn({centre - 2.0f - 10.0f, centre + 2.0f + 10.0f, 0.0f, from, forever, kBeamHarm});
    }
}

PathCost ThreatMap::Cost(const ShipPath& path, float budget) const
{
    std::array<Box, kHorizon + 1> ship;
    std::array<Box, kHorizon + 1> twinShip;
    float lowX = path[1][0];
    float highX = path[1][0];
    float lowY = path[1][1];
    float highY = path[1][1];
    for (int t = 1; t <= kHorizon; ++t) {
        ship[t] = ShipBoxAt(path[t][0], path[t][1]);
        if (twin) {
            twinShip[t] = TwinBoxAt(path[t][0], path[t][1]);
        }
        lowX = std::min(lowX, path[t][0]);
        highX = std::max(highX, path[t][0]);
        lowY = std::min(lowY, path[t][1]);
        highY = std::max(highY, path[t][1]);
    }
    // Every box of the ship and its twin along the path lies within these bounds.
    const Box pathBounds = Union(ShipBoxAt(lowX, lowY), twin ? TwinBoxAt(highX, highY) : ShipBoxAt(highX, highY));
    PathCost cost;
    const auto harm = [&](float amount, int t) {
        cost.harm += amount * Weight(t);
        if (cost.firstHarm == 0 || t < cost.firstHarm) {
            cost.firstHarm = t;
        }
    };
    for (int m = 0; m < moverCount && cost.harm <= budget; ++m) {
        const Mover& mover = movers[m];
        if (!Overlap(mover.swept, pathBounds)) {
            continue;
        }
        for (int t = 1; t <= kHorizon; ++t) {
            const bool shielded = static_cast<float>(t) <= shieldLeft;
            const Box& threat = mover.at[t];
            const bool onShip = Overlap(ship[t], threat);
            if (!onShip && !(twin && Overlap(twinShip[t], threat))) {
                continue;
            }
            if (!onShip) {
                harm(kTwinHarm, t);
            } else if (mover.once) {
                harm(shielded ? 0.0f : mover.harm, t);
            } else {
                harm(mover.harm * (shielded ? kShieldedBodyShare : 1.0f), t);
            }
            if (mover.once) {
                break;
            }
        }
    }
    for (int c = 0; c < columnCount && cost.harm <= budget; ++c) {
        const Column& column = columns[c];
        const Box ray{column.left, column.top, column.right, 600.0f};
        for (int t = std::max(1, column.from); t <= std::min(kHorizon, column.until); ++t) {
            if (Overlap(ship[t], ray)) {
                const bool shielded = static_cast<float>(t) <= shieldLeft && column.harm < kBeamHarm;
                harm(column.harm * (shielded ? kShieldedRayShare : 1.0f), t);
            }
        }
    }
    return cost;
}

bool ThreatMap::InDangerousColumn(float x) const
{
    for (int c = 0; c < columnCount; ++c) {
        const Column& column = columns[c];
        if (column.from < kSoon && x + 36.0f >= column.left - 8.0f && x + 10.0f <= column.right + 8.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace sim
