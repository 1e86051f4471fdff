// The texts of the other menu screens read as the game shows them: the main menu's logos, the
// route map with its best scores and the chosen route's plate, the game-over card with its
// countdown, the congratulations over each route's picture and the video-driver notice. The
// engine's logo is left out: the menu shows it faintly on purpose, a mark rather than a text.

#include "TextOnPage.h"

#include "shell/GameOverCard.h"
#include "shell/MenuPage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ScreenText {
    std::string what;
    Box box;  // the text and a little room; nothing else drawn inside
};

// Measures every text of a screen and reports the lowest.
void ExpectLegible(const std::string& screen, const Frame& frame, const std::vector<ScreenText>& texts)
{
    double lowest = 1e9;
    std::string worst;
    for (const ScreenText& text : texts) {
        const double contrast = LightTextContrast(frame, text.box, Ring(frame, text.box), text.what);
        std::printf("%s: %s %.1f : 1\n", screen.c_str(), text.what.c_str(), contrast);
        EXPECT_GE(contrast, 4.5) << screen << ": " << text.what;
        if (contrast < lowest) lowest = contrast, worst = text.what;
    }
    std::printf("%s: lowest text contrast %.1f : 1 (%s)\n", screen.c_str(), lowest, worst.c_str());
}

DecodedPicture Load(const std::string& gamePath)
{
    DecodedPicture picture = DecodeGamePath(gamePath);
    EXPECT_GT(picture.width, 0) << gamePath;
    return picture;
}

void LayWhole(Frame& frame, const DecodedPicture& picture, int x, int y)
{
    Lay(frame, picture, {0, 0, picture.width, picture.height}, x, y);
}

TEST(MenuScreensLegibility, TheMainMenusLogosRead)
{
    const DecodedPicture logo = Load("data\\gfx\\logo1.bmp");
    const DecodedPicture maker = Load("data\\gfx\\corvane.bmp");
    ASSERT_TRUE(logo.width > 0 && maker.width > 0);
    const Rgb page{double(menupage::pageColour.r), double(menupage::pageColour.g), double(menupage::pageColour.b)};
    Frame frame(800, 600, page);
    const int logoX = (800 - logo.width) / 2 + 20;
    const int logoY = (600 - logo.height) / 2 - 50;
    LayWhole(frame, logo, logoX, logoY);
    const int makerX = 800 - maker.width;
    const int makerY = 600 - maker.height;
    LayWhole(frame, maker, makerX, makerY);
    ExpectLegible("main menu", frame,
                  {{"the tagline", {logoX + 100, logoY + 160, logoX + 420, logoY + 188}},
                   {"the maker's name", {makerX + 52, makerY + 12, makerX + 182, makerY + 34}},
                   {"the maker's line", {makerX + 54, makerY + 36, makerX + 130, makerY + 50}}});
}

// The route map with one route chosen, as the game draws it: the picture, the best scores in the
// route digits at the top, the plates of the other routes blacked out.
struct Route {
    const char* name;
    Box plate;  // the area the game blacks out when the route is not chosen
    int bestX;
};
const Route kRoutes[3] = {
    {"eagle", {27, 494, 212, 588}, 117},
    {"tiger", {323, 495, 498, 573}, 366},
    {"dragon", {563, 493, 790, 573}, 663},
};

