#pragma once

#include <cstdint>

struct Alien;

// The top weapon: glowing arms that grow out of the ship (and out of its twin) while fire is
// held, each reaching for an alien on screen and draining it until it dies. The operations are
// PlayerShip::FireTentacles and PlayerShip::UpdateTentacles.

constexpr int32_t kTentaclesPerShip = 5;
constexpr int32_t kTentacleSlots = 2 * kTentaclesPerShip;  // 0..4 the ship's, 5..9 the twin's

struct Tentacle {
    double endX = 0.0;  // where it ends without a target
    double endY = 0.0;
    double wanderX = 0.0;  // centre of the circle its second control point runs on
    double wanderY = 0.0;
    double phase = 0.0;      // radians, of that control point on its circle
    double intensity = 0.0;  // 0..1: how far along its curve it reaches; 0 is retracted
    double phaseSpeed = 0.0;
    Alien* target = nullptr;
};

// A fresh tentacle as the ship's reset leaves it (three random draws).
Tentacle ResetTentacle();
