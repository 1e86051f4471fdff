#pragma once

#include "platform/Renderer.h"

// An upright quad from (x, y) of w x h pixels showing texels (tx, ty) to (tx + tw, ty + th) of
// a 64 x 64 texture (GL units: y up, the top edge at y + h).
inline platform::Quad Upright(float x, float y, float w, float h, float tx, float ty, float tw, float th)
{
    const float u0 = tx / 64.0f, v0 = ty / 64.0f, u1 = (tx + tw) / 64.0f, v1 = (ty + th) / 64.0f;
    platform::Quad quad;
    quad.corners[platform::TopLeft] = {x, y + h, u0, v0};
    quad.corners[platform::BottomLeft] = {x, y, u0, v1};
    quad.corners[platform::BottomRight] = {x + w, y, u1, v1};
    quad.corners[platform::TopRight] = {x + w, y + h, u1, v0};
    return quad;
}
