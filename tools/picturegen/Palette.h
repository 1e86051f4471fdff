/*
 * Colours are written as six-digit RGB numbers and turned into Colour constants by Hex while
 * compiling, so using one costs no set-up and does not depend on the order in which other globals
 * are initialised. They are all opaque; a drawing that needs a translucent shade derives it at the
 * point of use, as the menu screens do with WithAlpha.
 */
#pragma once

#include "Picture.h"

// The game's one palette. Every picture takes its colours from here, so the menus, the sprites
// and the backgrounds belong together.
namespace picturegen::palette {

// Each byte is divided by 255, so 0xff6a1a gives red 1.0, green 106 / 255 = 0.416 and blue 26 /
// 255 = 0.102. Bits above the lower 24 are masked away, so an alpha byte put in front would have
// no effect.
constexpr Colour Hex(unsigned rgb)
{
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1.0};
}

inline constexpr Colour ink = Hex(0x1a1026);        // outlines, darkest shade
inline constexpr Colour night = Hex(0x0e1a2b);
inline constexpr Colour deep = Hex(0x16324a);
inline constexpr Colour steel = Hex(0x5a7a94);
inline constexpr Colour steelLight = Hex(0xa9c4d6);
inline constexpr Colour white = Hex(0xf4f7fb);
inline constexpr Colour paper = Hex(0xfbfcfd);      // the menu pages
inline constexpr Colour slate = Hex(0x2c3e58);      // text on paper
inline constexpr Colour cyan = Hex(0x3fd7ff);
inline constexpr Colour cyanLight = Hex(0xb8f4ff);
inline constexpr Colour teal = Hex(0x1fa59a);
inline constexpr Colour leafDark = Hex(0x14301c);
inline constexpr Colour leaf = Hex(0x2f6b35);
inline constexpr Colour leafLight = Hex(0x6fa84a);
inline constexpr Colour moss = Hex(0x8fbf5a);
inline constexpr Colour sand = Hex(0xc9b27c);
inline constexpr Colour sandDark = Hex(0x7d6a48);
// From here the three sea shades rise in brightness, in every channel.
inline constexpr Colour seaDeep = Hex(0x0d2f45);
inline constexpr Colour sea = Hex(0x1b5e7a);
inline constexpr Colour seaLight = Hex(0x57b3c9);
inline constexpr Colour basalt = Hex(0x2a2224);
inline constexpr Colour basaltLight = Hex(0x5b4a46);
inline constexpr Colour ember = Hex(0xc2280f);
inline constexpr Colour lava = Hex(0xff6a1a);
inline constexpr Colour lavaHot = Hex(0xffd23f);
inline constexpr Colour orange = Hex(0xff9a2e);
inline constexpr Colour gold = Hex(0xffc93c);
inline constexpr Colour goldDark = Hex(0xa8700f);
inline constexpr Colour violet = Hex(0x7a3cc8);
inline constexpr Colour violetLight = Hex(0xc79bff);
inline constexpr Colour magenta = Hex(0xd23cff);
inline constexpr Colour pink = Hex(0xff7ab8);
inline constexpr Colour acid = Hex(0x9be22d);
inline constexpr Colour acidDark = Hex(0x3f6e12);
inline constexpr Colour crimson = Hex(0xd8283e);
inline constexpr Colour crimsonDark = Hex(0x6e1020);
inline constexpr Colour bone = Hex(0xe8dcc0);
inline constexpr Colour ice = Hex(0xdff6ff);

}  // namespace picturegen::palette
