/*
 * Draws lines, text and pictures on a cairo image surface and writes the result as a PNG. The
 * constructor paints the background, and each drawing method sets the colour, line width or font
 * it needs, so callers have no drawing state to restore between calls. Decoded pictures are
 * converted to cairo surfaces on first use and kept until the canvas is destroyed.
 */
#include "Canvas.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <string>

#include "ContentError.h"
#include "Preview.h"

namespace leveltool {

namespace {

// Steps of the golden angle spread hues around the circle, so neighbouring indexes land far apart
// and no hue returns soon.
constexpr double kGoldenAngle = 137.50776;

// Takes the hue in degrees, zero or more, and the other two from 0 to 1. For hue 20, saturation
// 0.65 and value 1, h is 0.33, c 0.65, x 0.22 and m 0.35, and sector 0 gives about (1.0, 0.57,
// 0.35), an orange.
Colour FromHsv(double hue, double saturation, double value)
{
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = value - c;
    const int sector = static_cast<int>(h);
    const double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const double* p = rgb[sector % 6];
    return {p[0] + m, p[1] + m, p[2] + m, 1.0};
}

// The picture as cairo's premultiplied native-endian ARGB.
cairo_surface_t* SurfaceOf(const DecodedPicture& picture)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < picture.height; ++y) {
        // cairo chooses the row length in bytes, so rows are found by its stride and not by the
        // picture's width.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* texel = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
            const uint32_t a = texel[3];
            // Adding 127 before dividing rounds to the nearest value: 100 at alpha 10 is 1127 /
            // 255 = 4, where plain division would cut 3.92 down to 3.
            const auto premultiply = [a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
            row[x] = (a << 24) | (premultiply(texel[0]) << 16) | (premultiply(texel[1]) << 8) |
                     premultiply(texel[2]);
        }
    }
    // cairo must be told that the pixels were written behind its back, or it may go on using what
    // it knew of the surface before.
    cairo_surface_mark_dirty(image);
    return image;
}

}  // namespace

void ReleaseTextCaches()
{
    // Every canvas must be gone by now, since cairo's static data may not be reset while its
    // objects live. cairo goes first because its cached fonts can still hold fontconfig objects.
    cairo_debug_reset_static_data();
    FcFini();
}

Colour WaveColour(int index)
{
    return FromHsv(20.0 + index * kGoldenAngle, 0.65, 1.0);
}

Canvas::Canvas(int width, int height, Colour background)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface))
{
    SetColour(background);
    cairo_paint(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    // These are the references SurfaceOf handed over. The context may hold one more on the picture
    // it drew last, which goes with cairo_destroy.
    for (auto& [picture, image] : pictures) {
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::SetColour(Colour colour) const
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::FillRect(double x, double y, double w, double h, Colour colour) const
{
    SetColour(colour);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void Canvas::StrokeRect(double x, double y, double w, double h, Colour colour, double width) const
{
    SetColour(colour);
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
}

void Canvas::Line(double x0, double y0, double x1, double y1, Colour colour, double width) const
{
    SetColour(colour);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void Canvas::Text(double x, double y, std::string_view text, double size, Colour colour, bool bold) const
{
    // A string_view need not end in a zero byte, which cairo's text calls require, so the text is
    // copied.
    const std::string owned(text);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    SetColour(colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, owned.c_str());
}

// Selects the same face and size as Text, so the two agree. The result is the advance, not the
// inked width, so trailing spaces count.
double Canvas::TextWidth(std::string_view text, double size, bool bold) const
{
    const std::string owned(text);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, owned.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::PathLine(std::span<const PathPoint> points, double scale, double dx, double dy, Colour colour,
                      double width, std::size_t arrowSpacing) const
{
    if (points.empty()) {
        return;
    }
    const auto at = [&](std::size_t k, double& x, double& y) {
        x = points[k].x * scale + dx;
        y = points[k].y * scale + dy;
    };
    SetColour(colour);
    cairo_set_line_width(cr, width);
    double x = 0.0, y = 0.0;
    at(0, x, y);
    cairo_move_to(cr, x, y);
    for (std::size_t k = 1; k < points.size(); ++k) {
        at(k, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // Each head points at the sample four places ahead, which must exist: with 100 points and a
    // spacing of 48 there is a head at 48 but none at 96. The spacing must be above zero, or the
    // loop would not advance.
    for (std::size_t k = arrowSpacing; k + 4 < points.size(); k += arrowSpacing) {
        double fromX = 0.0, fromY = 0.0, toX = 0.0, toY = 0.0;
        at(k, fromX, fromY);
        at(k + 4, toX, toY);
        Arrowhead(fromX, fromY, toX, toY, colour, 4.0 + 2.0 * width);
    }
}

void Canvas::Arrowhead(double x, double y, double towardX, double towardY, Colour colour, double size) const
{
    // The triangle surrounds (x, y): its tip lies size ahead, and the other corners lie 2.5
    // radians, about 143 degrees, to either side of that direction.
    const double angle = std::atan2(towardY - y, towardX - x);
    SetColour(colour);
    cairo_move_to(cr, x + size * std::cos(angle), y + size * std::sin(angle));
    cairo_line_to(cr, x + size * std::cos(angle + 2.5), y + size * std::sin(angle + 2.5));
    cairo_line_to(cr, x + size * std::cos(angle - 2.5), y + size * std::sin(angle - 2.5));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Canvas::Picture(const DecodedPicture& picture, double x, double y, double alpha)
{
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    // The cache goes by the picture's address, so a picture must stay in place and unchanged while
    // the canvas lives; new pixels at a known address would not be seen.
    auto found = pictures.find(&picture);
    if (found == pictures.end()) {
        found = pictures.emplace(&picture, SurfaceOf(picture)).first;
    }
    cairo_set_source_surface(cr, found->second, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

void Canvas::SavePng(const std::filesystem::path& png) const
{
    // A bare file name has no folder to create. A folder that cannot be made raises a
    // filesystem_error, not a ContentError.
    if (png.has_parent_path()) {
        std::filesystem::create_directories(png.parent_path());
    }
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, png.string().c_str()) != CAIRO_STATUS_SUCCESS) {
        throw ContentError(png.string() + ": the review picture cannot be written");
    }
}

}  // namespace leveltool
