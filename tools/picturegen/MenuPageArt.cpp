#include "MenuPageArt.h"

#include "Palette.h"
#include "Random.h"
#include "Shading.h"
#include "shell/MenuPage.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace pal = palette;

const Colour menuPage{menupage::pageColour.r / 255.0, menupage::pageColour.g / 255.0,
                      menupage::pageColour.b / 255.0, 1};

void PaintPage(cairo_t* cr)
{
    SetSource(cr, menuPage);
    cairo_paint(cr);
}

void StarField(cairo_t* cr, double cx, double cy, double rx, double ry, int count, uint32_t seed)
{
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = std::sqrt(random.Range(0, 1));
        const double x = cx + rx * d * std::cos(a);
        const double y = cy + ry * d * std::sin(a);
        const double r = random.Range(0.6, 1.5);
        const double alpha = random.Range(0.35, 0.9) * (1 - d * d);
        Glow(cr, x, y, r * 2, pal::white.WithAlpha(alpha), pal::white.WithAlpha(0));
    }
}

void PageBackground(cairo_t* cr, int width, int height)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(p, 0, menuPage.r, menuPage.g, menuPage.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::seaDeep.r, pal::seaDeep.g, pal::seaDeep.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    StarField(cr, width / 2.0, height / 2.0, width * 0.7, height * 0.7, 160, 2024);
    GlowEllipse(cr, width * 0.5, height * 0.2, 300, 120, pal::violet.WithAlpha(0.25), pal::violet.WithAlpha(0));
    SetSource(cr, pal::cyan.WithAlpha(0.1));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, width * 0.5, height * 0.1);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, 320 + i * 90, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

TextStyle Heading(double size, const Colour& top, const Colour& bottom)
{
    TextStyle style{Face::sansBold, size, top, bottom};
    style.outline = pal::ink;
    style.outlineWidth = std::max(1.0, size / 22);
    style.shadow = pal::ink.WithAlpha(0.35);
    style.shadowX = -size / 14;
    style.shadowY = size / 14;
    return style;
}

TextStyle PageLabel(double size)
{
    TextStyle label{Face::sansBold, size, pal::white, pal::steelLight};
    label.shadow = pal::ink.WithAlpha(0.8);
    label.shadowX = -1.5;
    label.shadowY = 1.5;
    return label;
}

void Panel(cairo_t* cr, double x, double y, double w, double h, const Colour& colour)
{
    GlowEllipse(cr, x + w / 2 - 4, y + h / 2 + 5, w * 0.6, h * 0.6, pal::ink.WithAlpha(0.12),
                pal::ink.WithAlpha(0));
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, 9);
    FillLitLinear(cr, colour, screenLight, x + w / 2, y + h / 2, h / 2);
    Outline(cr, pal::ink, 1.6);
    cairo_new_path(cr);
}

}  // namespace picturegen
