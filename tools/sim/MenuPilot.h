#pragma once

#include <cstdint>

#include "FrameInput.h"

namespace sim {

// The menu input of --from-menu: takes the main menu's Play and then the route, as a player
// would with the mouse and the Return key, so the whole program runs from its first screen.
class MenuPilot {
public:
    explicit MenuPilot(int16_t route) : route(route) {}

    // The input of the next frame, given how many frames the menus have shown so far.
    FrameInput InputFor(int64_t framesInMenu) const;

private:
    int16_t route;
};

}  // namespace sim
