/*
 * Draws three animal emblems on a cairo context from short lists of hand-placed points. The
 * drawing functions hand these lists to helpers that trace a smooth or straight-edged path, fill
 * it with the shared light and outline it in ink, or stroke it as a line. Depth comes from call
 * order alone: parts at the back go first and later parts cover their roots. Shape, Polygon and
 * Stroke begin by dropping the context's current path, so no leftover geometry gets into their
 * fills.
 */
#include "Emblems.h"

#include "Palette.h"
#include "Shading.h"

#include <cmath>

namespace picturegen {

namespace {

namespace pal = palette;

struct P {
    double x;
    double y;
};

// A closed smooth shape through the points, lit and outlined.
void Shape(cairo_t* cr, const P* p, int n, const Colour& colour, double cx, double cy, double r,
           double line = 2.5)
{
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // Adding n before the modulo keeps the index non-negative: at i = 0 it wraps to the last
        // point.
        const P& p0 = p[(i + n - 1) % n];
        const P& p1 = p[i];
        const P& p2 = p[(i + 1) % n];
        const P& p3 = p[(i + 2) % n];
        if (i == 0) {
            cairo_move_to(cr, p1.x, p1.y);
        }
        // A Catmull-Rom segment from p1 to p2 in Bezier form: each control point is offset by a
        // sixth of the chord between the neighbouring points, so the curve passes through the
        // points without a kink. For the eagle's body at i = 0 the neighbours are (-26, -14) and
        // (26, -14), which puts the first control point at (8.67, -40), level with the tip.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
    FillLit(cr, colour, screenLight, cx, cy, r);
    Outline(cr, pal::ink, line);
    cairo_new_path(cr);
}

void Polygon(cairo_t* cr, const P* p, int n, const Colour& colour, double cx, double cy, double r)
{
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // With no current point, cairo treats the first line_to as a move, so the first vertex
        // needs no special case.
        cairo_line_to(cr, p[i].x, p[i].y);
    }
    cairo_close_path(cr);
    FillLit(cr, colour, screenLight, cx, cy, r);
    Outline(cr, pal::ink, 2.2);
    cairo_new_path(cr);
}

// Takes a start point followed by pairs of bend and end point, so n should be odd; a last point
// without a partner is ignored. The bend serves as both control points, which pulls the line close
// to it without touching: the tiger's first stripe, bent at (4, -58), passes through (3, -58.25)
// halfway.
void Stroke(cairo_t* cr, const P* p, int n, const Colour& colour, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (int i = 1; i + 2 < n + 1 && i + 1 < n; i += 2) {
        cairo_curve_to(cr, p[i].x, p[i].y, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
    }
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void GlowingEye(cairo_t* cr, double x, double y, double r, const Colour& colour)
{
    // The halo goes down first so that the eye covers its centre.
    Glow(cr, x, y, r * 2.2, colour.WithAlpha(0.6), colour.WithAlpha(0));
    LitEllipse(cr, x, y, r, r * 0.75, colour, screenLight, pal::ink, 1.8);
    cairo_new_path(cr);
    // The slit is 0.65 r tall against the eye's 0.75 r, so it stays inside the rim.
    EllipsePath(cr, x, y, r * 0.25, r * 0.65);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
    // The highlight is offset to the right on both eyes, not mirrored, because the light comes
    // from one side.
    Specular(cr, x + r * 0.3, y - r * 0.3, r * 0.25, r * 0.2, 0.9);
}

}  // namespace

void DrawEagle(cairo_t* cr)
{
    // Wings spread, feathers fanned; white head and golden beak.
    for (int side : {-1, 1}) {
        for (int f = 0; f < 5; ++f) {
            // Cairo's y grows downwards, so the fan runs from -0.5 radians (rising) to 0.62
            // (drooping), while the feathers shorten from 92 to 64 and their roots move outwards
            // and down.
            const double a = -0.5 + f * 0.28;
            const double len = 92 - f * 7;
            const double bx = side * (28 + f * 8);
            const double by = -14 + f * 10;
            const P feather[] = {{bx, by - 8},
                                 {bx + side * len * std::cos(a) * 0.55, by - 10 + len * std::sin(a) * 0.55},
                                 {bx + side * len * std::cos(a), by + len * std::sin(a)},
                                 {bx + side * len * std::cos(a) * 0.5, by + 10 + len * std::sin(a) * 0.5},
                                 {bx, by + 10}};
            Shape(cr, feather, 5, pal::goldDark.Mix(pal::sandDark, 0.3 + f * 0.08), bx, by, len);
        }
    }
    const P body[] = {{0, -40}, {26, -14}, {22, 40}, {8, 78}, {0, 92}, {-8, 78}, {-22, 40}, {-26, -14}};
    Shape(cr, body, 8, pal::sandDark.Mix(pal::goldDark, 0.4), 0, 20, 60);
    const P tail[] = {{-16, 70}, {16, 70}, {24, 98}, {0, 92}, {-24, 98}};
    Shape(cr, tail, 5, pal::bone, 0, 84, 20);
    const P head[] = {{0, -88}, {22, -72}, {24, -44}, {10, -30}, {-10, -30}, {-24, -44}, {-22, -72}};
    // Drawn after the body so that its lower edge at y = -30 hides the body's top point at y =
    // -40.
    Shape(cr, head, 7, pal::white, 0, -60, 30);
    const P beak[] = {{-8, -50}, {8, -50}, {4, -30}, {0, -22}, {-4, -30}};
    Shape(cr, beak, 5, pal::gold, 0, -40, 16, 2);
    GlowingEye(cr, -11, -62, 5, pal::gold);
    GlowingEye(cr, 11, -62, 5, pal::gold);
}

void DrawTiger(cairo_t* cr)
{
    for (int side : {-1, 1}) {
        // The factors are written as doubles on purpose: an int product such as side * 40 inside
        // these braces would be a narrowing conversion and would not compile.
        const P ear[] = {{side * 40.0, -60}, {side * 72.0, -92}, {side * 78.0, -40}};
        Polygon(cr, ear, 3, pal::orange, side * 62, -64, 30);
        const P inner[] = {{side * 48.0, -58}, {side * 68.0, -80}, {side * 70.0, -48}};
        Polygon(cr, inner, 3, pal::pink.Mix(pal::bone, 0.5), side * 62, -62, 20);
    }
    const P face[] = {{0, -78}, {56, -66}, {86, -14}, {74, 40}, {40, 78}, {0, 90}, {-40, 78},
                      {-74, 40}, {-86, -14}, {-56, -66}};
    Shape(cr, face, 10, pal::orange, 0, 0, 90);
    // Stripes.
    const double stripes[][6] = {{0, -78, 4, -58, 0, -40},   {-22, -74, -18, -56, -10, -44},
                                 {22, -74, 18, -56, 10, -44}, {-86, -14, -62, -10, -48, 0},
                                 {86, -14, 62, -10, 48, 0},   {-80, 16, -60, 20, -50, 26},
                                 {80, 16, 60, 20, 50, 26},    {-62, 56, -48, 50, -40, 44},
                                 {62, 56, 48, 50, 40, 44}};
    // Each row holds start, bend and end. After the centre stripe the rows come in left and right
    // pairs mirrored by hand, so a change to one needs the same change in its partner.
    for (const auto& s : stripes) {
        const P line[] = {{s[0], s[1]}, {s[2], s[3]}, {s[4], s[5]}};
        Stroke(cr, line, 3, pal::ink, 7);
    }
    const P muzzle[] = {{0, 10}, {34, 26}, {40, 56}, {0, 82}, {-40, 56}, {-34, 26}};
    Shape(cr, muzzle, 6, pal::bone, 0, 44, 44);
    const P nose[] = {{-12, 22}, {12, 22}, {0, 36}};
    Polygon(cr, nose, 3, pal::crimsonDark.Mix(pal::pink, 0.4), 0, 26, 12);
    GlowingEye(cr, -30, -18, 11, pal::acid);
    GlowingEye(cr, 30, -18, 11, pal::acid);
    for (int side : {-1, 1}) {
        for (int w = 0; w < 3; ++w) {
            // The whiskers fan out: their roots are 6 apart but their tips 14 apart.
            const P whisker[] = {{side * 22.0, 50.0 + w * 6}, {side * 60.0, 44.0 + w * 10},
                                 {side * 92.0, 40.0 + w * 14}};
            Stroke(cr, whisker, 3, pal::white.WithAlpha(0.8), 1.5);
        }
    }
}

void DrawDragon(cairo_t* cr)
{
    for (int side : {-1, 1}) {
        const P horn[] = {{side * 22.0, -50}, {side * 60.0, -96}, {side * 88.0, -98},
                          {side * 56.0, -76}, {side * 40.0, -40}};
        // Horns and frills come before the head, which then covers their inner ends.
        Shape(cr, horn, 5, pal::bone, side * 55, -75, 40);
        const P frill[] = {{side * 44.0, -30}, {side * 96.0, -40}, {side * 80.0, -6},
                           {side * 98.0, 14},  {side * 62.0, 20}};
        Shape(cr, frill, 5, pal::crimsonDark.Mix(pal::violet, 0.3), side * 70, -10, 50);
    }
    const P head[] = {{0, -70}, {40, -52}, {52, -10}, {36, 40}, {24, 92}, {0, 100},
                      {-24, 92}, {-36, 40}, {-52, -10}, {-40, -52}};
    Shape(cr, head, 10, pal::crimson, 0, 10, 90);
    // Scales down the brow and snout.
    for (int i = 0; i < 5; ++i) {
        // Tops run from -56 to 32 in steps of 22; each scale is 14 tall, leaving gaps of 8.
        const double y = -56 + i * 22;
        const P scale[] = {{-8, y}, {8, y}, {0, y + 14}};
        Polygon(cr, scale, 3, pal::crimsonDark, 0, y + 6, 10);
    }
    for (int side : {-1, 1}) {
        const P fang[] = {{side * 14.0, 86}, {side * 22.0, 86}, {side * 16.0, 112}};
        Polygon(cr, fang, 3, pal::bone, side * 17, 94, 12);
        cairo_new_path(cr);
        EllipsePath(cr, side * 10, 74, 4, 6);
        SetSource(cr, pal::ink);
        cairo_fill(cr);
    }
    GlowingEye(cr, -24, -14, 10, pal::lavaHot);
    GlowingEye(cr, 24, -14, 10, pal::lavaHot);
}

}  // namespace picturegen
