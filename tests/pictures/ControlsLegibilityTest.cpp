// The Controls page read as the game shows it: every text of the page against the ground around
// it, the lit row with the game's glow laid over it, every key name the game lays into a key
// well, "press a key" in the well that waits, and the page's button on the options page.

#include "TextOnPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace layout = controls_layout;

// A translucent rectangle of the game adds its colour times its alpha.
void AddGlow(Frame& frame, const Box& box, const layout::Glow& glow)
{
    const double add[3] = {glow.r * glow.a * 255, glow.g * glow.a * 255, glow.b * glow.a * 255};
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x)
            for (int i = 0; i < 3; ++i) frame(x, y)[i] = std::min(255.0, frame(x, y)[i] + add[i]);
}

struct PageText {
    std::string what;
    Box box;       // the text and a little room; nothing else drawn inside
    int row = -1;  // the row of the table it sits in, which the game may light
};

std::vector<PageText> PageTexts()
{
    const int below = layout::RowTop + layout::Rows * layout::RowHeight;
    const Box key = layout::KeyColumns[0];
    const Box otherKey = layout::KeyColumns[1];
    std::vector<PageText> texts = {
        {"the title", {230, 40, 570, 110}},
        {"the heading Key", {key.x1, layout::RowTop - 26, key.x2, layout::RowTop - 4}},
        {"the heading Other key", {otherKey.x1, layout::RowTop - 26, otherKey.x2, layout::RowTop - 4}},
        {"the heading Gamepad", {layout::PadColumnX - 4, layout::RowTop - 26, 792, layout::RowTop - 4}},
        {"the first hint", {60, below + 13, 740, below + 33}},
        {"the second hint", {60, below + 35, 740, below + 55}},
        // Right of their icons.
        {"Defaults", {layout::DefaultsButton.x1 + 42, 538, layout::DefaultsButton.x2 - 4, 568}},
        {"Back", {layout::BackButton.x1 + 34, 538, layout::BackButton.x2 - 4, 568}},
    };
    for (int row = 0; row < layout::Rows; ++row) {
        const Box band = layout::RowBox(row);
        const std::string at = " of row " + std::to_string(row);
        texts.push_back({"the label" + at, {layout::LabelRight - 270, band.y1 + 5, layout::LabelRight + 4, band.y2 - 3}, row});
        texts.push_back({"the gamepad's control" + at, {layout::PadColumnX - 4, band.y1 + 5, 792, band.y2 - 3}, row});
    }
    return texts;
}

class ControlsLegibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = DecodeGamePath("data\\gfx\\controls.bmp");
        names = DecodeGamePath("data\\gfx\\keynames.tga");
        ASSERT_EQ(page.width, 800);
        ASSERT_EQ(page.height, 600);
        const Box last = layout::NameCell(layout::NameCount - 1);
        ASSERT_GE(names.width, last.x2);
        ASSERT_GE(names.height, layout::NameRows * layout::NameHeight);
    }

    // Where the game lays a name into a key cell: centred.
    static Box NameSpot(const Box& cell)
    {
        const int x = cell.x1 + (cell.Width() - layout::NameWidth) / 2;
        const int y = cell.y1 + (cell.Height() - layout::NameHeight) / 2;
        return {x, y, x + layout::NameWidth, y + layout::NameHeight};
    }

    // The lowest contrast of a name laid into any key cell of the lit row (the halo of the cell
    // that waits lies outside it).
    double NameContrast(int name)
    {
        double lowest = 1e9;
        for (int row = 0; row < layout::Rows; ++row)
            for (int slot = 0; slot < 2; ++slot) {
                Frame frame = PageFrame(page);
                const Box cell = layout::KeyCell(row, slot);
                AddGlow(frame, layout::RowBox(row), layout::LitRowGlow);
                const Box spot = NameSpot(cell);
                const std::vector<double> ground = Under(frame, spot);
                Lay(frame, names, layout::NameCell(name), spot.x1, spot.y1);
                lowest = std::min(lowest, LightTextContrast(frame, spot, ground, "name " + std::to_string(name)));
            }
        return lowest;
    }

    DecodedPicture page;
    DecodedPicture names;
};

TEST_F(ControlsLegibility, EveryTextOfThePageReadsOnItsGroundLitOrNot)
{
    const Frame plain = PageFrame(page);
    double lowest = 1e9;
    std::string worst;
    for (const PageText& text : PageTexts()) {
        for (const bool lit : {false, true}) {
            if (lit && text.row < 0) continue;
            Frame frame = plain;
            if (lit) AddGlow(frame, layout::RowBox(text.row), layout::LitRowGlow);
            const double contrast = LightTextContrast(frame, text.box, Ring(frame, text.box), text.what);
            EXPECT_GE(contrast, 4.5) << text.what << (lit ? ", lit" : "");
            if (contrast < lowest) lowest = contrast, worst = text.what + (lit ? ", lit" : "");
        }
    }
    std::printf("Controls page: lowest text contrast %.1f : 1 (%s)\n", lowest, worst.c_str());
}

TEST_F(ControlsLegibility, EveryKeyNameReadsInItsWellInTheLitRow)
{
    double lowest = 1e9;
    int worst = 0;
    for (int name = 0; name < layout::PressAKeyName; ++name) {
        const double contrast = NameContrast(name);
        EXPECT_GE(contrast, 4.5) << "key name " << name;
        if (contrast < lowest) lowest = contrast, worst = name;
    }
    std::printf("key names: lowest %.1f : 1 (name %d)\n", lowest, worst);
}

TEST_F(ControlsLegibility, PressAKeyReadsInTheWellThatWaits)
{
    const double contrast = NameContrast(layout::PressAKeyName);
    std::printf("press a key in the waiting well: %.1f : 1\n", contrast);
    EXPECT_GE(contrast, 4.5);
}

TEST(ControlsButtonLegibility, TheButtonOnTheOptionsPageReads)
{
    const DecodedPicture options = DecodeGamePath("data\\gfx\\options.bmp");
    const DecodedPicture button = DecodeGamePath("data\\gfx\\controlsbutton.tga");
    ASSERT_EQ(options.width, 800);
    ASSERT_EQ(button.width, layout::OptionsButton.Width());
    ASSERT_EQ(button.height, layout::OptionsButton.Height());
    Frame frame = PageFrame(options);
    Lay(frame, button, {0, 0, button.width, button.height}, layout::OptionsButton.x1, layout::OptionsButton.y1);
    const Box label{layout::OptionsButton.x1 + 4, 538, layout::OptionsButton.x2 - 4, 568};
    const double contrast = LightTextContrast(frame, label, Ring(frame, label), "the Controls button");
    std::printf("the Controls button on the options page: %.1f : 1\n", contrast);
    EXPECT_GE(contrast, 4.5);
}

}  // namespace
