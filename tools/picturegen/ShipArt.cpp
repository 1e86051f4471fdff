// The player's ship "data\gfx\shippy.tga" and the power gauge "data\gfx\bar1.tga".

#include "Art.h"
#include "Palette.h"
#include "Shading.h"
#include "Text.h"

#include <cmath>

namespace picturegen {

namespace {

namespace pal = palette;

constexpr int frameWidth = 46;
constexpr int frameHeight = 70;

// The ship seen from above, nose up. bank < 0 rolls it left, > 0 right: the wings
// foreshorten, the hull slides towards the turn and the lower side falls into shade.
struct ShipPose {
    double bank;
    int wingSide = 0;  // while drawing a wing: -1 left, 1 right
    double Squeeze() const { return 1.0 - 0.15 * std::fabs(bank); }
    // The wing on the side of the turn dips away and looks shorter; the other one rises.
    double WingSqueeze() const
    {
        const bool dipping = wingSide * bank > 0;
        return dipping ? 1.0 - 0.3 * std::fabs(bank) : 1.0 - 0.04 * std::fabs(bank);
    }
    double X(double x) const
    {
        const double k = wingSide == 0 ? Squeeze() : WingSqueeze();
        return 23 + (x - 23) * k + bank * 2;
    }
};

void MoveTo(cairo_t* cr, const ShipPose& p, double x, double y) { cairo_move_to(cr, p.X(x), y); }
void LineTo(cairo_t* cr, const ShipPose& p, double x, double y) { cairo_line_to(cr, p.X(x), y); }
void CurveTo(cairo_t* cr, const ShipPose& p, double x1, double y1, double x2, double y2, double x3,
             double y3)
{
    cairo_curve_to(cr, p.X(x1), y1, p.X(x2), y2, p.X(x3), y3);
}

void Wing(cairo_t* cr, ShipPose pose, int side, double shade)
{
    pose.wingSide = side;
    auto x = [&](double dx) { return 23 + side * dx; };
    cairo_new_path(cr);
    MoveTo(cr, pose, x(6), 22);
    LineTo(cr, pose, x(19), 36);
    LineTo(cr, pose, x(21.5), 28);
    LineTo(cr, pose, x(22), 46);
    LineTo(cr, pose, x(17), 48);
    LineTo(cr, pose, x(7), 50);
    cairo_close_path(cr);
    const Colour base = pal::steel.Mix(pal::steelLight, 0.45).Scaled(shade);
    FillLit(cr, base, screenLight, pose.X(x(14)), 36, 16);
    Outline(cr, pal::ink, 1.1);
    // Red stripe and wingtip gun.
    cairo_new_path(cr);
    MoveTo(cr, pose, x(10), 36);
    LineTo(cr, pose, x(18), 42);
    LineTo(cr, pose, x(18), 45);
    LineTo(cr, pose, x(10), 41);
    cairo_close_path(cr);
    SetSource(cr, pal::crimson.Scaled(shade));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, pose.X(x(20.5)) - 1.5, 24, 3, 12, 1.5);
    FillLitLinear(cr, pal::steelLight.Scaled(shade), screenLight, pose.X(x(20.5)), 30, 2);
    Outline(cr, pal::ink, 0.8);
    cairo_new_path(cr);
}

void Hull(cairo_t* cr, const ShipPose& pose)
{
    cairo_new_path(cr);
    MoveTo(cr, pose, 23, 2);
    CurveTo(cr, pose, 27, 8, 30, 22, 30.5, 34);
    CurveTo(cr, pose, 31, 46, 29, 56, 27, 62);
    LineTo(cr, pose, 19, 62);
    CurveTo(cr, pose, 17, 56, 15, 46, 15.5, 34);
    CurveTo(cr, pose, 16, 22, 19, 8, 23, 2);
    cairo_close_path(cr);
    FillLitLinear(cr, pal::white.Mix(pal::steelLight, 0.35), screenLight, pose.X(23), 32, 9);
    Outline(cr, pal::ink, 1.2);
    // Gold spine and the canopy.
    cairo_new_path(cr);
    MoveTo(cr, pose, 23, 34);
    LineTo(cr, pose, 23, 58);
    SetSource(cr, pal::goldDark);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    EllipsePath(cr, pose.X(23), 21, 3.6 * pose.Squeeze(), 8);
    FillLit(cr, pal::cyan.Mix(pal::deep, 0.3), screenLight, pose.X(23), 21, 8);
    Outline(cr, pal::ink, 1.0);
    Specular(cr, pose.X(24.5), 17, 1.3, 3.2, 0.9);
}

void Engines(cairo_t* cr, const ShipPose& pose)
{
    for (int side : {-1, 1}) {
        const double x = pose.X(23 + side * 5.5);
        cairo_new_path(cr);
        RoundedRectPath(cr, x - 3, 50, 6, 14, 2);
        FillLitLinear(cr, pal::steel, screenLight, x, 57, 4);
        Outline(cr, pal::ink, 1.0);
        cairo_new_path(cr);
        GlowEllipse(cr, x, 66, 3.2, 4, pal::cyanLight, pal::cyan.WithAlpha(0));
    }
}

}  // namespace

