#pragma once

// Before every game: the three routes side by side with the best score of each for the current
// difficulty. The mouse's third of the screen, Left and Right (or the gamepad) choose
// currentRoute; a confirm starts the game, Escape goes back. True when the player went back.
bool RunRouteSelection();
