#pragma once

#include <cairo.h>

// The three big aliens, drawn in HeavyAlienArt.cpp.
namespace picturegen {

// Kind 8, picture 15: the spinning fortress, 120 x 120, its gun turning about the centre.
void DrawFortress(cairo_t* cr, int frame);
// Kind 9, picture 16: the brood titan, 128 x 120, with its two cannon pods at the front.
void DrawBroodTitan(cairo_t* cr, int frame);
// Kind 22, pictures 33-36: the leviathan, 203 x 200, with two trunks and a muzzle at the front.
// Frames: 0 closed, 1 opened, 2 and 3 wounded (cracks glowing).
void DrawLeviathan(cairo_t* cr, int frame);

}  // namespace picturegen
