#pragma once

// The game's drawing angle for a direction (dx, dy) in screen pixels, in degrees: acos(dy/d) when
// dx > 0, else 6.28 - acos(dy/d), times 57.32484 (180/3.14). The constants 6.28 and 3.14 are the
// game's own, not 2*pi and pi: paths, turrets and bullets all agree on them, so straight down
// gives 179.9, right 269.9, up 359.9 and left 90.0. A zero vector counts as length 1 (giving
// 6.28 * 57.32484). The result is in 0..360 for finite input.
float HeadingFromDirection(float dx, float dy);
