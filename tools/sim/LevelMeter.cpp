/*
 * Derives per-level difficulty figures by comparing the session's state in each call of Observe
 * with what the previous call saw. Observe opens a new entry when the level number changes, and
 * CountBullets and FollowShip then add to that last entry. The flags per bullet slot and the last
 * known ship power carry over between calls.
 */
#include "LevelMeter.h"

#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "world/Collisions.h"
#include "world/Playfield.h"

namespace sim {

namespace {

constexpr float kCloseCall = 16.0f;   // pixels between a bullet and the ship's hit box
constexpr float kBulletSize = 12.0f;  // about, for every kind
// Smaller losses are the shield's and the tentacles' own upkeep, not hits.
constexpr float kLeastHit = 0.05f;

bool Near(const EnemyBullet& bullet, const HitBox& ship)
{
    // Both boxes must overlap once the ship's is widened by kCloseCall: with ship.left at 100, a
    // bullet counts from x above 72, since 72 + 12 = 100 - 16.
    return bullet.x + kBulletSize > ship.left - kCloseCall && bullet.x < ship.right + kCloseCall &&
           bullet.y + kBulletSize > ship.top - kCloseCall && bullet.y < ship.bottom + kCloseCall;
}

}  // namespace

void LevelMeter::Observe()
{
    const PlayerShip* ship = session.playerShip.get();
    if (ship == nullptr || session.playfield == nullptr || session.routeFinished) {
        return;
    }
    if (levels.empty() || levels.back().level != session.levelNumber) {
        levels.push_back(LevelFigures{session.levelNumber});
    }
    levels.back().frames += 1;
    CountBullets();
    FollowShip();
}

void LevelMeter::CountBullets()
{
    const PlayerShip& ship = *session.playerShip;
    const HitBox shipBox = ShipBox(ship.shipX, ship.shipY);
    LevelFigures& figures = levels.back();
    const auto& bullets = session.playfield->enemyBullets;
    for (size_t i = 0; i < bullets.size(); ++i) {
        const EnemyBullet& bullet = bullets[i];
        const bool live = bullet.life > 0.0f && bullet.damage > 0.0f;
        // A slot that turns live holds a new bullet, so its close call may be counted again.
        if (live && !flying[i]) {
            figures.bulletsFired += 1;
            nearShip[i] = false;
        }
        flying[i] = live;
        if (live && !nearShip[i] && ship.power > 0.0f && Near(bullet, shipBox)) {
            nearShip[i] = true;
            figures.closeCalls += 1;
        }
    }
}

void LevelMeter::FollowShip()
{
    const PlayerShip& ship = *session.playerShip;
    LevelFigures& figures = levels.back();
    // Negative when the ship gained power, which the threshold then ignores.
    const float loss = lastPower - ship.power;
    if (shipWasAlive && loss > kLeastHit) {
        figures.hits += 1;
        figures.powerLost += loss;
    }
    const bool alive = ship.power > 0.0f;
    if (shipWasAlive && !alive) {
        figures.shipLosses += 1;
    }
    shipWasAlive = alive;
    lastPower = ship.power;
}

}  // namespace sim
