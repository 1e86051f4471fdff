#pragma once

#include "platform/Renderer.h"

namespace platform::gl {

// True when every pixel the quad covers has its centre on the centre of one texel: the quad is
// upright on whole pixels, one texel to a pixel (flips allowed), its texture coordinates start
// on texel edges, and the view shifts by whole pixels at most. Linear filtering then weighs
// nothing but that texel, so nearest filtering gives the same pixels.
// textureWidth and textureHeight are 1 for rectangle textures (coordinates in texels).
bool LandsOnTexelCentres(const Quad& quad, const ViewTransform& view, float textureWidth, float textureHeight);

}  // namespace platform::gl
