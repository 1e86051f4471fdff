#pragma once

#include <cstdint>

// Where the options page's controls lie and where the game lights their markers, shared by the
// game and the picture generator so that the buttons, slots and sockets of "data\gfx\options.bmp"
// cannot drift from the zones. Screen pixels of the 800 x 600 page.
namespace options_layout {

// Open zones: the bounds themselves are outside.
struct Zone {
    int x1, y1, x2, y2;
    constexpr bool Contains(int x, int y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
};

// Easy, Normal, Hard, and the top-left corner of each one's marker.
constexpr Zone DifficultyZones[3] = {{344, 440, 384, 503}, {434, 440, 480, 503}, {531, 440, 574, 503}};
constexpr int16_t DifficultyMarkerX[3] = {359, 452, 548};
constexpr int16_t DifficultyMarkerY = 496;

constexpr Zone BackZone{674, 500, 800, 600};
constexpr Zone MusicSlider{350, 256, 553, 281};
constexpr Zone EffectsSlider{350, 317, 553, 344};

// The knobs are squares of MarkerSize whose left edge runs from SliderLeft to KnobStop, their
// tops at these rows.
constexpr int SliderLeft = 350;
constexpr int KnobStop = 545;
constexpr int16_t MusicKnobY = 262;
constexpr int16_t EffectsKnobY = 324;

// The markers: a warm light in the page's slots and sockets.
constexpr int MarkerSize = 10;
struct Colour {
    float r, g, b;
};
constexpr Colour MarkerColour{1.0f, 0.86f, 0.4f};

}  // namespace options_layout