void DrawPlayerShip(cairo_t* cr, double bank)
{
    const ShipPose pose{bank};
    // The wing that dips in a roll turns away from the light.
    Wing(cr, pose, -1, bank < 0 ? 0.72 : 1.05);
    Wing(cr, pose, 1, bank > 0 ? 0.72 : 1.05);
    Engines(cr, pose);
    Hull(cr, pose);
}

void MakeShip(Output& out)
{
    Picture picture(frameWidth, frameHeight * 3);
    cairo_t* cr = picture.Cr();
    const double banks[] = {0.0, 1.0, -1.0};  // level, moving right, moving left
    for (int frame = 0; frame < 3; ++frame) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, frame * frameHeight, frameWidth, frameHeight);
        cairo_clip(cr);
        cairo_translate(cr, 0, frame * frameHeight);
        DrawPlayerShip(cr, banks[frame]);
        cairo_restore(cr);
    }
    out.Tga("data\\gfx\\shippy.tga", picture, "ship");
}

namespace {

// Where the weapon changes along the gauge (gauge pixels = power x 8), for the tick marks.
struct Milestone {
    int x;
    const char* label;
};
const Milestone milestones[] = {{141, "safe"}, {207, "bolts"},   {301, "missiles"},
                                {401, "beams"}, {525, "flames"}, {782, "tentacles"}};

void GaugeFrame(cairo_t* cr)
{
    // Rows 60..120: the empty gauge, drawn at the bottom of the screen. Its top third is
    // see-through so the ship can fly over it; the trough below takes the filling.
    cairo_new_path(cr);
    RoundedRectPath(cr, 1, 78, 798, 41, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 78, 0, 120);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::steel.r, pal::steel.g, pal::steel.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.15, pal::deep.r, pal::deep.g, pal::deep.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::night.r, pal::night.g, pal::night.b, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, pal::ink, 2);
    cairo_new_path(cr);
    RoundedRectPath(cr, 4, 83, 789, 33, 4);
    SetSource(cr, pal::ink.WithAlpha(0.85));
    cairo_fill(cr);
    // Tick marks and names of the weapons above the trough, each name on a dark tab of the
    // frame so it reads over any scene.
    TextStyle label{Face::sansBold, 9.5, pal::white, pal::cyanLight};
    for (const Milestone& m : milestones) {
        const double width = TextWidth(cr, label, m.label) + 8;
        cairo_new_path(cr);
        RoundedRectPath(cr, m.x - 1 - width, 65, width, 15, 3);
        SetSource(cr, pal::ink.WithAlpha(0.88));
        cairo_fill_preserve(cr);
        Outline(cr, pal::steel.WithAlpha(0.9), 1);
        cairo_new_path(cr);
        cairo_move_to(cr, m.x + 0.5, 66);
        cairo_line_to(cr, m.x + 0.5, 86);
        SetSource(cr, pal::cyanLight.WithAlpha(0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        DrawText(cr, label, m.label, m.x - 5, 76, Align::right);
    }
}

void GaugeFill(cairo_t* cr)
{
    // Rows 20..60: the filling, revealed from the left as power grows; red when low.
    cairo_pattern_t* hue = cairo_pattern_create_linear(4, 0, 790, 0);
    const struct {
        double at;
        Colour colour;
    } stops[] = {{0.0, pal::crimson}, {0.17, pal::orange}, {0.3, pal::gold},
                 {0.5, pal::acid},    {0.7, pal::cyan},    {0.98, pal::magenta}};
    for (const auto& s : stops) {
        cairo_pattern_add_color_stop_rgba(hue, s.at, s.colour.r, s.colour.g, s.colour.b, 1);
    }
    cairo_rectangle(cr, 4, 24, 789, 30);
    cairo_set_source(cr, hue);
    cairo_fill(cr);
    cairo_pattern_destroy(hue);
    // Gloss on top, shade below, and cells every 8 pixels.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 24, 0, 54);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0.3, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(gloss, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 4, 24, 789, 30);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    SetSource(cr, pal::ink.WithAlpha(0.35));
    for (int x = 11; x < 793; x += 8) {
        cairo_rectangle(cr, x, 24, 1, 30);
    }
    cairo_fill(cr);
}

}  // namespace

void MakeGauge(Output& out)
{
    Picture picture(800, 120);
    GaugeFrame(picture.Cr());
    GaugeFill(picture.Cr());
    out.Tga("data\\gfx\\bar1.tga", picture, "ship");
}

}  // namespace picturegen
