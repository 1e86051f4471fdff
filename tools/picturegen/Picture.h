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

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

void SetSource(cairo_t* cr, const Colour& colour);

}  // namespace picturegen
