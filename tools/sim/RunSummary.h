#pragma once

#include <string>

#include "RunTracker.h"

namespace sim {

// What a run reports when it ends.
struct RunSummary {
    RunStats stats;
    double simulatedSeconds = 0.0;  // on the game's clock
    double wallSeconds = 0.0;
    std::string stateHash;

    double FramesPerSecond() const;
    // One JSON object with exactly the keys frames, levelReached, levelsCleared, routeFinished,
    // score, continues, shipLosses, simulatedSeconds, wallSeconds, framesPerSecond, stateHash.
    std::string Json() const;
    // The same, one "key: value" line each, for reading.
    std::string Text() const;
};

}  // namespace sim
