/*
 * Supplies the shared look of the menu pages: backgrounds, text styles and buttons. The painters
 * work directly on the caller's cairo context, and several pass the current path from one step to
 * the next, so the order of path, fill and outline calls matters. A button is built up in layers:
 * ButtonFace lays the shadow, the shaded face and the rims, ButtonLabel fits the text on top, and
 * BackButton combines both with an arrow.
 */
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

// The square root spreads the stars evenly over the ellipse; without it they would crowd the
// centre. Brightness falls with the squared distance, so halfway out a star keeps 75% of its
// alpha. The same seed repeats the same field only while the order of the Range calls stays as it
// is.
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
    // With radii of 0.7 the ellipse passes the page edges and just misses the corners, which lie
    // at a distance of about 1.01.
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
        // The path survives the restore but the flattening does not, so the ellipse is stroked
        // with an even 2-pixel line instead of one thinned at top and bottom.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

TextStyle Heading(double size, const Colour& top, const Colour& bottom)
{
    TextStyle style{Face::sansBold, size, top, bottom};
    style.outline = pal::ink;
    // Outline and shadow grow with the text: size 44 gets a 2-pixel outline, and anything below 22
    // stays at 1.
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

const Colour tealFace = pal::teal.Mix(pal::seaDeep, 0.62);
const Colour violetFace = pal::violet.Mix(pal::ink, 0.35);
const Colour leafFace = pal::leafLight.Mix(pal::leafDark, 0.7);
const Colour amberFace = pal::goldDark.Mix(pal::ink, 0.45);
const Colour crimsonFace = pal::crimson.Mix(pal::ink, 0.45);

// Fills the path the caller has already built and keeps it for the outline; the box only places
// the gradient. Half the diagonal is its reach either side of the centre, 65 for a 120 by 50 box,
// and the plain face colour sits at 45% of the way.
void FillFace(cairo_t* cr, const Colour& face, double x, double y, double w, double h)
{
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double span = std::hypot(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_linear(cx + screenLight.x * span, cy + screenLight.y * span,
                                                     cx - screenLight.x * span, cy - screenLight.y * span);
    const Colour lit = face.Mix(pal::white, 0.25);
    const Colour shade = face.Mix(pal::ink, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(p, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void ButtonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& face)
{
    GlowEllipse(cr, x + w / 2 - 4, y + h / 2 + 5, w * 0.6, h * 0.6, pal::ink.WithAlpha(0.12), pal::ink.WithAlpha(0));
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, 9);
    FillFace(cr, face, x, y, w, h);
    // Strokes the path that FillFace preserved, so no new path may be started between the two.
    Outline(cr, pal::ink, 1.6);
    cairo_new_path(cr);
    RoundedRectPath(cr, x + 2.5, y + 2.5, w - 5, h - 5, 7);
    SetSource(cr, face.Mix(pal::white, 0.5).WithAlpha(0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Specular(cr, x + w - 20, y + 8, 14, 3.5, 0.45);
    cairo_new_path(cr);
}

void ButtonLabel(cairo_t* cr, const std::string& label, double x, double y, double size, double room)
{
    TextStyle style = Heading(size, pal::white, pal::ice);
    style.shadow = {0, 0, 0, 0};
    // Shrinks the text in half steps until it fits the room; the outline keeps the width of the
    // starting size.
    while (TextWidth(cr, style, label) > room)
        style.size -= 0.5;
    // y is the label's middle, so the baseline goes 0.36 of the size below it, 7.2 for size 20.
    // Using the reduced size keeps a shrunken label centred.
    DrawText(cr, style, label, x, y + style.size * 0.36, Align::centre);
}

void BackButton(cairo_t* cr, double x1, double y1, double x2, double y2, const std::string& label)
{
    ButtonFace(cr, x1, y1, x2 - x1, y2 - y1, violetFace);
    const double middle = (y1 + y2) / 2;
    const double labelLeft = x1 + 36;
    // Centres the label in what the arrow leaves free: for a button from 10 to 170 that is 46 to
    // 162, so the room is 116 and the centre 104.
    ButtonLabel(cr, label, (labelLeft + x2 - 8) / 2, middle, 20, x2 - 8 - labelLeft);
    cairo_new_path(cr);
    cairo_move_to(cr, x1 + 16, middle);
    cairo_line_to(cr, x1 + 32, middle - 14);
    cairo_line_to(cr, x1 + 32, middle + 14);
    cairo_close_path(cr);
    SetSource(cr, pal::white);
    cairo_fill(cr);
}

}  // namespace picturegen
