/*
 * Works out the four corners of a textured quad for a blit. MapSourceCorners writes only the
 * texture coordinates and the two placing functions write only the positions, so they can run in
 * either order. Screen positions come in with y pointing down and leave with y pointing up.
 */
#include "graphics/BlitGeometry.h"

#include <cmath>
#include <numbers>

using platform::BottomLeft;
using platform::BottomRight;
using platform::TopLeft;
using platform::TopRight;

void MapSourceCorners(const BlitSource& source, const TextureFrame& texture, QuadCorners& corners)
{
    // A flip swaps the source edges and leaves the quad's own corners where they are.
    const float left = source.flipX ? source.sx2 : source.sx1;
    const float right = source.flipX ? source.sx1 : source.sx2;
    const float top = source.flipY ? source.sy2 : source.sy1;
    const float bottom = source.flipY ? source.sy1 : source.sy2;
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    if (texture.target == platform::TextureTarget::Texture2D) {
        // A 2D texture 256 wide turns texel 64 into 0.25. A size of 0 gives a scale of 0 instead
        // of a division by zero; rectangle textures keep plain texels.
        scaleU = texture.width > 0.0f ? 1.0f / texture.width : 0.0f;
        scaleV = texture.height > 0.0f ? 1.0f / texture.height : 0.0f;
    }
    corners[TopLeft].u = left * scaleU;
    corners[TopLeft].v = top * scaleV;
    corners[BottomLeft].u = left * scaleU;
    corners[BottomLeft].v = bottom * scaleV;
    corners[BottomRight].u = right * scaleU;
    corners[BottomRight].v = bottom * scaleV;
    corners[TopRight].u = right * scaleU;
    corners[TopRight].v = top * scaleV;
}

static void SetRect(QuadCorners& corners, float left, float top, float right, float bottom)
{
    corners[TopLeft].x = left;
    corners[TopLeft].y = top;
    corners[BottomLeft].x = left;
    corners[BottomLeft].y = bottom;
    corners[BottomRight].x = right;
    corners[BottomRight].y = bottom;
    corners[TopRight].x = right;
    corners[TopRight].y = top;
}

void PlaceQuad(const BlitSource& source, int dx, int dy, int screenHeight, QuadCorners& corners)
{
    const int w = static_cast<int>(source.sx2 - source.sx1);
    const int h = static_cast<int>(source.sy2 - source.sy1);
    // On a screen 480 tall, dy 100 puts the top edge at 380, and a source 32 tall puts the bottom
    // at 348.
    const int top = screenHeight - dy;
    SetRect(corners, static_cast<float>(dx), static_cast<float>(top), static_cast<float>(dx + w),
            static_cast<float>(top - h));
}

void PlaceTurnedQuad(const BlitSource& source, int dx, int dy, int screenHeight, float angle, float zoom,
                     QuadCorners& corners)
{
    const float wide = source.sx2 - source.sx1;
    const float tall = source.sy2 - source.sy1;
    // The rectangle is first laid around the origin so that turning and zooming act about its
    // centre. The halves are truncated: a width of 33 runs from -16 to 17, which with the centre
    // at dx + 16.5 lies half a pixel right of PlaceQuad's result.
    const int left = static_cast<int>(-wide / 2.0f);
    const int top = static_cast<int>(tall / 2.0f);
    SetRect(corners, static_cast<float>(left), static_cast<float>(top),
            static_cast<float>(left + static_cast<int>(wide)), static_cast<float>(top - static_cast<int>(tall)));

    const float centreX = static_cast<float>(dx) + wide / 2.0f;
    const float centreY = static_cast<float>(screenHeight - dy) - tall / 2.0f;
    // Single precision, in the order a GL matrix applies it.
    const float radians = static_cast<float>(angle * std::numbers::pi / 180.0);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (platform::Vertex& corner : corners) {
        // Both old coordinates are read before either is overwritten, since each result needs
        // both. Zoom comes first, then the turn, then the move: at 90 degrees and zoom 1, (10, 0)
        // goes to (0, 10) before the centre is added.
        const float x = corner.x * zoom;
        const float y = corner.y * zoom;
        corner.x = (c * x + -s * y) + centreX;
        corner.y = (s * x + c * y) + centreY;
    }
}
