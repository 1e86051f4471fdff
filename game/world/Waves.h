#pragma once

#include <cstdint>

struct Alien;

// The waves of a level: once the level clock reaches a layer, its aliens stream in along the
// layer's path one behind the other, 4 path points a frame, and switch to free flight at its end.

void UpdateLayer(int32_t layer);
void DrawLayerShadows(int32_t layer);
void DrawAlienShadow(const Alien& alien);
// The alien of the layer died on its entry path: praise once when the whole wave is gone.
void CheckWaveCleared(int32_t layer, const Alien& alien);
// Smoke trails and exhaust flames by kind.
void EmitPathEffects(Alien& alien, float angle);

// One frame of the alien's picture cycle.
void AnimateAlien(Alien& alien);

// The angle that turns a turret's picture from its top-left toward the ship's top-left.
float AngleTowardShip(const Alien& alien);
// The alien's current picture, whole, at its position.
void DrawAlien(const Alien& alien, float angle, float alpha = 1.0f);
