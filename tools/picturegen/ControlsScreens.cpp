// The Controls page: a pale sheet like the options page, the actions as rows of two sunken key
// cells, the gamepad's control beside them, and the Defaults and Back buttons. The key names are
// drawn once into a sheet; the game lays the bound ones into the cells.

#include "ControlsScreens.h"

#include "Palette.h"
#include "ScreenTexts.h"
#include "Shading.h"
#include "Text.h"
#include "input/KKey.h"
#include "shell/ControlsLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace picturegen {

namespace {

namespace pal = palette;
namespace layout = controls_layout;

constexpr const char* ActionKeys[layout::Rows] = {"up", "down", "left", "right", "fire", "shield", "pause", "giveup"};

TextStyle Title(double size)
{
    TextStyle style{Face::sansBold, size, pal::cyan, pal::violet};
    style.outline = pal::ink;
    style.outlineWidth = std::max(1.0, size / 22);
    style.shadow = pal::ink.WithAlpha(0.3);
    style.shadowX = -size / 14;
    style.shadowY = size / 14;
    return style;
}

void Sheet(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::paper.r, pal::paper.g, pal::paper.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::ice.r, pal::ice.g, pal::ice.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // A faint circuit of lines behind the table.
    SetSource(cr, pal::cyan.WithAlpha(0.1));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 400, 660, 300 + i * 70, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
}

void Button(cairo_t* cr, const layout::Box& box, const Colour& colour, const std::string& label)
{
    const double w = box.Width();
    const double h = box.Height();
    GlowEllipse(cr, box.x1 + w / 2 - 4, box.y1 + h / 2 + 5, w * 0.6, h * 0.6, pal::ink.WithAlpha(0.12),
                pal::ink.WithAlpha(0));
    cairo_new_path(cr);
    RoundedRectPath(cr, box.x1, box.y1, w, h, 9);
    FillLitLinear(cr, colour, screenLight, box.x1 + w / 2, box.y1 + h / 2, h / 2);
    Outline(cr, pal::ink, 1.6);
    cairo_new_path(cr);
    TextStyle style{Face::sansBold, 20, pal::white, pal::ice};
    style.outline = pal::ink;
    style.outlineWidth = 1;
    while (TextWidth(cr, style, label) > w - 14)
        style.size -= 0.5;
    DrawText(cr, style, label, box.x1 + w / 2, box.y1 + h / 2 + style.size * 0.36, Align::centre);
}

void KeyCell(cairo_t* cr, const layout::Box& cell)
{
    cairo_new_path(cr);
    RoundedRectPath(cr, cell.x1, cell.y1, cell.Width(), cell.Height(), 6);
    SetSource(cr, pal::ink.WithAlpha(0.7));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, cell.x1 + 2, cell.y1 + 2, cell.Width() - 4, cell.Height() - 4, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cell.y1, 0, cell.y2);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::steelLight.r, pal::steelLight.g, pal::steelLight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, pal::white.r, pal::white.g, pal::white.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Table(cairo_t* cr, const ScreenTexts& texts)
{
    TextStyle heading{Face::sansBold, 15, pal::steel, pal::slate};
    const int headY = layout::RowTop - 10;
    for (int slot = 0; slot < 2; ++slot) {
        const layout::Box column = layout::KeyColumns[slot];
        DrawText(cr, heading, texts.Get(slot == 0 ? "controls.key" : "controls.other_key"),
                 (column.x1 + column.x2) / 2.0, headY, Align::centre);
    }
    DrawText(cr, heading, texts.Get("controls.gamepad"), layout::PadColumnX, headY);
    TextStyle label{Face::sansBold, 19, pal::slate, pal::ink};
    TextStyle pad{Face::sans, 14, pal::steel, pal::slate};
    for (int row = 0; row < layout::Rows; ++row) {
        const layout::Box band = layout::RowBox(row);
        if (row % 2 == 0) {
            cairo_new_path(cr);
            RoundedRectPath(cr, band.x1, band.y1, band.Width(), band.Height(), 8);
            SetSource(cr, pal::cyan.WithAlpha(0.08));
            cairo_fill(cr);
        }
        const double baseline = band.y1 + band.Height() / 2.0 + 7;
        DrawText(cr, label, texts.Get(std::string("controls.") + ActionKeys[row]), layout::LabelRight, baseline,
                 Align::right);
        for (int slot = 0; slot < 2; ++slot)
            KeyCell(cr, layout::KeyCell(row, slot));
        DrawText(cr, pad, texts.Get(std::string("controls.pad_") + ActionKeys[row]), layout::PadColumnX, baseline - 1);
    }
}

void MakeControlsPage(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(800, 600);
    cairo_t* cr = picture.Cr();
    Sheet(cr);
    DrawText(cr, Title(48), texts.Get("controls.title"), 400, 84, Align::centre);
    Table(cr, texts);
    const int below = layout::RowTop + layout::Rows * layout::RowHeight;
    TextStyle hint{Face::sans, 14, pal::steel, pal::steel};
    DrawText(cr, hint, texts.Get("controls.hint"), 400, below + 28, Align::centre);
    DrawText(cr, hint, texts.Get("controls.note"), 400, below + 50, Align::centre);
    Button(cr, layout::DefaultsButton, pal::teal, texts.Get("controls.defaults"));
    Button(cr, layout::BackButton, pal::violet, texts.Get("controls.back"));
    out.Bmp("data\\gfx\\controls.bmp", picture, "screens");
}

void MakeControlsButton(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    const layout::Box at = layout::OptionsButton;
    Picture picture(at.Width(), at.Height());
    Button(picture.Cr(), {0, 0, at.Width(), at.Height()}, pal::teal, texts.Get("controls.button"));
    out.Tga("data\\gfx\\controlsbutton.tga", picture, "screens");
}

void MakeKeyNames(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    const layout::Box last = layout::NameCell(layout::NameCount - 1);
    Picture picture(last.x2, layout::NameRows * layout::NameHeight);
    cairo_t* cr = picture.Cr();
    TextStyle name{Face::sansBold, 16, pal::deep, pal::ink};
    TextStyle press{Face::sansBoldOblique, 15, pal::crimson, pal::violet};
    for (int index = 0; index < layout::NameCount; ++index) {
        const layout::Box cell = layout::NameCell(index);
        const bool prompt = index == layout::PressAKeyName;
        TextStyle style = prompt ? press : name;
        const std::string text = prompt ? texts.Get("controls.press") : KKeyName(static_cast<KKey>(index));
        while (TextWidth(cr, style, text) > cell.Width() - 8)
            style.size -= 0.5;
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
