#pragma once

#include <cstdint>

// Where the game-over card "data\gfx\gameover.bmp" shows the countdown, shared by the game, which
// writes the digit there in the main font, and the picture generator, which lays a deep plate
// under it for the font's light letters.
namespace gameover_card {

constexpr int16_t CountdownX = 786;
constexpr int16_t CountdownY = 586;

}  // namespace gameover_card
