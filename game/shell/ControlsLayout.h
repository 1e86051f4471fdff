#pragma once

// Where the Controls page and its button on the options page lie, and the light the game lays
// over the page, shared by the game and the picture generator so that the pictures and the zones
// cannot disagree. Screen pixels of the 800 x 600 page; a box holds x1 <= x < x2, y1 <= y < y2.
namespace controls_layout {

struct Box {
    int x1, y1, x2, y2;
    constexpr bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    constexpr int Width() const { return x2 - x1; }
    constexpr int Height() const { return y2 - y1; }
};

// The button on the options page ("data\gfx\controlsbutton.tga", drawn at its top-left corner)
// and the corner that answers to it, as the lower-right corner answers to Back.
constexpr Box OptionsButton{12, 520, 116, 584};
constexpr Box OptionsButtonZone{0, 500, 126, 600};

// The page "data\gfx\controls.bmp": one row per action, two key cells and the pad's control.
constexpr int Rows = 8;
constexpr int RowTop = 138;
constexpr int RowHeight = 38;
constexpr int LabelRight = 300;
constexpr Box KeyColumns[2] = {{320, 0, 480, 0}, {492, 0, 652, 0}};
constexpr int PadColumnX = 664;

constexpr Box KeyCell(int row, int slot)
{
    const int top = RowTop + row * RowHeight + 4;
    return {KeyColumns[slot].x1, top, KeyColumns[slot].x2, top + RowHeight - 8};
}
constexpr Box RowBox(int row)
{
    const int top = RowTop + row * RowHeight;
    return {40, top, 760, top + RowHeight};
}

// Light added over the page (the colour times its alpha adds to what is there): across the lit
// row, and in rings fading outwards round the frame of the key cell that waits for a new key. The
// frame lies FrameMargin outside the lit cell, the halo HaloWidth beyond it.
struct Glow {
    float r, g, b, a;
};
constexpr Glow LitRowGlow{0.35f, 0.8f, 1.0f, 0.09f};
constexpr Glow WaitingHalo{1.0f, 0.6f, 0.05f, 0.4f};
constexpr int FrameMargin = 4;
constexpr int HaloWidth = 5;

constexpr Box DefaultsButton{12, 520, 156, 584};
constexpr Box DefaultsZone{0, 500, 166, 600};
constexpr Box BackButton{684, 520, 788, 584};
constexpr Box BackZone{674, 500, 800, 600};

// The key names, "data\gfx\keynames.tga": one label per engine key code in code order, then
// "press a key", in columns of equal cells read downwards.
constexpr int NameWidth = 156;
constexpr int NameHeight = 26;
constexpr int NameRows = 48;
constexpr int NameCount = 94;
constexpr int PressAKeyName = 93;

constexpr Box NameCell(int index)
{
    const int x = (index / NameRows) * NameWidth;
    const int y = (index % NameRows) * NameHeight;
    return {x, y, x + NameWidth, y + NameHeight};
}

}  // namespace controls_layout
