#pragma once

#include "Contrast.h"
#include "DecodedPicture.h"

#include "graphics/FontTables.h"
#include "shell/ControlsLayout.h"

#include <string>
#include <vector>

// A screen composed as the game composes it, and the measure of a text on it: the average of its
// letters against the lighter tenth of what lies behind them.

using Box = controls_layout::Box;

// A frame being composed, as the game's back buffer (800 x 600 unless said).
struct Frame {
    explicit Frame(int w = 800, int h = 600, const Rgb& ground = {0, 0, 0})
        : width(w), pixels(size_t(w) * h, ground) {}
    Rgb& operator()(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Rgb& operator()(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int width;
    std::vector<Rgb> pixels;
};

// The picture laid whole and opaque at (0, 0), in a frame of its size.
Frame PageFrame(const DecodedPicture& page);
// Lays a part of a picture at (x, y), as BlitAlpha does.
void Lay(Frame& frame, const DecodedPicture& picture, const Box& part, int x, int y);
// A solid rectangle of the game (DrawRect), its corners (x1, y1) and (x2, y2) excluded.
void FillRect(Frame& frame, const Box& box, const Rgb& colour);

// Lays text in a font of the game at (x, y) as KFont::DrawString does, the font's picture times
// tint at this opacity; returns the box it covers.
Box LayText(Frame& frame, const DecodedPicture& font, const KFontChar* table, const std::string& text, int x, int y,
            int spacing, const Rgb& tint, double alpha);

double Percentile(std::vector<double> values, double fraction);

// The ground around a box: the ring of pixels just outside it.
std::vector<double> Ring(const Frame& frame, const Box& box);
// The ground under a box, before anything is laid over it.
std::vector<double> Under(const Frame& frame, const Box& box);

// Light text in a box: its letters (the pixels at least 60 % as bright as the brightest of the
// box) against the lighter tenth of the ground, the ground being the given pixels. Fails the
// test when the box holds no letters or they are not lighter than the ground.
double LightTextContrast(const Frame& frame, const Box& box, const std::vector<double>& ground, const std::string& what);
