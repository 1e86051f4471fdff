#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

uint8_t ToByte(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

}  // namespace

Picture::Picture(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface))
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}

Picture::~Picture()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

Colour Picture::Get(int x, int y)
{
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) +
                      static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const double a = ((p >> 24) & 255) / 255.0;
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a,
            a};
}

void Picture::Set(int x, int y, const Colour& c)
{
    auto* row = cairo_image_surface_get_data(surface) +
                static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    const double a = std::clamp(c.a, 0.0, 1.0);
    const uint32_t p = (static_cast<uint32_t>(ToByte(a)) << 24) |
                       (static_cast<uint32_t>(ToByte(std::clamp(c.r, 0.0, 1.0) * a)) << 16) |
                       (static_cast<uint32_t>(ToByte(std::clamp(c.g, 0.0, 1.0) * a)) << 8) |
                       ToByte(std::clamp(c.b, 0.0, 1.0) * a);
    reinterpret_cast<uint32_t*>(row)[x] = p;
    cairo_surface_mark_dirty(surface);
}

RgbaImage Picture::ToRgba(bool opaque)
{
    cairo_surface_flush(surface);
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const int a = (p >> 24) & 255;
            uint8_t* out = image.At(x, y);
            for (int c = 0; c < 3; ++c) {
                const int v = (p >> (16 - 8 * c)) & 255;
                // Un-premultiply with rounding; fully transparent pixels stay black.
                out[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (v * 255 + a / 2) / a));
            }
            out[3] = opaque ? 255 : static_cast<uint8_t>(a);
        }
    }
    return image;
}

void Picture::Paste(Picture& other, double x, double y)
{
    cairo_save(cr);
    cairo_set_source_surface(cr, other.Surface(), x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SetSource(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace picturegen
