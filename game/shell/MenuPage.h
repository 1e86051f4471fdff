#pragma once

#include <cstdint>

// What the main menu shares with the picture generator, which draws its pictures: the colour of
// the page (every picture drawn on it has exactly this ground, so none shows an edge) and where
// each item's label sits in the item sheet and on the page.
namespace menupage {

struct Rgb8 {
    uint8_t r, g, b;
};

// The deep violet night of the route map and the game-over card.
inline constexpr Rgb8 pageColour{0x1a, 0x10, 0x26};

struct MenuItem {
    float sx1, sy1, sx2, sy2;  // in the item sheet "data\gfx\plopq.bmp"
    int16_t x, y;
    float dimmedAlpha;  // when not chosen: light enough to read against the page
};

// Play, Options, Quit.
inline constexpr MenuItem items[3] = {
    {0, 0, 112, 37, 344, 430, 0.62f},
    {0, 38, 112, 65, 344, 468, 0.62f},
    {0, 66, 112, 96, 344, 496, 0.62f},
};

}  // namespace menupage
