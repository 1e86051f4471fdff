// Every picture of the set exists where the game asks for it, decodes through SDL2_image, and
// has the size and channels the game relies on.

#include "DecodedPicture.h"
#include "shell/GameOverCard.h"
#include "shell/MenuPage.h"

#include <gtest/gtest.h>

#include <cctype>

#include <fstream>
#include <string>

namespace {

// "data\gfx\bonus\shield.tga" -> "bonus_shield_tga", for readable test names.
std::string PathName(const std::string& gamePath)
{
    std::string name = gamePath.substr(gamePath.find('\\') + 1);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

enum class Channels { opaque, alpha, translucent };  // translucent: alpha with holes or fades

struct Expected {
    const char* gamePath;
    int width;
    int height;
    Channels channels;
};

// Sizes the game's cuts and layouts depend on: ship frames 46 x 70, gauge 800 wide with rows
// up to 120, full-screen pages 800 x 600, the notice 640 x 480, the menu labels' rectangles.
const Expected pictures[] = {
    {"data\\gfx\\trebuchet.tga", 256, 128, Channels::translucent},
    {"data\\gfx\\rotw.tga", 128, 32, Channels::translucent},
    {"data\\gfx\\fonte2.tga", 128, 128, Channels::translucent},
    {"data\\gfx\\weapons.tga", 512, 512, Channels::translucent},
    {"data\\gfx\\shippy.tga", 46, 210, Channels::translucent},
    {"data\\gfx\\bar1.tga", 800, 120, Channels::translucent},
    {"data\\gfx\\jungle.tga", 800, 600, Channels::opaque},
    {"data\\gfx\\marine.tga", 800, 600, Channels::opaque},
    {"data\\gfx\\water.tga", 800, 600, Channels::translucent},
    {"data\\gfx\\volcano.tga", 800, 600, Channels::translucent},
    {"data\\gfx\\lava.tga", 800, 600, Channels::opaque},
    {"data\\gfx\\bonus\\shield.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\speedup.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\powerup.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\bonus1000.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\maxpower.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\smartbomb.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\autofire.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\bonus\\electro.tga", 32, 32, Channels::translucent},
    {"data\\gfx\\mouse.tga", 24, 24, Channels::translucent},
    {"data\\gfx\\congratext.tga", 500, 190, Channels::translucent},
    {"data\\gfx\\plopq.bmp", 112, 97, Channels::opaque},
    {"data\\gfx\\logo1.bmp", 520, 210, Channels::opaque},
    {"data\\gfx\\corvane.bmp", 190, 56, Channels::opaque},
    {"data\\gfx\\wexel.bmp", 150, 50, Channels::opaque},
    {"data\\gfx\\ways.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\waysblack.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\options.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\gameover.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\eagle.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\tiger.bmp", 800, 600, Channels::opaque},
    {"data\\gfx\\dragon.bmp", 800, 600, Channels::opaque},
    {"data\\page1.jpg", 640, 480, Channels::opaque},
};

class PictureFile : public testing::TestWithParam<Expected> {};

TEST_P(PictureFile, DecodesWithItsSizeAndChannels)
{
    const Expected& e = GetParam();
    const DecodedPicture p = DecodeGamePath(e.gamePath);
    ASSERT_EQ(p.width, e.width) << e.gamePath;
    ASSERT_EQ(p.height, e.height) << e.gamePath;
    int transparent = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) {
        transparent += p.rgba[i] < 255;
    }
    if (e.channels == Channels::opaque) {
        EXPECT_EQ(transparent, 0) << e.gamePath;
    } else {
        EXPECT_TRUE(p.hasAlpha) << e.gamePath << " needs an alpha channel";
        EXPECT_GT(transparent, 0) << e.gamePath << " should be see-through somewhere";
    }
}

INSTANTIATE_TEST_SUITE_P(Set, PictureFile, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<Expected>& info) {
                             return PathName(info.param.gamePath);
                         });

TEST(PictureFile, TargaRowsAreStoredTopFirst)
{
    // The ship's nose is at the top of frame 0: its top rows are narrow, its wings wide.
    const DecodedPicture ship = DecodeGamePath("data\\gfx\\shippy.tga");
    auto inkWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < ship.width; ++x) {
            n += Pixel(ship, x, y)[3] > 128;
        }
        return n;
    };
    EXPECT_LT(inkWidth(4), 8);
    EXPECT_GT(inkWidth(40), 30);
}

// The game writes the countdown in the main font's light letters.
TEST(PictureFile, GameOverPageIsDeepWhereTheCountdownIsDrawn)
{
    const DecodedPicture page = DecodeGamePath("data\\gfx\\gameover.bmp");
    double light = 0;
    int n = 0;
    for (int y = gameover_card::CountdownY; y < gameover_card::CountdownY + 10; ++y) {
        for (int x = gameover_card::CountdownX; x < gameover_card::CountdownX + 8; ++x) {
            const uint8_t* p = Pixel(page, x, y);
            light += (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0;
            ++n;
        }
    }
    EXPECT_LT(light / n, 0.35);
}

// The pixels on the edge of a rectangle of a picture that are not the page's colour.
int EdgePixelsOffThePage(const DecodedPicture& p, int x1, int y1, int x2, int y2)
{
    const menupage::Rgb8 page = menupage::pageColour;
    int off = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (x != x1 && y != y1 && x != x2 - 1 && y != y2 - 1) continue;
            const uint8_t* c = Pixel(p, x, y);
            off += c[0] != page.r || c[1] != page.g || c[2] != page.b;
        }
    }
    return off;
}

TEST(PictureFile, MenuPicturesSitOnThePage)
{
    // The main menu clears to its page colour; its pictures, and each item the menu cuts from
    // its sheet, must not show a box around them.
    for (const char* path : {"data\\gfx\\plopq.bmp", "data\\gfx\\logo1.bmp",
                             "data\\gfx\\corvane.bmp", "data\\gfx\\wexel.bmp"}) {
        const DecodedPicture p = DecodeGamePath(path);
        ASSERT_GT(p.width, 0) << path;
        EXPECT_EQ(EdgePixelsOffThePage(p, 0, 0, p.width, p.height), 0) << path;
    }
    const DecodedPicture items = DecodeGamePath("data\\gfx\\plopq.bmp");
    for (const menupage::MenuItem& item : menupage::items) {
        EXPECT_EQ(EdgePixelsOffThePage(items, int(item.sx1), int(item.sy1), int(item.sx2), int(item.sy2)), 0)
            << "the item at " << item.y;
    }
}

TEST(Resources, IconsAndLauncherPicture)
{
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const DecodedPicture icon = Decode(std::string(QUORVEX_RESOURCES_DIR) + "/quorvex-" +
                                           std::to_string(size) + ".png");
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_TRUE(icon.hasAlpha);
    }
    const std::string launcher = std::string(QUORVEX_RESOURCES_DIR) + "/launcher.bmp";
    const DecodedPicture picture = Decode(launcher);
    EXPECT_EQ(picture.width, 131);
    EXPECT_EQ(picture.height, 120);
    std::ifstream in(launcher, std::ios::binary);
    char header[30] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[28], 24) << "the launcher's bitmap is 24 bits per pixel";
}

}  // namespace
