#pragma once

#include "Picture.h"

#include <cairo.h>

namespace picturegen {

// Direction towards the light, in picture coordinates (y down), unit length. The light comes
// from the upper right of the screen, which is why every shadow in the game falls to the lower
// left. Aliens are drawn turned by their heading and rest facing down (turned 180 degrees), so
// their pictures are lit from the lower left to look lit from the upper right in play.
struct Light {
    double x;
    double y;
};
inline constexpr Light screenLight{0.6, -0.8};
inline constexpr Light alienLight{-0.6, 0.8};

// Fills the current path with a round body shading: highlight towards the light, the base colour
// in the middle, a deep shade on the far side. The path is kept.
void FillLit(cairo_t* cr, const Colour& base, Light light, double cx, double cy, double radius);
// Fills the current path with a linear shading across it (for long shapes). The path is kept.
void FillLitLinear(cairo_t* cr, const Colour& base, Light light, double cx, double cy,
                   double halfSpan);
// Strokes the current path in the outline colour, keeping the path.
void Outline(cairo_t* cr, const Colour& colour, double width);
// A soft glossy spot.
void Specular(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A round glow fading to nothing: reads well on the additive blend.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Colour& core,
          const Colour& edge);
// An elliptical glow.
void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& core,
                 const Colour& edge);
// Path helpers.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A filled, lit and outlined ellipse: the basic building block of creatures and machines.
void LitEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& base,
                Light light, const Colour& outline, double outlineWidth);

}  // namespace picturegen
