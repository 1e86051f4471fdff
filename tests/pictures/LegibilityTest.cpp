// Text the player must read, measured on the generated pictures as the game blends them: the
// main menu's items that are not chosen against the page behind them, and the score over the
// brightest and the darkest stretch of every scene.

#include "Contrast.h"
#include "DecodedPicture.h"

#include "graphics/FontTables.h"
#include "shell/MenuPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const Rgb kPage{double(menupage::pageColour.r), double(menupage::pageColour.g), double(menupage::pageColour.b)};

TEST(Legibility, MenuItemsNotChosenStandOutFromThePage)
{
    const DecodedPicture sheet = DecodeGamePath("data\\gfx\\plopq.bmp");
    ASSERT_GT(sheet.width, 0);
    const char* names[] = {"Play", "Options", "Quit"};
    for (int i = 0; i < 3; ++i) {
        const menupage::MenuItem& item = menupage::items[i];
        // The letters: the pixels at least 60 % as bright as the brightest of the label.
        double brightest = 0;
        for (int y = int(item.sy1); y < int(item.sy2); ++y)
            for (int x = int(item.sx1); x < int(item.sx2); ++x)
                brightest = std::max(brightest, Luminance(At(sheet, x, y)));
        double sum = 0;
        int count = 0;
        for (int y = int(item.sy1); y < int(item.sy2); ++y) {
            for (int x = int(item.sx1); x < int(item.sx2); ++x) {
                if (Luminance(At(sheet, x, y)) < 0.6 * brightest) continue;
                sum += Luminance(Over(kPage, Pixel(sheet, x, y), {1, 1, 1}, item.dimmedAlpha));
                ++count;
            }
        }
        ASSERT_GT(count, 20) << names[i] << " has no letters";
        const double contrast = Contrast(sum / count, Luminance(kPage));
        std::printf("menu item %s not chosen: %.1f : 1 against the page\n", names[i], contrast);
        EXPECT_GE(contrast, 4.5) << names[i];
    }
}

// A scene as its layers are drawn: the lava under the volcano at its brightest glow, the water
// over the sea bed.
struct Scene {
    const char* name;
    const char* base;
    const char* over;       // drawn over the base with its alpha; null for none
    bool overIsUnder;       // the base is the one with holes (the volcano over its lava)
    double underTint;       // the colour the lower layer is drawn in
};

const Scene kScenes[] = {
    {"jungle", "data\\gfx\\jungle.tga", nullptr, false, 1.0},
    {"sea", "data\\gfx\\marine.tga", "data\\gfx\\water.tga", false, 1.0},
    {"volcano", "data\\gfx\\volcano.tga", "data\\gfx\\lava.tga", true, 0.9},
};

std::vector<Rgb> Composite(const Scene& scene)
{
    const DecodedPicture base = DecodeGamePath(scene.base);
    std::vector<Rgb> frame(800 * 600);
    if (base.width < 800 || base.height < 600) return {};
    if (!scene.over) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) frame[y * 800 + x] = At(base, x, y);
        return frame;
    }
    const DecodedPicture over = DecodeGamePath(scene.over);
    if (over.width < 800 || over.height < 600) return {};
    const DecodedPicture& lower = scene.overIsUnder ? over : base;
    const DecodedPicture& upper = scene.overIsUnder ? base : over;
    const double t = scene.underTint;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Rgb under = At(lower, x, y);
            frame[y * 800 + x] = Over({under[0] * t, under[1] * t, under[2] * t}, Pixel(upper, x, y), {1, 1, 1}, 1);
        }
    }
    return frame;
}

const KFontChar* Glyph(char c)
{
    for (const KFontChar* g = TrebuchetCharTable; g->character != 0; ++g)
        if (g->character == c) return g;
    return nullptr;
}

constexpr const char* kScore = "-1234567890-";
constexpr int kSpacing = 1;  // the game sets the score one pixel apart

int TextWidth(const char* text)
{
    int width = 0;
    for (const char* c = text; *c; ++c)
        if (const KFontChar* g = Glyph(*c)) width += g->advance + kSpacing;
    return width;
}

