// The three big aliens: the spinning fortress (kind 8), the brood titan (kind 9) and the
// leviathan, the final boss (kind 22). Their guns sit where the game fires from: the game turns
// them by their heading, and at rest (heading 180) the top of the picture faces the player.

#include "AlienArt.h"
#include "AlienParts.h"
#include "Palette.h"
#include "Random.h"

#include <cmath>

namespace picturegen {

namespace {

namespace pal = palette;
using alien::Point;

void Rivets(cairo_t* cr, Point c, double radius, int count, double start)
{
    for (int i = 0; i < count; ++i) {
        const double a = start + 2 * M_PI * i / count;
        alien::Blob(cr, {c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, 1.8, 1.8,
                    pal::steelLight);
    }
}

// A plate of armour: a ring sector between two radii and two angles.
void ArmourPlate(cairo_t* cr, Point c, double inner, double outer, double a0, double a1,
                 const Colour& colour)
{
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, outer, a0, a1);
    cairo_arc_negative(cr, c.x, c.y, inner, a1, a0);
    cairo_close_path(cr);
    FillLit(cr, colour, alienLight, c.x, c.y, outer);
    Outline(cr, pal::ink, alien::outlineWidth);
    cairo_new_path(cr);
}

// Glowing cracks of a wounded hull.
void Cracks(cairo_t* cr, Point c, double radius, uint32_t seed, double heat)
{
    Random random(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        double a = random.Range(0, 2 * M_PI);
        double r = random.Range(radius * 0.2, radius * 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
        for (int k = 0; k < 4; ++k) {
            a += random.Range(-0.35, 0.35);
            r += random.Range(radius * 0.08, radius * 0.15);
            cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
        }
        SetSource(cr, pal::lava.WithAlpha(0.5 * heat));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke_preserve(cr);
        SetSource(cr, pal::lavaHot.Mix(pal::white, heat * 0.4));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

}  // namespace

void DrawFortress(cairo_t* cr, int)
{
    const Point c{60, 62};
    // Four struts with feet, then the armoured ring and the dome.
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        const Point foot{c.x + 52 * std::cos(a), c.y + 50 * std::sin(a)};
        alien::Leg(cr, {c.x + 30 * std::cos(a), c.y + 30 * std::sin(a)},
                   {c.x + 46 * std::cos(a + 0.12), c.y + 44 * std::sin(a + 0.12)}, foot, 7,
                   pal::steel);
        alien::Blob(cr, foot, 6, 6, pal::crimsonDark.Mix(pal::steel, 0.3));
    }
    alien::Blob(cr, c, 43, 43, pal::steel.Mix(pal::deep, 0.3));
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * M_PI / 4 + 0.06;
        ArmourPlate(cr, c, 28, 41, a0, a0 + M_PI / 4 - 0.12,
                    i % 2 ? pal::crimson : pal::crimsonDark.Mix(pal::crimson, 0.5));
    }
    Rivets(cr, c, 34.5, 8, 0);
    // The gun: a heavy barrel reaching to the top edge, where the shots leave.
    alien::Barrel(cr, {c.x, c.y - 14}, 44, 11, pal::steelLight.Mix(pal::steel, 0.4));
    for (int side : {-1, 1}) {
        alien::Barrel(cr, {c.x + side * 10, c.y - 18}, 24, 5, pal::steel);
    }
    alien::Blob(cr, c, 21, 21, pal::steelLight.Mix(pal::steel, 0.3));
    alien::Blob(cr, {c.x, c.y + 2}, 12, 12, pal::deep);
    alien::GlowEye(cr, {c.x, c.y + 2}, 7, pal::crimson);
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {c.x + side * 15, c.y + 14}, 2.5, pal::gold);
    }
}

void DrawBroodTitan(cairo_t* cr, int)
{
    const Point c{64, 68};
    // Claws at the sides, legs underneath.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            const double y = 66 + i * 14;
            alien::Leg(cr, {c.x + side * 38, y}, {c.x + side * 56, y - 8}, {c.x + side * 62, y + 10},
                       4, pal::violet.Mix(pal::ink, 0.3));
        }
        alien::Leg(cr, {c.x + side * 40, 50}, {c.x + side * 58, 34}, {c.x + side * 54, 16}, 7,
                   pal::violet);
        const Point pincer[] = {{c.x + side * 54, 6},  {c.x + side * 62, 14}, {c.x + side * 58, 24},
                                {c.x + side * 50, 20}, {c.x + side * 54, 14}};
        alien::SmoothShape(cr, pincer, 5, pal::magenta.Mix(pal::violet, 0.5),
                           {c.x + side * 56, 15}, 10);
    }
    // The shell, the brood sac glowing through it, the cannon pods at the front.
    const Point shell[] = {{64, 22}, {96, 30}, {112, 62}, {104, 96}, {64, 116},
                           {24, 96}, {16, 62}, {32, 30}};
    alien::SmoothShape(cr, shell, 8, pal::violet, c, 52);
    Glow(cr, 80, 52, 20, pal::magenta.WithAlpha(0.75), pal::magenta.WithAlpha(0));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y + 40, 38 + i * 14, M_PI * 1.2, M_PI * 1.8);
        SetSource(cr, pal::ink.WithAlpha(0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (double x : {44.5, 81.5}) {
        alien::Blob(cr, {x, 34}, 12, 12, pal::steel.Mix(pal::violet, 0.4));
        alien::Barrel(cr, {x, 30}, 20, 10, pal::steelLight.Mix(pal::steel, 0.3));
        alien::GlowEye(cr, {x, 34}, 4, pal::orange);
    }
    for (int i = 0; i < 4; ++i) {
        alien::GlowEye(cr, {52.0 + i * 8, 22 + std::abs(i - 1.5) * 2}, 2.4, pal::acid);
    }
    Specular(cr, 40, 90, 10, 6, 0.25);
}

namespace {

void Trunk(cairo_t* cr, double side, int frame)
{
    // From the jaw it curls forward to a tip at the top edge, where the laser curtain starts.
    const double x = 101.5 + side * 50;
    const double sway = frame == 1 ? side * 3 : 0;
    const Point a{101.5 + side * 28, 96};
    const Point b{101.5 + side * 56, 70};
    const Point tip{x + sway, 14};
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b.x, b.y, x + sway, 46, tip.x, tip.y);
        const double width = pass == 0 ? 17 : pass == 1 ? 14 : 5;
        const Colour colour = pass == 0   ? pal::ink
                              : pass == 1 ? pal::steel.Mix(pal::violet, 0.45)
                                          : pal::violetLight.WithAlpha(0.5);
        SetSource(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Rings along the trunk and the glowing tip.
    for (double y = 24; y < 70; y += 9) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + sway - 7, y);
        cairo_line_to(cr, x + sway + 7, y + 1);
        SetSource(cr, pal::ink.WithAlpha(0.6));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    alien::Blob(cr, {tip.x, tip.y}, 7, 5, pal::gold);
    alien::GlowEye(cr, {tip.x, tip.y - 1}, 3, pal::lavaHot);
}

}  // namespace

