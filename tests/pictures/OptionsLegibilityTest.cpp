// The options page read as the game shows it: every text of the page against the ground around
// it (the Controls button laid where the game lays it), the marker of the chosen difficulty in
// its socket, and Back and Controls alike on either side of the page.

#include "TextOnPage.h"

#include "shell/OptionsLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace layout = options_layout;
using controls_layout::BackButton;
using controls_layout::OptionsButton;

struct PageText {
    std::string what;
    Box box;  // the text and a little room; nothing else drawn inside
};

// The difficulty buttons reach a little beyond their zones; their labels sit in the middle.
Box DifficultyLabel(const layout::Zone& zone)
{
    return {zone.x1 - 3, 454, zone.x2 + 3, 478};
}

std::vector<PageText> PageTexts()
{
    return {
        {"the title", {220, 72, 580, 152}},
        {"the label Music", {180, 252, 332, 284}},
        {"the label Sound effects", {120, 314, 332, 346}},
        {"the hint", {320, 362, 584, 384}},
        {"the heading Difficulty", {370, 400, 548, 431}},
        {"Easy", DifficultyLabel(layout::DifficultyZones[0])},
        {"Normal", DifficultyLabel(layout::DifficultyZones[1])},
        {"Hard", DifficultyLabel(layout::DifficultyZones[2])},
        // Right of its arrow.
        {"Back", {BackButton.x1 + 34, 538, BackButton.x2 - 4, 568}},
        {"Controls", {OptionsButton.x1 + 4, 538, OptionsButton.x2 - 4, 568}},
    };
}

class OptionsLegibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DecodedPicture page = DecodeGamePath("data\\gfx\\options.bmp");
        const DecodedPicture button = DecodeGamePath("data\\gfx\\controlsbutton.tga");
        ASSERT_EQ(page.width, 800);
        ASSERT_EQ(page.height, 600);
        ASSERT_EQ(button.width, OptionsButton.Width());
        ASSERT_EQ(button.height, OptionsButton.Height());
        frame = PageFrame(page);
        Lay(frame, button, {0, 0, button.width, button.height}, OptionsButton.x1, OptionsButton.y1);
    }

    // A button's face: the pixels inside its rim that are neither letters nor icon.
    std::vector<double> Face(const Box& button) const
    {
        const std::vector<double> inside = Under(frame, {button.x1 + 4, button.y1 + 4, button.x2 - 4, button.y2 - 4});
        const double brightest = Percentile(inside, 1);
        std::vector<double> face;
        for (double luminance : inside)
            if (luminance < 0.6 * brightest) face.push_back(luminance);
        return face;
    }

    Frame frame;
};

TEST_F(OptionsLegibility, EveryTextOfThePageReadsOnItsGround)
{
    double lowest = 1e9;
    std::string worst;
    for (const PageText& text : PageTexts()) {
        const double contrast = LightTextContrast(frame, text.box, Ring(frame, text.box), text.what);
        std::printf("options page: %s %.1f : 1\n", text.what.c_str(), contrast);
        EXPECT_GE(contrast, 4.5) << text.what;
        if (contrast < lowest) lowest = contrast, worst = text.what;
    }
    std::printf("options page: lowest text contrast %.1f : 1 (%s)\n", lowest, worst.c_str());
}

// The game lights the chosen difficulty's socket with its marker: it must stand out from the
// socket and the button round it (3 : 1, what a control's state needs).
TEST_F(OptionsLegibility, TheMarkerOfTheChosenDifficultyStandsOut)
{
    const Rgb marker{layout::MarkerColour.r * 255.0, layout::MarkerColour.g * 255.0, layout::MarkerColour.b * 255.0};
    for (int level = 0; level < 3; ++level) {
        Frame marked = frame;
        const int x = layout::DifficultyMarkerX[level];
        const int y = layout::DifficultyMarkerY;
        const Box at{x, y, x + layout::MarkerSize, y + layout::MarkerSize};
        FillRect(marked, at, marker);
        std::vector<double> around = Ring(marked, at);
        const std::vector<double> wider = Ring(marked, {at.x1 - 1, at.y1 - 1, at.x2 + 1, at.y2 + 1});
        around.insert(around.end(), wider.begin(), wider.end());
        const double contrast = Contrast(Luminance(marker), Percentile(around, 0.9));
        std::printf("the marker of difficulty %d: %.1f : 1 against its socket\n", level + 1, contrast);
        EXPECT_GE(contrast, 3.0) << "difficulty " << level + 1;
    }
}

// Back and the Controls button are a pair, in the two lower corners: faces as deep and lit as
// gently, the one's hue apart.
TEST_F(OptionsLegibility, BackAndControlsAreOfAPiece)
{
    const std::vector<double> back = Face(BackButton);
    const std::vector<double> controls = Face(OptionsButton);
    for (const double fraction : {0.5, 0.9}) {
        const double a = Percentile(back, fraction);
        const double b = Percentile(controls, fraction);
        std::printf("button faces at %.0f %%: Back %.3f, Controls %.3f (%.2f : 1)\n", fraction * 100, a, b,
                    Contrast(a, b));
        EXPECT_LE(Contrast(a, b), 1.4) << "at " << fraction * 100 << " %";
    }
}

}  // namespace
