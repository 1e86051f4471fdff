/*
 * A Picture owns a cairo surface and the context that draws on it, and also lets code reach single
 * pixels. Cairo keeps each pixel as a 32-bit number with alpha on top and the colours already
 * multiplied by it; Unpack and Pack convert between that and plain Colour values, and ToRgba does
 * the same for a whole image in integers. Direct reads flush cairo's pending drawing first, and
 * direct writes mark the surface dirty afterwards. BleedEdges works on an exported RgbaImage, not
 * on the surface.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

// Rounds to the nearest byte, so 0.5 gives 128, and clamps whatever falls outside 0 to 255.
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
    // The context draws on the surface, so it goes first, in the reverse of the order they were
    // created.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

Colour Picture::Unpack(uint32_t p)
{
    const double a = ((p >> 24) & 255) / 255.0;
    // Without alpha there is no colour to recover, and the divisions below would be by zero.
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a,
            a};
}

// Colours are multiplied by alpha before rounding: pure red at alpha 0.5 becomes 0x80800000.
// Clamping first keeps every channel no larger than alpha, as cairo's format demands.
uint32_t Picture::Pack(const Colour& c)
{
    const double a = std::clamp(c.a, 0.0, 1.0);
    return (static_cast<uint32_t>(ToByte(a)) << 24) |
           (static_cast<uint32_t>(ToByte(std::clamp(c.r, 0.0, 1.0) * a)) << 16) |
           (static_cast<uint32_t>(ToByte(std::clamp(c.g, 0.0, 1.0) * a)) << 8) |
           ToByte(std::clamp(c.b, 0.0, 1.0) * a);
}

// The coordinates are not checked; x and y must lie inside the picture.
Colour Picture::Get(int x, int y)
{
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) +
                      static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    return Unpack(reinterpret_cast<const uint32_t*>(row)[x]);
}

void Picture::Set(int x, int y, const Colour& c)
{
    auto* row = cairo_image_surface_get_data(surface) +
                static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    reinterpret_cast<uint32_t*>(row)[x] = Pack(c);
    cairo_surface_mark_dirty(surface);
}

void Picture::Blend(const RgbaImage& image, int x0, int y0)
{
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        if (y0 + y < 0 || y0 + y >= height) {
            continue;
        }
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y0 + y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            // Pixels beyond the sides are dropped, so an image may hang over any edge, and fully
            // transparent ones leave the picture as it was.
            if (x0 + x < 0 || x0 + x >= width || p[3] == 0) {
                continue;
            }
            const double a = p[3] / 255.0;
            const Colour over{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, 1};
            const Colour under = Unpack(row[x0 + x]);
            // The usual "over" rule: alpha 0.5 on alpha 0.5 covers 0.75, and the new colour's
            // share of the mix is 0.5 / 0.75, about 0.67. On an empty pixel the new colour is
            // taken whole.
            const double outA = a + under.a * (1 - a);
            const Colour mixed = under.Mix(over, under.a > 0 ? a / outA : 1.0);
            row[x0 + x] = Pack(mixed.WithAlpha(outA));
        }
    }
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
                // The shift goes 16, 8, 0 for red, green, blue. A stored 64 under alpha 128 comes
                // back as (64 * 255 + 64) / 128 = 128.
                const int v = (p >> (16 - 8 * c)) & 255;
                // Un-premultiply with rounding; fully transparent pixels stay black.
                out[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (v * 255 + a / 2) / a));
            }
            // Opaque output only replaces the alpha; the colour is still the undivided one, so a
            // half-covered red pixel turns full red rather than dark red.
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

void BleedEdges(RgbaImage& image, int passes)
{
    std::vector<uint8_t> filled(image.pixels.size() / 4);
    for (size_t i = 0; i < filled.size(); ++i) {
        filled[i] = image.pixels[i * 4 + 3] > 0;
    }
    const int dx[] = {1, -1, 0, 0};
    const int dy[] = {0, 0, 1, -1};
    for (int pass = 0; pass < passes; ++pass) {
        // New marks go into a copy, so a pass reads only pixels filled before it began and the
        // colour grows by exactly one pixel; marking in place would smear it along the scan
        // direction.
        std::vector<uint8_t> next = filled;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const size_t i = static_cast<size_t>(y) * image.width + x;
                if (filled[i]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k];
                    const int ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) {
                        continue;
                    }
                    const size_t n = static_cast<size_t>(ny) * image.width + nx;
                    if (filled[n]) {
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += image.pixels[n * 4 + c];
                        }
                        ++count;
                    }
                }
                // The plain mean of the filled neighbours: 200 and 101 give 150. Alpha is left at
                // 0, so the pixel stays invisible.
                if (count > 0) {
                    for (int c = 0; c < 3; ++c) {
                        image.pixels[i * 4 + c] = static_cast<uint8_t>(sum[c] / count);
                    }
                    next[i] = 1;
                }
            }
        }
        filled = std::move(next);
    }
}

void SetSource(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace picturegen
