#pragma once

#include <string>

#include "ReviewCamera.h"

namespace review {

// Plays the runs of the review in the real window, one after the other: the menus, a level of
// each scene with its busiest explosion, the pause and the game over, the final boss and the
// congratulations. False, with the reason, when a run cannot start.
bool RunTours(const std::string& dataFolder, ReviewCamera& camera, std::string& error);

}  // namespace review
