#pragma once

struct Alien;

// Free flight: the way back to the alien's place in the formation, the rest there swaying, the
// dives along the kamikaze paths (a few aliens at a time), the special behaviour of the heavy
// kinds, the tractor beam of kind 2, and the drawing of a free-flying alien.
void UpdateFreeFlight(Alien& alien);
