#pragma once

struct Alien;

// Free flight: the way back to the alien's place in the formation, the rest there swaying, and
// the drawing of a free-flying alien.
void UpdateFreeFlight(Alien& alien);
