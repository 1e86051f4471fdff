#pragma once

struct Alien;

// The tractor beam of kind 2. Diving past y 370 the alien stops, turns nose up and lowers its
// beam; a ship standing under it is pulled up to y 391 and captured, and the player gets a fresh
// ship. The captor carries the captured ship in the formation until it is shot; the freed ship
// then flies down beside the player's and becomes the twin (PlayerShip::FlyFreedShip).

// The capture step of a free-flying kind-2 alien, after it has moved and fired: the captured
// ship it carries, and its beam. Returns the angle to draw the alien with.
float RunCapture(Alien& alien, float angle);

// True while a living kind-2 alien, in the level's layers or the carry-over layer, carries the
// captured ship.
bool IsCapturedShipCarried();
