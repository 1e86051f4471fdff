#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/EnemyBullets.h"

namespace sim {

// How hard one level was to play, from what the ship faced rather than only what it lost.
struct LevelFigures {
    int32_t level = 0;
    int64_t frames = 0;        // from its start to the next level's (continues included)
    int32_t bulletsFired = 0;  // harmful enemy bullets that appeared
    int32_t closeCalls = 0;    // of those, the ones that passed the ship within a hand's breadth
    int32_t hits = 0;          // frames in which the ship lost power to the enemy
    float powerLost = 0.0f;
    int32_t shipLosses = 0;
};

// Watches the game after every frame and sums up each level of the run.
class LevelMeter {
public:
    void Observe();
    const std::vector<LevelFigures>& Levels() const { return levels; }

private:
    void CountBullets();
    void FollowShip();

    std::vector<LevelFigures> levels;
    std::array<bool, kEnemyBulletSlots> flying{};
    std::array<bool, kEnemyBulletSlots> nearShip{};
    float lastPower = 0.0f;
    bool shipWasAlive = false;
};

}  // namespace sim