// The score drawn the game's way at (x, y) over a stretch of the scene: its shadow a pixel lower
// in black at half strength, then the letters in warm white; returns the contrast between the
// letters' fill and the pixels that ring it.
double ScoreContrast(std::vector<Rgb> frame, const DecodedPicture& font, int x0, int y0)
{
    std::vector<int> fill(frame.size(), 0);
    for (const auto& [dy, tint, alpha] : {std::tuple{1, Rgb{0, 0, 0}, 0.5}, std::tuple{0, Rgb{1, 1, 0.96}, 1.0}}) {
        int pen = x0;
        for (const char* c = kScore; *c; ++c) {
            const KFontChar* g = Glyph(*c);
            for (int sy = g->y1; sy <= g->y2; ++sy) {
                for (int sx = g->x1; sx <= g->x2; ++sx) {
                    const size_t at = size_t(y0 + dy + sy - g->y1) * 800 + (pen + sx - g->x1);
                    const uint8_t* texel = Pixel(font, sx, sy);
                    frame[at] = Over(frame[at], texel, tint, alpha);
                    const bool letter = texel[3] > 127 && Luminance({double(texel[0]), double(texel[1]), double(texel[2])}) > 0.4;
                    if (dy == 0 && letter) fill[at] = 1;
                }
            }
            pen += g->advance + kSpacing;
        }
    }
    double letters = 0, ring = 0;
    int letterCount = 0, ringCount = 0;
    for (int y = y0 - 1; y < y0 + 14; ++y) {
        for (int x = x0 - 1; x < x0 + TextWidth(kScore) + 1; ++x) {
            const size_t at = size_t(y) * 800 + x;
            if (fill[at]) {
                letters += Luminance(frame[at]);
                ++letterCount;
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touches = touches || fill[size_t(y + dy) * 800 + x + dx];
            if (touches) {
                ring += Luminance(frame[at]);
                ++ringCount;
            }
        }
    }
    return Contrast(letters / std::max(letterCount, 1), ring / std::max(ringCount, 1));
}

struct Stretch {
    std::string scene;
    int x = 0, y = 0;
    double luminance = 0;
};

TEST(Legibility, TheScoreReadsOverTheBrightestAndTheDarkestScene)
{
    const DecodedPicture font = DecodeGamePath("data\\gfx\\trebuchet.tga");
    ASSERT_GT(font.width, 0);
    const int width = TextWidth(kScore);
    Stretch brightest{"", 0, 0, -1}, darkest{"", 0, 0, 2};
    std::vector<std::vector<Rgb>> frames;
    for (const Scene& scene : kScenes) {
        frames.push_back(Composite(scene));
        ASSERT_FALSE(frames.back().empty()) << scene.name;
        for (int y = 2; y + 14 < 600; y += 4) {
            for (int x = 2; x + width + 2 < 800; x += 8) {
                double sum = 0;
                for (int dy = 0; dy < 10; ++dy)
                    for (int dx = 0; dx < width; dx += 2) sum += Luminance(frames.back()[(y + dy) * 800 + x + dx]);
                const double mean = sum / (10.0 * ((width + 1) / 2));
                if (mean > brightest.luminance) brightest = {scene.name, x, y, mean};
                if (mean < darkest.luminance) darkest = {scene.name, x, y, mean};
            }
        }
    }
    for (const Stretch& at : {brightest, darkest}) {
        const size_t scene = size_t(std::find_if(std::begin(kScenes), std::end(kScenes),
                                                 [&](const Scene& s) { return at.scene == s.name; }) -
                                    std::begin(kScenes));
        const double contrast = ScoreContrast(frames[scene], font, at.x, at.y);
        std::printf("score over the %s of the %s (luminance %.2f at %d, %d): %.1f : 1\n",
                    at.luminance > 0.1 ? "brightest stretch" : "darkest stretch", at.scene.c_str(), at.luminance,
                    at.x, at.y, contrast);
        EXPECT_GE(contrast, 4.5) << at.scene;
    }
}

}  // namespace
