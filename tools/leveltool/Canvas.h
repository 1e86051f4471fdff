#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "graphics/PictureDecoder.h"
#include "session/LevelModel.h"

// A cairo drawing surface for the review pictures and the few shapes they are made of.
namespace leveltool {

struct Colour {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;

    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// Clearly different colours for consecutive waves.
Colour WaveColour(int index);

class Canvas {
public:
    Canvas(int width, int height, Colour background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr; }
    void SetColour(Colour colour) const;
    void FillRect(double x, double y, double w, double h, Colour colour) const;
    void StrokeRect(double x, double y, double w, double h, Colour colour, double width) const;
    void Line(double x0, double y0, double x1, double y1, Colour colour, double width) const;
    // Text with its baseline starting at (x, y).
    void Text(double x, double y, std::string_view text, double size, Colour colour, bool bold = false) const;
    double TextWidth(std::string_view text, double size, bool bold = false) const;

    // A sampled path as a line through its points, mapped by scale and offset, with arrowheads
    // along it every arrowSpacing points showing the way it is flown.
    void PathLine(std::span<const PathPoint> points, double scale, double dx, double dy, Colour colour,
                  double width, std::size_t arrowSpacing) const;
    void Arrowhead(double x, double y, double towardX, double towardY, Colour colour, double size) const;

    // A decoded picture with its top-left corner at (x, y).
    void Picture(const DecodedPicture& picture, double x, double y, double alpha);

    // Throws a ContentError when the file cannot be written.
    void SavePng(const std::filesystem::path& png) const;

private:
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::map<const DecodedPicture*, cairo_surface_t*> pictures;
};

}  // namespace leveltool
