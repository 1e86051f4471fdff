#pragma once

#include "Picture.h"
#include "Text.h"

#include <cairo.h>

#include <cstdint>

// The dark page the menus share, the deep violet night of the route map: its ground, its
// headings and labels, and its raised panels. The main menu clears to exactly the page colour
// (shell/MenuPage.h), so every picture drawn on it has that ground and shows no edge.
namespace picturegen {

extern const Colour menuPage;

// The page colour over the whole picture.
void PaintPage(cairo_t* cr);
// A few stars scattered over an ellipse, fading out towards its rim so the picture's edge never
// shows on the page.
void StarField(cairo_t* cr, double cx, double cy, double rx, double ry, int count, uint32_t seed);
// From the page's violet at the top to a deep sea blue, with stars and faint orbit lines.
void PageBackground(cairo_t* cr, int width, int height);

// Outlined, shadowed lettering in a gradient from top to bottom.
TextStyle Heading(double size, const Colour& top, const Colour& bottom);
// The light label of a row on the page.
TextStyle PageLabel(double size);

// A raised, lit panel with its soft shadow; the path is cleared.
void Panel(cairo_t* cr, double x, double y, double w, double h, const Colour& colour);

}  // namespace picturegen
