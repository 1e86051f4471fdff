#pragma once

#include <functional>

namespace platform::gl {

// Whether the current context's back buffer keeps what was drawn into it across a swap, so that
// a grab after the frame end still finds the frame: two colours too dark to see, each drawn,
// swapped by the window's own call and read back. Leaves the back buffer cleared to black.
bool SwapKeepsPixels(const std::function<void()>& swap);

}  // namespace platform::gl
