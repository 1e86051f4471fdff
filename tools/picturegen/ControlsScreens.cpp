// The Controls page on the dark page of the options: the actions as rows of two recessed key
// wells, the gamepad's control beside them, and the Defaults and Back buttons. The key names are
// drawn once into a sheet, light letters on nothing; the game lays the bound ones into the wells.

#include "ControlsScreens.h"

#include "MenuPageArt.h"
#include "Palette.h"
#include "ScreenTexts.h"
#include "Shading.h"
#include "Text.h"
#include "input/KKey.h"
#include "shell/ControlsLayout.h"

#include <cmath>
#include <string>

namespace picturegen {

namespace {

namespace pal = palette;
namespace layout = controls_layout;

// Paints three pictures for choosing keys: the page itself, the button that leads to it and a
// sheet with one cell per key name. Positions come from the shared layout and wording from
// ScreenTexts, so neither is fixed here. The page is built from the background up: title, table,
// hints, then the two buttons. Each maker loads its own texts and shares no state with the others,
// so they can run in any order. The names below follow the table's rows and form the ends of text
// keys, as in "controls.up" and "controls.pad_up"; each row needs one.
constexpr const char* ActionKeys[layout::Rows] = {"up", "down", "left", "right", "fire", "shield", "pause", "giveup"};

void FillVertical(cairo_t* cr, double top, double bottom, const Colour& upper, const Colour& lower)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, upper.r, upper.g, upper.b, upper.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lower.r, lower.g, lower.b, lower.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here. The fill
    // has also used up the caller's path.
    cairo_pattern_destroy(p);
}

// A button with its label centred between labelLeft (right of any icon) and its right edge.
void Button(cairo_t* cr, const layout::Box& box, const Colour& face, const std::string& label, double labelLeft)
{
    ButtonFace(cr, box.x1, box.y1, box.Width(), box.Height(), face);
    // Keeps 8 pixels free at the right edge. The label is centred in what remains, not on the
    // whole button, so an icon pushes it over.
    const double room = box.x2 - labelLeft - 8;
    ButtonLabel(cr, label, labelLeft + room / 2, (box.y1 + box.y2) / 2.0, 20, room);
}

// Defaults turns the keys back: an arrow turning left round a circle.
void ResetArrow(cairo_t* cr, const layout::Box& box)
{
    const double cx = box.x1 + 25;
    const double cy = (box.y1 + box.y2) / 2.0;
    const double r = 10;
    const double start = -0.42 * M_PI;  // the arrow's head, near the top
    cairo_new_path(cr);
    // Angles grow clockwise on the screen, so this runs from about 76 degrees above the right,
    // round the bottom, to just above the left. That is 270 degrees, with the gap at the upper
    // left.
    cairo_arc(cr, cx, cy, r, start, 1.08 * M_PI);
    SetSource(cr, pal::white);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double outX = std::cos(start);
    const double outY = std::sin(start);
    // The clockwise tangent is (-outY, outX); its negative points back from the arc's start into
    // the gap, where the head belongs.
    const double aheadX = outY;  // along the circle, turning left
    const double aheadY = -outX;
    const double x = cx + r * outX;
    const double y = cy + r * outY;
    cairo_new_path(cr);
    // The tip is 7 pixels ahead of the arc's end and the base 2 behind it, 12 wide, so the head
    // hides the line's round cap.
    cairo_move_to(cr, x + aheadX * 7, y + aheadY * 7);
    cairo_line_to(cr, x + outX * 6 - aheadX * 2, y + outY * 6 - aheadY * 2);
    cairo_line_to(cr, x - outX * 6 - aheadX * 2, y - outY * 6 - aheadY * 2);
    cairo_close_path(cr);
    SetSource(cr, pal::white);
    cairo_fill(cr);
}

// A recessed well for a key name, as the options' slider channels: a rim from the dark top to a
// steel lower lip, a deep floor and a faint cyan glint along its bottom.
void KeyWell(cairo_t* cr, const layout::Box& cell)
{
    const double x = cell.x1;
    const double y = cell.y1;
    const double w = cell.Width();
    const double h = cell.Height();
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, 8);
    FillVertical(cr, y, y + h, pal::ink, pal::steel);
    cairo_new_path(cr);
    // The inset of 2 leaves the rim showing, and the corner radius drops from 8 to 6 with it so
    // that the rim stays equally wide round the corners.
    RoundedRectPath(cr, x + 2, y + 2, w - 4, h - 4, 6);
    FillVertical(cr, y + 2, y + h - 2, pal::ink.Scaled(0.6), pal::night);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + 10, y + h - 4, w - 20, 1);
    SetSource(cr, pal::cyan.WithAlpha(0.3));
    cairo_fill(cr);
}

void ColumnHeadings(cairo_t* cr, const ScreenTexts& texts)
{
    TextStyle heading{Face::sansBold, 15, pal::cyan, pal::cyan};
    heading.letterSpacing = 1;
    const int y = layout::RowTop - 10;
    for (int slot = 0; slot < 2; ++slot) {
        const layout::Box column = layout::KeyColumns[slot];
        DrawText(cr, heading, texts.Get(slot == 0 ? "controls.key" : "controls.other_key"),
                 (column.x1 + column.x2) / 2.0, y, Align::centre);
    }
    DrawText(cr, heading, texts.Get("controls.gamepad"), layout::PadColumnX, y);
}