namespace {

constexpr Point leviathanCentre{101.5, 118};

// Great membranes behind the head.
void LeviathanEars(cairo_t* cr)
{
    const Point c = leviathanCentre;
    for (int side : {-1, 1}) {
        const Point ear[] = {{c.x + side * 50, 70},  {c.x + side * 96, 90},  {c.x + side * 100, 150},
                             {c.x + side * 80, 192}, {c.x + side * 52, 176}, {c.x + side * 44, 120}};
        alien::SmoothShape(cr, ear, 6, pal::violet.Mix(pal::crimsonDark, 0.35),
                           {c.x + side * 72, 130}, 60);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + side * 50, 100 + i * 20);
            cairo_curve_to(cr, c.x + side * 70, 105 + i * 22, c.x + side * 82, 120 + i * 20,
                           c.x + side * 88, 140 + i * 16);
            SetSource(cr, pal::ink.WithAlpha(0.4));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
}

// An armoured dome; its gold-trimmed plates part a little when it opens up.
void LeviathanHead(cairo_t* cr, double open)
{
    const Point c = leviathanCentre;
    alien::Blob(cr, c, 62, 72, pal::steel.Mix(pal::violet, 0.5));
    for (int i = 0; i < 5; ++i) {
        const double a0 = M_PI * (0.1 + i * 0.16) + open * (i - 2);
        ArmourPlate(cr, {c.x, c.y + 10}, 38, 62, a0, a0 + M_PI * 0.14,
                    i % 2 ? pal::violet : pal::crimsonDark.Mix(pal::violet, 0.5));
    }
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y + 10, 62, M_PI * 0.08, M_PI * 0.92);
    SetSource(cr, pal::gold);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// The jaw with its muzzle at the front, open and glowing when it opens up, and its tusks.
void LeviathanJaw(cairo_t* cr, double open)
{
    const Point c = leviathanCentre;
    const Point jaw[] = {{c.x, 22}, {c.x + 26, 44}, {c.x + 30, 86}, {c.x, 100}, {c.x - 30, 86},
                         {c.x - 26, 44}};
    alien::SmoothShape(cr, jaw, 6, pal::steelLight.Mix(pal::violet, 0.35), {c.x, 60}, 40);
    alien::Blob(cr, {c.x, 30}, 11, 9, pal::steel);
    cairo_new_path(cr);
    EllipsePath(cr, c.x, 30, 6 + open * 20, 5 + open * 14);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
    Glow(cr, c.x, 30, 6 + open * 30, pal::lavaHot, pal::orange.WithAlpha(0));
    for (int side : {-1, 1}) {
        alien::Leg(cr, {c.x + side * 14, 78}, {c.x + side * 22, 40}, {c.x + side * 12, 24}, 5,
                   pal::bone);
    }
}

}  // namespace

void DrawLeviathan(cairo_t* cr, int frame)
{
    const Point c = leviathanCentre;
    const double wounded = frame >= 2 ? (frame == 2 ? 0.6 : 1.0) : 0.0;
    const double open = frame == 1 ? 0.16 : 0.0;
    LeviathanEars(cr);
    LeviathanHead(cr, open);
    LeviathanJaw(cr, open);
    Trunk(cr, -1, frame);
    Trunk(cr, 1, frame);
    // Four eyes, burning brighter when wounded.
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {c.x + side * 34, 104}, 6, wounded > 0 ? pal::lava : pal::gold);
        alien::GlowEye(cr, {c.x + side * 44, 124}, 3.5, wounded > 0 ? pal::lava : pal::gold);
    }
    if (wounded > 0) {
        Cracks(cr, c, 64, 2200 + static_cast<uint32_t>(frame), wounded);
    }
    Specular(cr, c.x - 30, c.y + 40, 16, 10, 0.2);
}

}  // namespace picturegen
