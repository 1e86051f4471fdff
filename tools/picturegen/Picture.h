#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picturegen {

// Straight (not premultiplied) RGBA bytes, top row first: what the file writers take.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const
    {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// A colour with straight alpha, components 0..1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    Colour Scaled(double k) const { return {r * k, g * k, b * k, a}; }
    Colour Mix(const Colour& other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                a + (other.a - a) * t};
    }
};

// One picture being drawn: a cairo image surface (premultiplied ARGB32) with its context.
// Drawing goes through cairo; per-pixel work (noise, tiling) uses Get and Set.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    cairo_t* Cr() { return cr; }
    cairo_surface_t* Surface() { return surface; }

    Colour Get(int x, int y);
    void Set(int x, int y, const Colour& colour);
    // Straight-alpha bytes; with opaque set, alpha is forced to 255 (BMP and JPEG pages).
    RgbaImage ToRgba(bool opaque = false);
    // Copies another picture in at (x, y), composited over what is there.
    void Paste(Picture& other, double x, double y);
    // Composites straight-alpha bytes over the picture at (x, y).
    void Blend(const RgbaImage& image, int x, int y);
    // Rewrites every pixel: fn(x, y, colour) changes the straight-alpha colour in place.
    template <typename Fn>
    void ForEachPixel(Fn fn)
    {
        cairo_surface_flush(surface);
        auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                Colour c = Unpack(row[x]);
                fn(x, y, c);
                row[x] = Pack(c);
            }
        }
        cairo_surface_mark_dirty(surface);
    }

    static Colour Unpack(uint32_t premultiplied);
    static uint32_t Pack(const Colour& straight);

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

void SetSource(cairo_t* cr, const Colour& colour);

// Gives fully transparent pixels next to visible ones the colour of their visible neighbours
// (alpha stays 0), so that linear filtering of a turned or zoomed sprite does not pull a dark
// fringe in from the transparent black around it.
void BleedEdges(RgbaImage& image, int passes);

}  // namespace picturegen
