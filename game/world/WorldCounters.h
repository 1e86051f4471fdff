#pragma once

#include <cstdint>

// The values of the world that are shared by every alien and kept for the whole run: the order
// in which the aliens are visited is part of the behaviour, since they all count on these.
// One assignment (ResetWorldCounters) brings them back to program start.
struct WorldCounters {
    // The looping laser hum's volume at the end of this frame, raised by a firing laser ray.
    float laserHumVolume = 0.0f;
    // Consecutive level-complete tests that found between 1 and 4 living aliens.
    int32_t quietFrames = 0;

    int32_t eggCounter = 0;    // frames since the last egg laid on an entry path
    int32_t trailCounter = 0;  // calls since the last smoke puff of a trail
    int32_t smokeSpin = 0;     // turns the smoke puffs, 11 degrees per puff visited

    int32_t damageSmokeCounter = 0;  // frames since the last smoke of a damaged heavy alien
    int32_t bossShotCounter = 0;     // frames since the last shot of a spinning fire
    int32_t bossBurstCounter = 0;    // shots of the final boss's current burst
    float bossBounceCount = 0.0f;    // bounces of the final boss's ricochet
    float spinShotCounter = 0.0f;    // calls since the last shot of the final boss's muzzle

    // The tractor beam, one for all aliens that carry one.
    float beamLength = 3.0f;  // rings, 3..20
    float beamWobble = 0.0f;  // phase of the brightness wave running down the rings
    float beamRetracting = 0.0f;

    // Volumes of the tentacles' two looping sounds, in percent (down to -1).
    float pumpVolume = 0.0f;
    float octopusVolume = 0.0f;
};

extern WorldCounters world;

void ResetWorldCounters();
