/*
 * Decides by exact float comparisons whether a quad maps one texel to each pixel; any fraction,
 * turn or zoom makes the answer false.
 */
#include "platform/gl/TexelCentres.h"

#include <cmath>

namespace platform::gl {

namespace {

bool Whole(float value)
{
    return std::floor(value) == value;
}

bool ShiftsByWholePixels(const ViewTransform& view)
{
    return view.angle == 0.0f && view.zoom == 1.0f && Whole(view.offsetX) && Whole(view.offsetY);
}

// Columns share x and u, rows share y and v.
bool Upright(const Vertex* c)
{
    return c[TopLeft].x == c[BottomLeft].x && c[TopRight].x == c[BottomRight].x && c[TopLeft].y == c[TopRight].y &&
           c[BottomLeft].y == c[BottomRight].y && c[TopLeft].u == c[BottomLeft].u && c[TopRight].u == c[BottomRight].u &&
           c[TopLeft].v == c[TopRight].v && c[BottomLeft].v == c[BottomRight].v;
}

}  // namespace

bool LandsOnTexelCentres(const Quad& quad, const ViewTransform& view, float textureWidth, float textureHeight)
{
    const Vertex* c = quad.corners;
    if (!ShiftsByWholePixels(view) || !Upright(c))
        return false;
    const Vertex& first = c[TopLeft];
    const Vertex& last = c[BottomRight];
    // In a texture 64 texels wide, u from 0.25 to 0.5 runs from texel 16 to 32, so the quad must
    // be 16 pixels wide, say from x 100 to 116.
    const float texelX = first.u * textureWidth;
    const float texelY = first.v * textureHeight;
    const bool wholePixels = Whole(first.x) && Whole(first.y) && Whole(last.x) && Whole(last.y);
    const bool texelEdges = Whole(texelX) && Whole(texelY);
    // Absolute lengths let flips through. The far texel edge needs no test of its own: it lies a
    // whole number of texels from the first.
    const bool oneToOne = std::fabs(last.u * textureWidth - texelX) == std::fabs(last.x - first.x) &&
                          std::fabs(last.v * textureHeight - texelY) == std::fabs(last.y - first.y);
    return wholePixels && texelEdges && oneToOne;
}

}  // namespace platform::gl
