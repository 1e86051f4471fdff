#pragma once

#include <cstdint>
#include <initializer_list>

#include "world/Collisions.h"

struct Alien;
class PlayerShip;

// The aliens with a behaviour of their own in state 3 (kinds 8, 9, 16 and the final boss), and
// the special drawing of kinds 8, 9, 16, 19 and 22.
void UpdateSpecialBehaviour(Alien& alien);
void DrawSpecialExtras(Alien& alien, float angle);

// The first active alien of a kind in the level's layers, visiting slot 0 of every layer, then
// slot 1, and so on; the carry-over layer is not searched. Null when none.
Alien* FindLivingAlienOfKind(int32_t kind);
// Whether any active alien of those kinds is in the level's layers (one pass for all of them).
bool AnyLivingAlienOfKinds(std::initializer_list<int32_t> kinds);

// Kinds that hold the level open while they live.
bool HoldsLevelOpen(int32_t kind);

// Heavy aliens count as fifty living aliens each frame they are drawn.
constexpr int32_t kHeavyWeight = 50;

// Where a spinning alien's muzzle sits, `radius` pixels from its centre along its heading
// (heading 180 points down the screen).
struct MuzzleOffset {
    float dx;
    float dy;
};
MuzzleOffset MuzzleAlong(float heading, float radius);

// The alien ends its own behaviour and flies to a random place (x 0..799 - width,
// y 0..placesDown - 1), to rest and dive like any other until it starts again on arrival.
void LeaveForRandomPlace(Alien& alien, int32_t placesDown);

// Smoke rising from a badly hurt heavy alien: below `below` hit points, one flame and one smoke
// cloud at random points of the box every hitPoints / divisor + 1 frames (one counter for all).
struct DamageSmoke {
    float below;
    float divisor;
    float left;  // the box: x + left + random spanX, y + top + random spanY
    int32_t spanX;
    float top;
    int32_t spanY;
};
void TrailDamageSmoke(const Alien& alien, const DamageSmoke& smoke);

// A ray or laser curtain reaching down through the ship: `powerLoss` off the gauge this frame
// (never below 0) amid sparks. True when it touched the ship.
bool BurnShipInBeam(PlayerShip& ship, const HitBox& beam, float powerLoss);
// The twin touched by a ray or curtain is lost at once.
void BurnTwinInBeam(PlayerShip& ship, const HitBox& beam);
