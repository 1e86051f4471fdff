#include "MenuPilot.h"

namespace sim {

namespace {

// The route selection takes the route from the third of the screen the mouse moves in.
constexpr int32_t kRouteMouseX[3] = {120, 400, 680};
// Clear of the main menu's items, so hovering changes nothing there.
constexpr int32_t kMouseY = 300;
// Return is tapped: pressed for one frame in so many, once the screens have faded in.
constexpr int64_t kTapPeriod = 10;
constexpr int64_t kFirstTap = 40;

}  // namespace

FrameInput MenuPilot::InputFor(int64_t framesInMenu) const
{
    FrameInput input;
    input.mouseX = kRouteMouseX[route >= 1 && route <= 3 ? route - 1 : 0];
    input.mouseY = kMouseY;
    const bool tap = framesInMenu >= kFirstTap && framesInMenu % kTapPeriod == 0;
    input.keys = tap ? keyReturn : 0;
    return input;
}

}  // namespace sim
