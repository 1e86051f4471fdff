#pragma once

#include <cstdint>

struct Alien;

// The aliens with a behaviour of their own in state 3 (kinds 8, 9, 16 and the final boss), and
// the special drawing of kinds 8, 9, 16, 19 and 22.
void UpdateSpecialBehaviour(Alien& alien);
void DrawSpecialExtras(Alien& alien, float angle);

// The first active alien of a kind in the level's layers, visiting slot 0 of every layer, then
// slot 1, and so on; the carry-over layer is not searched. Null when none.
Alien* FindLivingAlienOfKind(int32_t kind);

// Kinds that hold the level open while they live.
bool HoldsLevelOpen(int32_t kind);
