/*
 * Derives each alien's velocity by comparing its position with the one stored at the previous
 * Observe. Observe must run once per frame before Of is asked: a second call in the same frame
 * would find no movement and zero the velocities.
 */
#include "AlienMotion.h"

#include <algorithm>
#include <cmath>

#include "session/LevelModel.h"

namespace sim {

namespace {

// A longer jump is a new alien in the slot or one that came back in at the top.
constexpr float kLongestMove = 40.0f;

}  // namespace

// Finds the alien by its address, so it must be the array element itself, not a copy. The
// carry-over layer takes the index after the last level layer; -1 means neither holds it, and Of
// then answers zero.
int AlienMotion::SlotOf(const Alien& alien)
{
    for (int layer = 0; layer <= kLayersPerLevel; ++layer) {
        const LevelLayer& owner = layer < kLayersPerLevel ? levelModel.levelData.layers[layer] : levelModel.carryLayer;
        const Alien* first = owner.aliens.data();
        if (&alien >= first && &alien < first + kAliensPerLayer) {
            return layer * kAliensPerLayer + static_cast<int>(&alien - first);
        }
    }
    return -1;
}

void AlienMotion::Observe()
{
    // Layers past the level's count hold no aliens that fly.
    const int used = std::clamp<int>(levelModel.layerCount, 0, kLayersPerLevel);
    for (int layer = 0; layer <= kLayersPerLevel; ++layer) {
        if (layer >= used && layer < kLayersPerLevel) {
            continue;
        }
        const LevelLayer& owner = layer < kLayersPerLevel ? levelModel.levelData.layers[layer] : levelModel.carryLayer;
        for (int slot = 0; slot < kAliensPerLayer; ++slot) {
            const Alien& alien = owner.aliens[slot];
            Track& track = tracks[layer * kAliensPerLayer + slot];
            const bool live = alien.active != 0 && alien.kind > 1;
            const float dx = alien.x - track.x;
            const float dy = alien.y - track.y;
            // An alien going from x 100 to 103 gets velocity 3, while a jump of 40 or more on
            // either axis, or a first sighting, gives zero.
            const bool steady = track.seen && live && std::fabs(dx) < kLongestMove && std::fabs(dy) < kLongestMove;
            track.velocity = steady ? Velocity{dx, dy} : Velocity{};
            track.x = alien.x;
            track.y = alien.y;
            track.seen = live;
        }
    }
}

AlienMotion::Velocity AlienMotion::Of(const Alien& alien) const
{
    const int slot = SlotOf(alien);
    return slot >= 0 ? tracks[slot].velocity : Velocity{};
}

}  // namespace sim
