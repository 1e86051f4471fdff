/*
 * Finds which texels of a picture have alpha, trims quads to them, and tells whether a quad fills
 * the frame. VisibleTexels and EveryTexelOpaque scan four-byte texels for their alpha; CutToTexels
 * takes a box of texels and shrinks a quad to it, one axis at a time through CutSide. CoversFrame
 * looks only at corners and view. Nothing is kept between calls.
 */
#include "platform/gl/PixelCuts.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

uint8_t AlphaAt(const uint8_t* rgba, int width, int x, int y)
{
    // Widened before the multiplication, so the offset into a large picture does not overflow int.
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

// One side of an upright quad on texel centres: screen positions a and b (whole pixels) take
// texels ta and tb (texel edges, |tb - ta| = |b - a|, one pixel a texel), and only the texels in
// [low, high) matter. Moves each end to the texel kept nearest it; false when none is kept.
bool CutSide(float& a, float& b, float& ta, float& tb, int low, int high)
{
    // With a, b = 10, 18, texels 0, 8 and the range [2, 5), the side becomes 12, 15 with texels 2,
    // 5. Flipped, with texels 8, 0, it becomes 13, 16 with texels 5, 2.
    const float from = std::max(std::min(ta, tb), static_cast<float>(low));
    const float to = std::min(std::max(ta, tb), static_cast<float>(high));
    // Also true when ta equals tb, which keeps the division below from dividing by zero.
    if (from >= to)
        return false;
    const float pixelsPerTexel = (b - a) / (tb - ta);  // 1, or -1 for a flip
    const float keptA = std::clamp(ta, from, to);
    const float keptB = std::clamp(tb, from, to);
    a += (keptA - ta) * pixelsPerTexel;
    b += (keptB - tb) * pixelsPerTexel;
    ta = keptA;
    tb = keptB;
    return true;
}

}  // namespace

TexelBox VisibleTexels(const uint8_t* rgba, int width, int height)
{
    // Starts inside out, so the first visible texel sets all four sides and a picture without one
    // stays Empty().
    TexelBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (AlphaAt(rgba, width, x, y) != 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.Empty() ? TexelBox{} : box;
}

bool EveryTexelOpaque(const uint8_t* rgba, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (AlphaAt(rgba, width, x, y) != 255)
                return false;
    return true;
}

// Reads its edges from three corners, so the quad must be upright. The corners are written only
// after both sides are cut: on false the quad is unchanged.
bool CutToTexels(Quad& quad, const TexelBox& box, float textureWidth, float textureHeight)
{
    Vertex* c = quad.corners;
    float left = c[TopLeft].x;
    float right = c[TopRight].x;
    float leftU = c[TopLeft].u * textureWidth;
    float rightU = c[TopRight].u * textureWidth;
    float top = c[TopLeft].y;
    float bottom = c[BottomLeft].y;
    float topV = c[TopLeft].v * textureHeight;
    float bottomV = c[BottomLeft].v * textureHeight;
    if (!CutSide(left, right, leftU, rightU, box.left, box.right) ||
        !CutSide(top, bottom, topV, bottomV, box.top, box.bottom))
        return false;
    leftU /= textureWidth;
    rightU /= textureWidth;
    topV /= textureHeight;
    bottomV /= textureHeight;
    c[TopLeft] = {left, top, leftU, topV};
    c[BottomLeft] = {left, bottom, leftU, bottomV};
    c[BottomRight] = {right, bottom, rightU, bottomV};
    c[TopRight] = {right, top, rightU, topV};
    return true;
}

bool CoversFrame(const Quad& quad, const ViewTransform& view)
{
    // A turned or zoomed view answers false even if the quad would cover the frame.
    if (view.angle != 0.0f || view.zoom != 1.0f)
        return false;
    const Vertex* c = quad.corners;
    const bool upright = c[TopLeft].x == c[BottomLeft].x && c[TopRight].x == c[BottomRight].x &&
                         c[TopLeft].y == c[TopRight].y && c[BottomLeft].y == c[BottomRight].y;
    if (!upright)
        return false;
    // Minimum and maximum, because a mirrored quad may have its left corners on the right.
    const float left = std::min(c[TopLeft].x, c[TopRight].x) + view.offsetX;
    const float right = std::max(c[TopLeft].x, c[TopRight].x) + view.offsetX;
    const float low = std::min(c[TopLeft].y, c[BottomLeft].y) + view.offsetY;
    const float high = std::max(c[TopLeft].y, c[BottomLeft].y) + view.offsetY;
    return left <= 0.0f && low <= 0.0f && right >= static_cast<float>(view.width) &&
           high >= static_cast<float>(view.height);
}

}  // namespace platform::gl
