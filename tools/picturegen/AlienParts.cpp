/*
 * Draws the body parts that alien pictures are put together from, each straight onto the cairo
 * context it is handed. Filled parts build a path, shade it by alienLight and outline it in ink.
 * Limbs and feelers are stroked twice instead, a wider ink line first and the colour over it, so a
 * dark rim is left. The functions keep nothing of their own between calls, so the order of calls
 * alone decides which part covers which.
 */
#include "AlienParts.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace picturegen::alien {

namespace pal = palette;

void Blob(cairo_t* cr, Point c, double rx, double ry, const Colour& colour)
{
    LitEllipse(cr, c.x, c.y, rx, ry, colour, alienLight, pal::ink, outlineWidth);
}

void SmoothShape(cairo_t* cr, const Point* points, int count, const Colour& colour, Point centre,
                 double radius)
{
    cairo_new_path(cr);
    // Catmull-Rom through the points, closed.
    for (int i = 0; i < count; ++i) {
        // Indices wrap round the closed shape; adding count keeps the first one from going
        // negative. With four points and i = 0 the neighbours are points 3, 0, 1 and 2.
        const Point& p0 = points[(i + count - 1) % count];
        const Point& p1 = points[i];
        const Point& p2 = points[(i + 1) % count];
        const Point& p3 = points[(i + 2) % count];
        if (i == 0) {
            cairo_move_to(cr, p1.x, p1.y);
        }
        // The Bezier handles are a sixth of the chord between a point's two neighbours. Segments
        // meeting at a point share that chord, so the curve passes through it without a kink.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
    FillLit(cr, colour, alienLight, centre.x, centre.y, radius);
    Outline(cr, pal::ink, outlineWidth);
    cairo_new_path(cr);
}

void Wing(cairo_t* cr, Point root, Point tip, double width, const Colour& colour, bool glassy)
{
    const double dx = tip.x - root.x;
    const double dy = tip.y - root.y;
    const double len = std::hypot(dx, dy);
    // Unit normal of the line from root to tip. The two points must differ, or len is zero here.
    const double nx = -dy / len;
    const double ny = dx / len;
    // Turns the bulge outwards, away from the root's side. Tip (3, -4) from root (0, 0) gives
    // normal (0.8, 0.6) and side 1; the mirrored tip (-3, -4) gives (0.8, -0.6) and side -1, so it
    // bulges along (-0.8, 0.6).
    const double side = nx * (root.x < tip.x ? 1 : -1) >= 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, root.x, root.y);
    cairo_curve_to(cr, root.x + dx * 0.4 - nx * width * 0.3 * side,
                   root.y + dy * 0.4 - ny * width * 0.3 * side, tip.x - nx * width * 0.2 * side,
                   tip.y - ny * width * 0.2 * side, tip.x, tip.y);
    // Width places the handles, not the edge itself: halfway along, the curve stands 0.375 * (1 +
    // 1.2) = 0.825 of width from the root-tip line.
    cairo_curve_to(cr, tip.x + nx * width * side, tip.y + ny * width * side,
                   root.x + dx * 0.3 + nx * width * 1.2 * side,
                   root.y + dy * 0.3 + ny * width * 1.2 * side, root.x, root.y);
    cairo_close_path(cr);
    const Colour fill = glassy ? colour.WithAlpha(0.55) : colour;
    FillLit(cr, fill, alienLight, root.x + dx * 0.5, root.y + dy * 0.5, len * 0.6);
    Outline(cr, pal::ink, outlineWidth * 0.9);
    if (glassy) {
        // Veins.
        cairo_new_path(cr);
        for (double t : {0.35, 0.65}) {
            cairo_move_to(cr, root.x, root.y);
            cairo_line_to(cr, root.x + dx * t + nx * width * 0.7 * side,
                          root.y + dy * t + ny * width * 0.7 * side);
        }
        SetSource(cr, pal::ink.WithAlpha(0.5));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void Leg(cairo_t* cr, Point root, Point knee, Point foot, double thickness, const Colour& colour)
{
    // Both segments are stroked as one path in each pass, so no ink line crosses the knee. The rim
    // is 1.3 * 0.8 = 1.04 wide on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, root.x, root.y);
        cairo_line_to(cr, knee.x, knee.y);
        cairo_line_to(cr, foot.x, foot.y);
        SetSource(cr, pass == 0 ? pal::ink : colour);
        cairo_set_line_width(cr, pass == 0 ? thickness + 2 * outlineWidth * 0.8 : thickness);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void Eye(cairo_t* cr, Point c, double r, const Colour& iris, double lookX, double lookY)
{
    LitEllipse(cr, c.x, c.y, r, r, pal::bone, alienLight, pal::ink, outlineWidth * 0.9);
    // Looking along one axis, the iris reaches 0.35 + 0.6 = 0.95 of the radius and stays within
    // the white. A look vector longer than about 1.14 pushes it over the rim.
    const Point i{c.x + lookX * r * 0.35, c.y + lookY * r * 0.35};
    LitEllipse(cr, i.x, i.y, r * 0.6, r * 0.6, iris, alienLight, pal::ink, 0);
    cairo_new_path(cr);
    EllipsePath(cr, i.x, i.y, r * 0.28, r * 0.28);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
    // Placed from the eye's centre, not the iris, so the glint stays put wherever the eye looks.
    Specular(cr, c.x - r * 0.3, c.y + r * 0.3, r * 0.25, r * 0.25, 0.95);
}

void GlowEye(cairo_t* cr, Point c, double r, const Colour& colour)
{
    Glow(cr, c.x, c.y, r * 1.6, colour.WithAlpha(0.7), colour.WithAlpha(0));
    LitEllipse(cr, c.x, c.y, r, r, colour, alienLight, pal::ink, outlineWidth * 0.7);
    Specular(cr, c.x - r * 0.3, c.y + r * 0.3, r * 0.35, r * 0.35, 0.9);
}

void Bands(cairo_t* cr, Point c, double rx, double ry, int count, const Colour& colour)
{
    // The clip can only be widened again by restoring, so the save must be paired with the restore
    // below.
    cairo_save(cr);
    cairo_new_path(cr);
    EllipsePath(cr, c.x, c.y, rx, ry);
    cairo_clip(cr);
    SetSource(cr, colour);
    for (int i = 1; i <= count; ++i) {
        // Dividing by count + 1 keeps stripes off both poles: three bands with ry 10 lie at -5, 0
        // and 5 from the centre.
        const double y = c.y - ry + 2 * ry * i / (count + 1);
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - rx, y - ry * 0.08);
        cairo_curve_to(cr, c.x - rx / 2, y + ry * 0.12, c.x + rx / 2, y + ry * 0.12, c.x + rx,
                       y - ry * 0.08);
        cairo_set_line_width(cr, std::max(1.2, ry * 0.14));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Antenna(cairo_t* cr, Point root, Point bend, Point tip, const Colour& colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, root.x, root.y);
        // Both handles sit on bend, so the feeler leans towards it without touching it.
        cairo_curve_to(cr, bend.x, bend.y, bend.x, bend.y, tip.x, tip.y);
        SetSource(cr, pass == 0 ? pal::ink : colour);
        cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    GlowEye(cr, tip, 1.6, colour.Mix(pal::white, 0.3));
}

void Barrel(cairo_t* cr, Point base, double length, double width, const Colour& colour)
{
    cairo_new_path(cr);
    RoundedRectPath(cr, base.x - width / 2, base.y - length, width, length, width * 0.3);
    FillLitLinear(cr, colour, alienLight, base.x, base.y - length / 2, width);
    Outline(cr, pal::ink, outlineWidth);
    cairo_new_path(cr);
    RoundedRectPath(cr, base.x - width * 0.65, base.y - length - 1, width * 1.3, width * 0.7,
                    width * 0.2);
    FillLitLinear(cr, colour.Mix(pal::ink, 0.2), alienLight, base.x, base.y - length, width);
    Outline(cr, pal::ink, outlineWidth);
    cairo_new_path(cr);
}

void Tentacle(cairo_t* cr, Point root, double length, double thickness, double phase, double sway,
              const Colour& colour)
{
    const int steps = 10;
    Point points[steps + 1];
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Sway grows with t, so the root stays fixed and the tip swings widest.
        points[i] = {root.x + sway * t * std::sin(phase + t * 4.0), root.y + length * t};
    }
    // All the ink goes down before any colour; otherwise the round ink cap of each segment would
    // cover the end of the one before.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps;
            // Tapers towards the tip: the last segment has t = 0.9, so a thickness of 10 ends at
            // 3.7.
            const double w = thickness * (1 - t * 0.7) + (pass == 0 ? 2 * outlineWidth * 0.8 : 0);
            cairo_new_path(cr);
            cairo_move_to(cr, points[i].x, points[i].y);
            cairo_line_to(cr, points[i + 1].x, points[i + 1].y);
            SetSource(cr, pass == 0 ? pal::ink : colour.Mix(pal::ink, t * 0.3));
            cairo_set_line_width(cr, w);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

}  // namespace picturegen::alien
