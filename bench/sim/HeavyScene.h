#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/PlayerShots.h"
#include "session/LevelModel.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

// The heaviest frame the game can have, laid over a running session: 32 layers of 32 living
// aliens (resting, swaying, some diving), and every pool full: 300 enemy bullets of every kind,
// 400 particles, smoke puffs and exhaust flames, the lightning bolts, bonuses and praise texts,
// and the ship's four shot pools. Restore puts it back exactly, so every measured frame is the
// same heavy frame.
class HeavyScene {
public:
    HeavyScene();
    ~HeavyScene();

    // Builds the scene; the session must have begun (ship, playfield and dive paths there).
    void Build();
    void Restore() const;
    static int LivingAliens();

private:
    void FillLayers();
    void FillPools();
    void FillShots();
    void Keep();

    struct Snapshot;
    std::unique_ptr<Snapshot> kept;
};
