#pragma once

// The game's drawing angle for a direction (dx, dy) in screen pixels, in degrees: acos(dy/d) when
// dx > 0, else 6.28 - acos(dy/d), times 57.3248405456543 (180/3.14 in single precision). The
// constants are the game's own, not 2*pi and 180/pi: paths, turrets and bullets all agree on
// them, so straight down gives 179.9, right 269.95, up 359.999 and left 90.04. The sum runs in
// double precision and comes back as a double, because up lands so close to 360 that a float
// would round it there. A zero vector counts as length 1 (giving 269.95). The result is in 0..360 for finite
// input and NaN for NaN input.
double HeadingFromDirection(double dx, double dy);
