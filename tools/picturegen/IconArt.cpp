// The desktop resources: the window icon at every usual size and the launcher's picture.

#include "Art.h"
#include "Palette.h"
#include "ScreenTexts.h"
#include "Shading.h"

#include <cmath>
#include <string>

namespace picturegen {

namespace {

namespace pal = palette;

// All measures are fractions of the size, so the badge keeps its proportions: at 256 the margin is
// about 10 pixels and the plate about 236 wide. The gradient starts right of and above the centre,
// which puts the bright spot there.
void IconDisc(cairo_t* cr, double size)
{
    const double c = size / 2;
    cairo_new_path(cr);
    RoundedRectPath(cr, size * 0.04, size * 0.04, size * 0.92, size * 0.92, size * 0.22);
    cairo_pattern_t* p = cairo_pattern_create_radial(c * 1.2, c * 0.7, 0, c, c, size * 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::violet.r, pal::violet.g, pal::violet.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // A 256-pixel icon gets a 4-pixel rim; from 64 down it stays at 1 so it does not fade away.
    Outline(cr, pal::cyan, std::max(1.0, size / 64));
    cairo_new_path(cr);
    Glow(cr, c, c * 1.05, size * 0.42, pal::cyan.WithAlpha(0.45), pal::cyan.WithAlpha(0));
}

// Scales the ship from a nominal height of 70 units and puts its point 23, 35 at cx, cy. For the
// launcher k is 62 / 70 = 0.886, so the drawing's origin moves to about 45.6, 49.
void ShipAt(cairo_t* cr, double cx, double cy, double height)
{
    cairo_save(cr);
    const double k = height / 70.0;
    cairo_translate(cr, cx - 23 * k, cy - 35 * k);
    cairo_scale(cr, k, k);
    DrawPlayerShip(cr, 0);
    cairo_restore(cr);
}

}  // namespace

void MakeIcons(Output& out)
{
    // Each size is drawn afresh rather than scaled down from the largest, which lets the rim's
    // minimum width take effect.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        Picture picture(size, size);
        cairo_t* cr = picture.Cr();
        IconDisc(cr, size);
        ShipAt(cr, size / 2.0, size / 2.0, size * 0.78);
        out.ResourcePng("quorvex-" + std::to_string(size) + ".png", picture, "resources");
    }
}

void MakeLauncherPicture(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(131, 120);
    cairo_t* cr = picture.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 120);
    cairo_pattern_add_color_stop_rgb(sky, 0, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, pal::violet.r * 0.6, pal::violet.g * 0.6, pal::violet.b * 0.6);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 30; ++i) {
        // Wrapped multiples scatter the stars the same way on every run, without a random source:
        // star 3 lands at 141 - 131 = 10, 87.
        const double x = std::fmod(i * 47.0, 131);
        const double y = std::fmod(i * 29.0, 120);
        Glow(cr, x, y, 1.2, pal::white.WithAlpha(0.7), pal::white.WithAlpha(0));
    }
    Glow(cr, 66, 78, 40, pal::cyan.WithAlpha(0.35), pal::cyan.WithAlpha(0));
    ShipAt(cr, 66, 80, 62);
    DrawGameLogo(cr, texts.Get("menu.logo"), 66, 28, 19);
    out.ResourceBmp("launcher.bmp", picture, "resources");
}

}  // namespace picturegen
