#pragma once

#include <cstdint>

// The power gauge chooses the weapon: the gauge value g = power x 8 (1..799) selects the first
// row whose closed range holds it, so at a shared bound the earlier row wins.
struct PowerRow {
    float from;
    float to;
    uint8_t weapon;    // 0 needles, 1 bolts, 2 flames, 3 missiles, 4 rays and beams, 5 tentacles
    uint8_t sideGuns;  // 0..2
    int32_t maxShots;  // shot allowance of one ship
};

constexpr uint8_t kTentacleWeapon = 5;

// The row for g, or null when no row holds it (g below 0 or from 1000 on, beyond the gauge).
const PowerRow* FindPowerRow(float g);
