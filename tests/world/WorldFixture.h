/*
 * Gives world tests a ready session with a fixed random seed, so random choices repeat from run to
 * run, and two layers declared in the level. Slot hands out references into the level data for
 * tests to fill or alter, and the counting helpers scan the playfield's pools for entries with
 * life left.
 */
#pragma once

#include <algorithm>
#include <map>

#include "GameFixture.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

// The session's objects with an empty level of a few layers in memory, begun at once.
class WorldFixture : public GameFixture {
protected:
    WorldFixture()
    {
        CreateSessionObjects();
        SeedRandom(77);
        UseLayers(2);
    }

    void UseLayers(int16_t count)
    {
        // The layer count is held both in the level data and in the model; they are set together
        // so that they agree.
        levelModel.levelData.layerCount = count;
        levelModel.layerCount = count;
        levelModel.levelClock = 0.0f;
    }

    Alien& Slot(int32_t layer, int32_t slot)
    {
        return levelModel.levelData.layers[static_cast<std::size_t>(layer)].aliens[static_cast<std::size_t>(slot)];
    }

    // A live alien at (x, y), 40 x 40 with the usual 2-pixel insets, well into its path.
    static Alien LiveAlien(int32_t kind, float x, float y, float hitPoints = 3.0f)
    {
        // The alien is returned by value and belongs to no layer until a test assigns it to a
        // Slot.
        Alien alien = AuthoredAlien(kind, x, y);
        alien.x = x;
        alien.y = y;
        alien.hitPoints = hitPoints;
        alien.maxHitPoints = hitPoints;
        alien.hitInsetLeft = alien.hitInsetRight = alien.hitInsetTop = alien.hitInsetBottom = 2.0f;
        alien.pulse = 1.0f;
        // Far enough along to count as entered; target search passes over an alien at 0.
        alien.pathPos = 50.0f;
        alien.frame = alien.firstFrame = alien.lastFrame = 1;
        return alien;
    }

    std::map<int32_t, int> LiveParticlesByKind() const
    {
        std::map<int32_t, int> counts;
        for (const Particle& particle : session.playfield->particles) {
            if (particle.life > 0.0f) {
                // A kind with no live particle gets no entry in the map.
                ++counts[particle.kind];
            }
        }
        return counts;
    }

    int LiveParticles() const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->particles,
                                                      [](const Particle& p) { return p.life > 0.0f; }));
    }

    int LiveBullets() const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->enemyBullets,
                                                      [](const EnemyBullet& b) { return b.life > 0.0f; }));
    }
};