void Table(cairo_t* cr, const ScreenTexts& texts)
{
    ColumnHeadings(cr, texts);
    const TextStyle label = PageLabel(19);
    const TextStyle pad{Face::sans, 14, pal::steelLight, pal::steelLight};
    for (int row = 0; row < layout::Rows; ++row) {
        const layout::Box band = layout::RowBox(row);
        if (row % 2 == 0) {
            cairo_new_path(cr);
            RoundedRectPath(cr, band.x1, band.y1, band.Width(), band.Height(), 8);
            SetSource(cr, pal::violetLight.WithAlpha(0.06));
            cairo_fill(cr);
        }
        // Text is placed by its baseline, so 7 pixels below the band's middle brings letters of
        // size 19 to look centred.
        const double baseline = band.y1 + band.Height() / 2.0 + 7;
        DrawText(cr, label, texts.Get(std::string("controls.") + ActionKeys[row]), layout::LabelRight, baseline,
                 Align::right);
        for (int slot = 0; slot < 2; ++slot)
            KeyWell(cr, layout::KeyCell(row, slot));
        DrawText(cr, pad, texts.Get(std::string("controls.pad_") + ActionKeys[row]), layout::PadColumnX, baseline - 1);
    }
}

void MakeControlsPage(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(800, 600);
    cairo_t* cr = picture.Cr();
    PageBackground(cr, 800, 600);
    DrawText(cr, Heading(52, pal::cyanLight, pal::violetLight), texts.Get("controls.title"), 400, 96, Align::centre);
    Table(cr, texts);
    const int below = layout::RowTop + layout::Rows * layout::RowHeight;
    const TextStyle hint{Face::sans, 14, pal::steelLight, pal::steelLight};
    DrawText(cr, hint, texts.Get("controls.hint"), 400, below + 28, Align::centre);
    DrawText(cr, hint, texts.Get("controls.note"), 400, below + 50, Align::centre);
    // The arrow's circle reaches about 37 pixels in from the left edge (25 + 10 + half the line),
    // so a label starting at 44 stays clear of it.
    Button(cr, layout::DefaultsButton, tealFace, texts.Get("controls.defaults"), layout::DefaultsButton.x1 + 44);
    ResetArrow(cr, layout::DefaultsButton);
    const layout::Box back = layout::BackButton;
    BackButton(cr, back.x1, back.y1, back.x2, back.y2, texts.Get("controls.back"));
    out.Bmp("data\\gfx\\controls.bmp", picture, "screens");
}

void MakeControlsButton(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    const layout::Box at = layout::OptionsButton;
    Picture picture(at.Width(), at.Height());
    // Only the size of the layout's box matters here; the picture holds nothing else, so the
    // button starts at 0, 0. With 8 pixels kept on both sides the label is centred.
    Button(picture.Cr(), {0, 0, at.Width(), at.Height()}, tealFace, texts.Get("controls.button"), 8);
    out.Tga("data\\gfx\\controlsbutton.tga", picture, "screens");
}

void MakeKeyNames(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    // The last cell's right edge sets the sheet's width, so no other cell may reach further right.
    const layout::Box last = layout::NameCell(layout::NameCount - 1);
    Picture picture(last.x2, layout::NameRows * layout::NameHeight);
    cairo_t* cr = picture.Cr();
    const TextStyle name{Face::sansBold, 16, pal::white, pal::cyanLight};
    const TextStyle press{Face::sansBoldOblique, 15, pal::lavaHot, pal::gold};
    for (int index = 0; index < layout::NameCount; ++index) {
        const layout::Box cell = layout::NameCell(index);
        // A cell's number is the KKey value itself, except that this one number is given up to the
        // prompt for a new key.
        const bool prompt = index == layout::PressAKeyName;
        TextStyle style = prompt ? press : name;
        const std::string text = prompt ? texts.Get("controls.press") : KKeyName(static_cast<KKey>(index));
        // Long names shrink by half a point at a time until 4 pixels are free on either side. The
        // style is a copy, so the next name starts at full size again.
        while (TextWidth(cr, style, text) > cell.Width() - 8)
            style.size -= 0.5;
        // The drop to the baseline follows the final size, 5.76 pixels at 16 but 4.32 at 12, which
        // keeps shrunken names centred in height.
        DrawText(cr, style, text, cell.x1 + cell.Width() / 2.0, cell.y1 + cell.Height() / 2.0 + style.size * 0.36,
                 Align::centre);
    }
    out.Tga("data\\gfx\\keynames.tga", picture, "screens");
}

}  // namespace

NamedMakers ControlsScreenMakers()
{
    return {{"controls page", MakeControlsPage},
            {"controls button", MakeControlsButton},
            {"key names", MakeKeyNames}};
}

}  // namespace picturegen
