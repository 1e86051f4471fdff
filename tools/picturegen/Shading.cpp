/*
 * Shades and builds cairo paths for the picture drawing code. The path helpers add a shape, then
 * FillLit, FillLitLinear and Outline paint it and keep it, so one path can be filled and then
 * stroked. The caller has to clear it with cairo_new_path before the next shape, as LitEllipse
 * does. The glow functions instead build their own ellipse and use up the path.
 */
#include "Shading.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

void AddStop(cairo_pattern_t* p, double offset, const Colour& c)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// The mixing partner takes the alpha of the base colour, so shading does not alter transparency.
Colour Lighter(const Colour& c, double t) { return c.Mix(palette::white.WithAlpha(c.a), t); }
Colour Darker(const Colour& c, double t) { return c.Mix(palette::ink.WithAlpha(c.a), t); }

}  // namespace

void FillLit(cairo_t* cr, const Colour& base, Light light, double cx, double cy, double radius)
{
    // The highlight centre moves 45% of the radius towards the light. With screenLight and radius
    // 16 it lies 4.32 right of and 5.76 above the centre.
    const double fx = cx + light.x * radius * 0.45;
    const double fy = cy + light.y * radius * 0.45;
    // The outer circle is 15% larger than the shape, so a round body ends before the darkest stop
    // on its far side.
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, radius * 0.05, cx, cy, radius * 1.15);
    AddStop(p, 0.0, Lighter(base, 0.55));
    AddStop(p, 0.35, base);
    AddStop(p, 0.8, Darker(base, 0.45));
    AddStop(p, 1.0, Darker(base, 0.7));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void FillLitLinear(cairo_t* cr, const Colour& base, Light light, double cx, double cy,
                   double halfSpan)
{
    // The gradient runs from the lit side to the far side. With screenLight and halfSpan 9 it
    // starts at (cx + 5.4, cy - 7.2); beyond either end the end colour continues.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx + light.x * halfSpan, cy + light.y * halfSpan,
                                                     cx - light.x * halfSpan, cy - light.y * halfSpan);
    AddStop(p, 0.0, Lighter(base, 0.5));
    AddStop(p, 0.4, base);
    AddStop(p, 1.0, Darker(base, 0.6));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, const Colour& colour, double width)
{
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void Specular(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    GlowEllipse(cr, cx, cy, rx, ry, palette::white.WithAlpha(alpha), palette::white.WithAlpha(0));
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Colour& core, const Colour& edge)
{
    GlowEllipse(cr, cx, cy, radius, radius, core, edge);
}

void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& core,
                 const Colour& edge)
{
    // A zero scale would make the matrix singular and put the cairo context into an error state.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(p, 0.0, core);
    AddStop(p, 0.45, core.Mix(edge, 0.55));
    AddStop(p, 1.0, edge);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The lower limit keeps the matrix invertible when a radius is zero or negative.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    // Without a new sub-path the arc would be joined by a line to the current point of an earlier
    // shape.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring brings back the matrix but leaves the path, so a later stroke has an even width
    // instead of a stretched one.
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Corners may not overlap: a 10 by 6 box with r = 5 gets r = 3.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Going clockwise from the top right corner, cairo_arc adds the straight edges itself by
    // joining each arc to the last point.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void LitEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& base,
                Light light, const Colour& outline, double outlineWidth)
{
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    FillLit(cr, base, light, cx, cy, std::max(rx, ry));
    if (outlineWidth > 0) {
        Outline(cr, outline, outlineWidth);
    }
    cairo_new_path(cr);
}

}  // namespace picturegen
