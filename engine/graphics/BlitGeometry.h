#pragma once

#include "platform/Renderer.h"

// The source rectangle of a blit in picture pixels, (sx1, sy1) its top-left corner.
struct BlitSource {
    float sx1 = 0.0f;
    float sy1 = 0.0f;
    float sx2 = 0.0f;
    float sy2 = 0.0f;
    bool flipX = false;
    bool flipY = false;
};

// How texture coordinates are counted: texels of a rectangle texture, or 0..1 of a 2D one.
struct TextureFrame {
    platform::TextureTarget target = platform::TextureTarget::Texture2D;
    float width = 0.0f;
    float height = 0.0f;
};

using QuadCorners = platform::Vertex[4];

// Gives each corner of the quad its source corner: flipX mirrors left-right, flipY top-bottom.
void MapSourceCorners(const BlitSource& source, const TextureFrame& texture, QuadCorners& corners);

// Places the quad with its top-left corner at screen pixel (dx, dy) on a screen screenHeight
// tall, in GL space (y up), whole pixels: the drawn size is the source size truncated.
void PlaceQuad(const BlitSource& source, int dx, int dy, int screenHeight, QuadCorners& corners);

// As PlaceQuad, then turned by angle degrees (counter-clockwise on screen) and zoomed about the
// centre of that destination rectangle.
void PlaceTurnedQuad(const BlitSource& source, int dx, int dy, int screenHeight, float angle, float zoom,
                     QuadCorners& corners);
