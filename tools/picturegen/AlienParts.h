#pragma once

#include "Picture.h"
#include "Shading.h"

#include <cairo.h>

// Building blocks of the alien pictures. Aliens are drawn nose up and lit from the lower left
// (see alienLight): the game turns them by their heading, and at rest they face down the screen.
namespace picturegen::alien {

inline constexpr double outlineWidth = 1.3;

struct Point {
    double x;
    double y;
};

// A lit, outlined ellipse.
void Blob(cairo_t* cr, Point c, double rx, double ry, const Colour& colour);
// A lit, outlined closed shape through the points, smoothed into curves.
void SmoothShape(cairo_t* cr, const Point* points, int count, const Colour& colour, Point centre,
                 double radius);
// A membrane wing from root to tip, its trailing edge bulging by width; translucent when glassy.
void Wing(cairo_t* cr, Point root, Point tip, double width, const Colour& colour, bool glassy);
// A jointed leg: root, knee, foot.
void Leg(cairo_t* cr, Point root, Point knee, Point foot, double thickness, const Colour& colour);
// An eye: white, iris of the colour, pupil looking along (lookX, lookY) in -1..1, with a glint.
void Eye(cairo_t* cr, Point c, double r, const Colour& iris, double lookX, double lookY);
// A glowing eye or light without a white.
void GlowEye(cairo_t* cr, Point c, double r, const Colour& colour);
// Dark stripes across an ellipse (abdomen bands).
void Bands(cairo_t* cr, Point c, double rx, double ry, int count, const Colour& colour);
// A curved feeler ending in a small bulb.
void Antenna(cairo_t* cr, Point root, Point bend, Point tip, const Colour& colour);
// A gun barrel pointing up from base, length long, width wide.
void Barrel(cairo_t* cr, Point base, double length, double width, const Colour& colour);
// A wavy tentacle hanging from root downwards (in picture terms) with a phase.
void Tentacle(cairo_t* cr, Point root, double length, double thickness, double phase,
              double sway, const Colour& colour);

}  // namespace picturegen::alien
