#pragma once

#include <cstdint>

struct Alien;

// One frame of everything that is not the player's own ship and shots, drawn in this order:
// effect pools and enemy bullets, shadows, carried-over aliens, the aliens of every layer, the
// overlay pass; then the level-complete test, which may start the next level from inside.
// titleX is the level title's position, truncated: the level clock runs once it is at 100 or less.
void UpdateWorld(int32_t titleX);

// Every layer has begun, no alien of kinds 8, 9 or 22 lives, and either no counted alien is left
// or fewer than five have stayed alive for more than 700 consecutive tests (or N and L are held).
bool IsLevelComplete();

// A kind-5 alien (the one that drops bonuses) flying in from above, in the first free slot.
void SpawnRandomVisitor();

// A newly hatched alien at (x, y) in the first free slot of a begun layer. Always true.
bool SpawnHatchling(float x, float y);

// The tentacles' target: the first alien on screen not yet taken by another tentacle, else the
// first on screen at all; null when none.
Alien* FindTargetAlien();

// The smart bomb: 20 hit points off every alien on the field.
void SmartBombDamage();
