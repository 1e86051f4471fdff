#pragma once

#include <cstdint>

#include "platform/Renderer.h"

namespace platform::gl {

// Work a software rasteriser can leave out because no pixel changes by it.

// A rectangle of texels, columns [left, right) and rows [top, bottom), row 0 on top.
struct TexelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

// The smallest box that holds every texel with some alpha; empty when there is none.
TexelBox VisibleTexels(const uint8_t* rgba, int width, int height);
bool EveryTexelOpaque(const uint8_t* rgba, int width, int height);

// A blended quad adds nothing where its texels have no alpha: a quad on texel centres (see
// LandsOnTexelCentres) is cut down to the pixels whose texels lie in the box, each still
// sampling the texel it sampled. False when no pixel is left. textureWidth and textureHeight
// as for LandsOnTexelCentres.
bool CutToTexels(Quad& quad, const TexelBox& box, float textureWidth, float textureHeight);

// Whether the quad, upright, covers every pixel of the width x height frame under the view.
bool CoversFrame(const Quad& quad, const ViewTransform& view);

}  // namespace platform::gl
