// The eight falling bonuses "data\gfx\bonus\*.tga": glossy orbs, each with its own colour and
// emblem so it is known at a glance.

#include "Art.h"
#include "Palette.h"
#include "Shading.h"
#include "Text.h"

#include <cmath>
#include <functional>

namespace picturegen {

namespace {

namespace pal = palette;

// Paints eight small pictures and hands each to the output as a TGA of its own. MakeBonuses walks
// a table of file names and painters, gives every painter a fresh picture and then writes it. A
// painter works from back to front, the ball first and the highlight last, so the order of its
// calls decides what covers what. Coordinates are pixels with y growing downwards, mostly offsets
// from the middle at 16.
constexpr double size = 32;
constexpr double centre = size / 2;

void Orb(cairo_t* cr, const Colour& colour)
{
    // The halo's radius is 16, so it fades out just at the picture's edge; the ball's 12.5 leaves
    // it 3.5 pixels to show in.
    Glow(cr, centre, centre, centre, colour.WithAlpha(0.55), colour.WithAlpha(0));
    LitEllipse(cr, centre, centre, 12.5, 12.5, colour, screenLight, pal::ink, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, centre, centre, 10.5, 0, 2 * M_PI);
    SetSource(cr, colour.Mix(pal::white, 0.55).WithAlpha(0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr) { Specular(cr, centre + 4, centre - 5, 4.5, 3, 0.75); }

// Fills and outlines the current path as an emblem: white with a dark edge.
void Emblem(cairo_t* cr, const Colour& fill = pal::white)
{
    // The stroke is centred on the path, so a width of 2.4 leaves 1.2 pixels of edge outside; the
    // inner half vanishes under the fill. The stroke has to come first and keep the path, since
    // the fill uses it up.
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetSource(cr, fill);
    cairo_fill(cr);
}

void Label(cairo_t* cr, const char* text, double fontSize, double y)
{
    TextStyle style{Face::sansCondensedBold, fontSize, pal::white, pal::ice};
    style.outline = pal::ink;
    style.outlineWidth = 1.2;
    DrawText(cr, style, text, centre, y, Align::centre);
}

void ShieldBonus(cairo_t* cr)
{
    Orb(cr, pal::cyan.Mix(pal::deep, 0.2));
    cairo_new_path(cr);
    cairo_move_to(cr, centre, 8);
    cairo_curve_to(cr, centre + 4, 10, centre + 7, 10, centre + 8, 10);
    cairo_curve_to(cr, centre + 8, 17, centre + 6, 22, centre, 25);
    cairo_curve_to(cr, centre - 6, 22, centre - 8, 17, centre - 8, 10);
    cairo_curve_to(cr, centre - 7, 10, centre - 4, 10, centre, 8);
    cairo_close_path(cr);
    Emblem(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, centre, 11);
    cairo_line_to(cr, centre, 22);
    SetSource(cr, pal::cyan);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Gloss(cr);
}

void SpeedUpBonus(cairo_t* cr)
{
    Orb(cr, pal::acid.Mix(pal::leaf, 0.3));
    for (double y : {8.0, 15.0}) {
        cairo_new_path(cr);
        // Each arm drops 7 pixels over 7 across. The first chevron has its tip at 8 and its notch
        // at 11.5, which leaves 3.5 pixels before the second tip at 15, room for both outlines.
        cairo_move_to(cr, centre - 7, y + 7);
        cairo_line_to(cr, centre, y);
        cairo_line_to(cr, centre + 7, y + 7);
        cairo_line_to(cr, centre + 7, y + 10);
        cairo_line_to(cr, centre, y + 3.5);
        cairo_line_to(cr, centre - 7, y + 10);
        cairo_close_path(cr);
        Emblem(cr);
    }
    Gloss(cr);
}

void PowerUpBonus(cairo_t* cr)
{
    Orb(cr, pal::crimson);
    cairo_new_path(cr);
    const double w = 3;
    cairo_rectangle(cr, centre - w, 8, 2 * w, 16);
    cairo_rectangle(cr, centre - 8, centre - w, 16, 2 * w);
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 2.4);
    // Both bars sit in one path, so this strokes edges across the middle of the cross too. The
    // fill afterwards covers them, because each such edge lies within the other bar.
    cairo_stroke_preserve(cr);
    SetSource(cr, pal::white);
    cairo_fill(cr);
    Gloss(cr);
}

void PointsBonus(cairo_t* cr)
{
    Orb(cr, pal::gold);
    cairo_new_path(cr);
    cairo_arc(cr, centre, centre, 8.5, 0, 2 * M_PI);
    SetSource(cr, pal::goldDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Label(cr, "1000", 9.5, centre + 3.5);
    Gloss(cr);
}

void MaxPowerBonus(cairo_t* cr)
{
    Orb(cr, pal::magenta.Mix(pal::violet, 0.4));
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI * i / 5;
        // Ten points, 36 degrees apart, alternate between the two radii to make a five-pointed
        // star. Point 0 is the upper tip at (16, 5); point 5 is the notch at the bottom, (16,
        // 19.3).
        const double r = i % 2 == 0 ? 10 : 4.3;
        cairo_line_to(cr, centre + r * std::sin(a), centre - 1 - r * std::cos(a));
    }
    cairo_close_path(cr);
    Emblem(cr, pal::lavaHot);
    Label(cr, "MAX", 8, centre + 12);
    Gloss(cr);
}

void SmartBombBonus(cairo_t* cr)
{
    Glow(cr, centre, centre, centre, pal::orange.WithAlpha(0.55), pal::orange.WithAlpha(0));
    // The body stands in for the usual orb, moved to (15, 18) to free the upper right corner for
    // cap and fuse.
    LitEllipse(cr, centre - 1, centre + 2, 11, 11, pal::ink.Mix(pal::steel, 0.35), screenLight,
               pal::ink, 1.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, centre + 3, 6, 6, 5);
    FillLitLinear(cr, pal::steel, screenLight, centre + 6, 8, 3);
    Outline(cr, pal::ink, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, centre + 8, 6);
    cairo_curve_to(cr, centre + 10, 2, centre + 13, 4, centre + 13, 2);
    SetSource(cr, pal::bone);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Glow(cr, centre + 13, 2.5, 3.5, pal::white, pal::lavaHot.WithAlpha(0));
    Specular(cr, centre + 3, centre - 2, 3.5, 2.5, 0.7);
}

void AutoFireBonus(cairo_t* cr)
{
    Orb(cr, pal::orange);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        // The bars are centred at x 10, 16 and 22, with the middle one 3 pixels higher. The gaps
        // of 2.4 are just filled by two outlines of 1.2.
        RoundedRectPath(cr, centre + i * 6 - 1.8, 8 + std::abs(i) * 3, 3.6, 10, 1.8);
        Emblem(cr);
    }
    Label(cr, "AUTO", 7.5, centre + 11);
    Gloss(cr);
}

void ElectroBonus(cairo_t* cr)
{
    Orb(cr, pal::violet.Mix(pal::cyan, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, centre + 3, 5);
    cairo_line_to(cr, centre - 6, centre + 2);
    cairo_line_to(cr, centre - 0.5, centre + 1);
    cairo_line_to(cr, centre - 3, 27);
    cairo_line_to(cr, centre + 7, centre - 3);
    cairo_line_to(cr, centre + 1.5, centre - 2);
    cairo_close_path(cr);
    Emblem(cr, pal::lavaHot);
    Gloss(cr);
}

}  // namespace

void MakeBonuses(Output& out)
{
    const std::pair<const char*, std::function<void(cairo_t*)>> bonuses[] = {
        {"shield", ShieldBonus},         {"speedup", SpeedUpBonus},
        {"powerup", PowerUpBonus},       {"bonus1000", PointsBonus},
        {"maxpower", MaxPowerBonus},     {"smartbomb", SmartBombBonus},
        {"autofire", AutoFireBonus},     {"electro", ElectroBonus},
    };
    for (const auto& [name, draw] : bonuses) {
        Picture picture(static_cast<int>(size), static_cast<int>(size));
        draw(picture.Cr());
        out.Tga(std::string("data\\gfx\\bonus\\") + name + ".tga", picture, "bonuses");
    }
}

}  // namespace picturegen
