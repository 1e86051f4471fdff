#pragma once

#include "Picture.h"
#include "Text.h"

#include <cairo.h>

#include <cstdint>
#include <string>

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

// The faces of the page's buttons: the page's colours in deeper shades, so that white letters
// read on them.
extern const Colour tealFace;
extern const Colour violetFace;
extern const Colour leafFace;
extern const Colour amberFace;
extern const Colour crimsonFace;

// Fills the current path with the gentle light of a button face over the box from (x, y), w by h:
// a little lighter towards the light, a little deeper away from it. The path is kept.
void FillFace(cairo_t* cr, const Colour& face, double x, double y, double w, double h);
// A raised panel lit gently across its whole face, so that its letters read everywhere on it,
// with its soft shadow, a light rim inside its edge and a glint in the corner the light comes
// from; the path is cleared.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& face);
// A button's label in white, centred on x with its middle at y, shrunk from size until it is no
// wider than room.
void ButtonLabel(cairo_t* cr, const std::string& label, double x, double y, double size, double room);
// The pages' Back button filling the box from (x1, y1) to (x2, y2): a violet face, an arrow
// pointing left and the label right of it.
void BackButton(cairo_t* cr, double x1, double y1, double x2, double y2, const std::string& label);

}  // namespace picturegen