TEST(MenuScreensLegibility, TheRouteMapReadsWhicheverRouteIsChosen)
{
    const DecodedPicture ways = Load("data\\gfx\\ways.bmp");
    const DecodedPicture digits = Load("data\\gfx\\rotw.tga");
    ASSERT_TRUE(ways.width == 800 && digits.width > 0);
    for (int chosen = 0; chosen < 3; ++chosen) {
        Frame frame = PageFrame(ways);
        std::vector<ScreenText> texts = {{"the hint", {260, 46, 540, 80}}};
        for (int route = 0; route < 3; ++route) {
            const Route& at = kRoutes[route];
            const Box best = LayText(frame, digits, RouteDigitsCharTable, "1100", at.bestX, 3, 0, {1, 1, 1}, 1);
            texts.push_back({std::string("BEST of the ") + at.name, {at.bestX - 60, 8, at.bestX - 6, 24}});
            texts.push_back({std::string("the best score of the ") + at.name, {best.x1 - 2, best.y1 - 1, best.x2 + 2, best.y2 + 2}});
            if (route != chosen) FillRect(frame, at.plate, {0, 0, 0});
        }
        const Box plate = kRoutes[chosen].plate;
        const int middle = plate.y1 + plate.Height() * 55 / 100;
        texts.push_back({"the plate's name", {plate.x1 + 8, middle - 30, plate.x2 - 8, middle + 4}});
        texts.push_back({"the plate's line", {plate.x1 + 8, middle + 7, plate.x2 - 8, middle + 27}});
        ExpectLegible(std::string("route map, ") + kRoutes[chosen].name + " chosen", frame, texts);
    }
}

// The card once it has zoomed in, with the game's countdown over the plate in its corner: every
// digit in the main font as the font is drawn.
TEST(MenuScreensLegibility, TheGameOverCardAndItsCountdownRead)
{
    const DecodedPicture card = Load("data\\gfx\\gameover.bmp");
    const DecodedPicture font = Load("data\\gfx\\trebuchet.tga");
    ASSERT_TRUE(card.width == 800 && font.width > 0);
    const Frame frame = PageFrame(card);
    std::vector<ScreenText> texts = {
        {"the title", {70, 205, 730, 305}},
        {"the line to continue", {180, 376, 620, 410}},
        {"the line to leave", {300, 416, 500, 446}},
        {"continue?", {690, 580, 782, 599}},
    };
    ExpectLegible("game over", frame, texts);
    for (const char* digit : {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}) {
        Frame counted = frame;
        const Box at = LayText(counted, font, TrebuchetCharTable, digit, gameover_card::CountdownX,
                               gameover_card::CountdownY, 0, {1, 1, 1}, 1);
        ExpectLegible("game over", counted, {{std::string("the countdown ") + digit, {at.x1 - 1, at.y1 - 1, at.x2 + 1, at.y2 + 1}}});
    }
}

TEST(MenuScreensLegibility, TheCongratulationsReadOverEveryRoutesPicture)
{
    const DecodedPicture text = Load("data\\gfx\\congratext.tga");
    ASSERT_GT(text.width, 0);
    for (int route = 0; route < 3; ++route) {
        const DecodedPicture picture = Load(std::string("data\\gfx\\") + kRoutes[route].name + ".bmp");
        ASSERT_EQ(picture.width, 800);
        Frame frame = PageFrame(picture);
        const int x = route == 0 ? 280 : 20;
        const int y = 10;
        LayWhole(frame, text, x, y);
        ExpectLegible(std::string("congratulations, ") + kRoutes[route].name, frame,
                      {{"the title", {x + 10, y + 28, x + 490, y + 98}},
                       {"the first line", {x + 4, y + 113, x + 496, y + 139}},
                       {"the second line", {x + 4, y + 143, x + 496, y + 169}}});
    }
}

TEST(MenuScreensLegibility, TheDriverNoticeReads)
{
    const DecodedPicture notice = Load("data\\page1.jpg");
    ASSERT_EQ(notice.width, 640);
    const Frame frame = PageFrame(notice);
    ExpectLegible("driver notice", frame,
                  {{"the title", {100, 140, 540, 180}},
                   {"the first line", {14, 203, 626, 226}},
                   {"the second line", {14, 231, 626, 254}},
                   {"the third line", {14, 259, 626, 282}},
                   {"Play anyway", {346, 404, 447, 432}},
                   {"Driver help", {516, 404, 626, 432}}});
}

}  // namespace
