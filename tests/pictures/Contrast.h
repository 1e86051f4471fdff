#pragma once

#include "DecodedPicture.h"

#include <array>

// Contrast as the WCAG measure it: the ratio of relative luminances, (lighter + 0.05) /
// (darker + 0.05); 4.5 : 1 is what small text needs.

using Rgb = std::array<double, 3>;  // 0..255, as the frame holds them

double Luminance(const Rgb& c);
double Contrast(double a, double b);

Rgb At(const DecodedPicture& p, int x, int y);

// The blend of the game's textured quads: the texel times the drawing colour, laid over what is
// there by its alpha (times the colour's alpha).
Rgb Over(const Rgb& under, const uint8_t* texel, const Rgb& tint, double alpha);
