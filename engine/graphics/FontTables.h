#pragma once

#include <cstdint>

// One glyph of a bitmap font: where it lies in the font picture and how far the pen moves after
// it. A table ends with a record whose character is 0. The game and the data generator both use
// these tables, so a font picture and the code that cuts it cannot disagree.
struct KFontChar {
    signed char character;
    int16_t x1;
    int16_t y1;
    int16_t x2;  // inclusive
    int16_t y2;  // inclusive
    int16_t advance;
    int16_t height;
};

// The main font, "data\gfx\trebuchet.tga".
extern const KFontChar TrebuchetCharTable[];
// The route-selection digits, "data\gfx\rotw.tga".
extern const KFontChar RouteDigitsCharTable[];
// The praise font of the in-game texts, "data\gfx\fonte2.tga": space, A-Z, a-z, 0-9, "/", "@",
// ".", "?" and "!".
extern const KFontChar Fonte2CharTable[];
