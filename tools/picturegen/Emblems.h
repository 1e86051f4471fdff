#pragma once

#include <cairo.h>

// The three routes' beasts, drawn in a 200 x 200 design box centred on (0, 0); callers place
// and scale them with the cairo transform. Lit from the upper right like everything else.
namespace picturegen {

void DrawEagle(cairo_t* cr);
void DrawTiger(cairo_t* cr);
void DrawDragon(cairo_t* cr);

}  // namespace picturegen
