#pragma once

#include "platform/Renderer.h"

namespace platform::gl {

// How many pixels of the view's width x height frame the quad covers, under the view: its area
// within the frame (for counting what a frame draws).
double ScreenArea(const Quad& quad, const ViewTransform& view);

}  // namespace platform::gl
