/*
 * Composes 800 x 600 mock frames from finished pictures and writes each as a PNG named "scene-"
 * plus its name. WriteReviewScenes first turns the entries into a map of Source objects, then the
 * scene and page functions look pictures up by key and place them through Blit, while Texts goes
 * through BlitText. Lookups use at(), so a picture that was not among the entries throws
 * std::out_of_range instead of leaving a gap.
 */
#include "ReviewScenes.h"

#include "FontLayout.h"
#include "ImageFiles.h"
#include "Random.h"

#include "graphics/FontTables.h"
#include "world/EffectSheet.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace picturegen {

namespace {

// A finished picture as a cairo surface to draw from.
class Source {
public:
    explicit Source(const RgbaImage& image) : image(image), picture(image.width, image.height)
    {
        picture.Blend(image, 0, 0);
    }
    // A copy of the bytes is kept beside the surface because BlitText takes an RgbaImage, while
    // Blit needs a cairo surface.
    const RgbaImage image;
    cairo_surface_t* Surface() { return picture.Surface(); }
    int Width() const { return picture.Width(); }
    int Height() const { return picture.Height(); }

private:
    Picture picture;
};

enum class Mode { normal, additive, shadow };

// One blit of a source rectangle at (x, y), turned about its centre, as the engine draws it.
void Blit(cairo_t* cr, Source& source, sheet::Rect r, double x, double y, double angle, Mode mode,
          double alpha = 1)
{
    // Transform, clip and operator are changed below; save and restore keep them from reaching the
    // next blit.
    cairo_save(cr);
    // Cairo applies the last transform first: the centre of the source rectangle moves to the
    // origin, is turned there, then moves to the centre of the target. At angle 0 this maps the
    // source's left and top to x and y, so source row 60 drawn at y 540 lands on row 540.
    cairo_translate(cr, x + r.Width() / 2.0, y + r.Height() / 2.0);
    // The engine turns counter-clockwise for positive angles on screen.
    cairo_rotate(cr, -angle * M_PI / 180);
    cairo_translate(cr, -r.Width() / 2.0 - r.left, -r.Height() / 2.0 - r.top);
    // The clip is set in source coordinates, so it turns with the sprite and keeps neighbouring
    // sprites of the sheet out.
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
    // A shadow uses only the sprite's alpha as a mask for black at 20 percent; the alpha argument
    // has no effect in this mode.
    if (mode == Mode::shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_mask_surface(cr, source.Surface(), 0, 0);
    } else {
        cairo_set_operator(cr, mode == Mode::additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, source.Surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

sheet::Rect Whole(Source& s) { return {0, 0, s.Width(), s.Height()}; }

// The background and overlay names are keys into Sources, and an alien number such as 7 is looked
// up as "alien7".
struct Scene {
    const char* name;
    const char* background;
    const char* overlay;  // drawn over (water) or under (lava); null for none
    bool overlayUnder;
    std::vector<int> aliens;
};

using Sources = std::map<std::string, std::unique_ptr<Source>>;

// A formation of resting aliens (turned 180 degrees), their shadows under all of them.
void Formation(cairo_t* cr, const std::vector<int>& aliens, Sources& s)
{
    // Positions are worked out first so that the drawing can take two passes. Drawing shadow and
    // alien together would let a later shadow fall on an earlier alien.
    std::vector<std::pair<Source*, std::pair<double, double>>> placed;
    double x = 40;
    double y = 70;
    for (int number : aliens) {
        Source& a = *s.at("alien" + std::to_string(number));
        // A sprite that would pass x 780 starts a new row. With sprites 100 wide the sixth begins
        // at 680 and just fits; the seventh goes to x 40, 110 pixels lower.
        if (x + a.Width() > 780) {
            x = 40;
            y += 110;
        }
        placed.push_back({&a, {x, y}});
        x += a.Width() + 28;
    }
    for (auto& [a, at] : placed) {
        Blit(cr, *a, Whole(*a), at.first - 25, at.second + 12, 180, Mode::shadow);
    }
    for (auto& [a, at] : placed) {
        Blit(cr, *a, Whole(*a), at.first, at.second, 180, Mode::normal);
    }
}

// Enemy fire, the player's shots and an explosion.
void Fire(cairo_t* cr, Source& effects)
{
    // The generator is seeded anew on each call, so the three scenes show the same pattern of
    // shots and differ only in the art around it.
    Random random(7);
    const sheet::Rect enemy[] = {sheet::smallShot, sheet::roundShot, sheet::aimedShot,
                                 sheet::plasmaShot, sheet::starShot, sheet::spinningBlade};
    for (int i = 0; i < 26; ++i) {
        // Cycling through six kinds gives the first two five shots each and the other four kinds
        // four each.
        Blit(cr, effects, enemy[i % 6], random.Range(30, 770), random.Range(180, 470),
             random.Range(0, 360), Mode::additive);
    }
    Blit(cr, effects, sheet::egg, 520, 330, 0, Mode::normal);
    Blit(cr, effects, sheet::spore, 250, 380, 0, Mode::additive);
    Blit(cr, effects, sheet::bossShot, 620, 300, 0, Mode::normal);
    for (int i = 0; i < 6; ++i) {
        // The bolts alternate between x 386 and 400 while climbing from y 420 to 220 in steps of
        // 40.
        Blit(cr, effects, sheet::boltShot, 386 + (i % 2) * 14, 420 - i * 40, 0, Mode::additive);
    }
    Blit(cr, effects, sheet::explosionPuff, 300, 250, 30, Mode::additive);
    Blit(cr, effects, sheet::fireCloud, 310, 240, 80, Mode::additive);
}

void ShipAndGauge(cairo_t* cr, Sources& s)
{
    Source& ship = *s.at("data\\gfx\\shippy.tga");
    // The shadow offset, 25 left and 12 down, is the one Formation uses, so the light seems to
    // come from one side.
    Blit(cr, ship, {0, 0, 46, 70}, 373 - 25, 470 + 12, 0, Mode::shadow);
    Blit(cr, ship, {0, 0, 46, 70}, 373, 470, 0, Mode::normal);
    Source& gauge = *s.at("data\\gfx\\bar1.tga");
    // Source rows 60 to 120 fill the bottom strip of the frame, y 540 to 600. The second piece,
    // 416 x 40, must follow because it lies on top of the first.
    Blit(cr, gauge, {0, 60, 800, 120}, 0, 540, 0, Mode::normal);
    Blit(cr, gauge, {4, 20, 420, 60}, 4, 560, 0, Mode::normal);
}

// The score and the level title in the main font, a praise text in the praise font, with the
// shadows the game gives them.
void Texts(Picture& frame, Sources& s)
{
    const RgbaImage& main = s.at("data\\gfx\\trebuchet.tga")->image;
    const RgbaImage& praise = s.at("data\\gfx\\fonte2.tga")->image;
    // Each shadow is the same text drawn first, one pixel to the left and one down.
    BlitText(frame, main, TrebuchetCharTable, "-12450-", 371, 3, 1, {0, 0, 0, 0.5});
    BlitText(frame, main, TrebuchetCharTable, "-12450-", 372, 2, 1, {1, 1, 0.96, 1});
    BlitText(frame, main, TrebuchetCharTable, "Level 3 - Spores over the river", 309, 281, 0,
             {0, 0, 0, 0.6});
    BlitText(frame, main, TrebuchetCharTable, "Level 3 - Spores over the river", 310, 280, 0,
             {1, 1, 0.94, 1});
    BlitText(frame, praise, Fonte2CharTable, "Awesome!", 150, 330, 0, {1, 1, 1, 1});
}

// The order of the layers is what makes the scene: an overlay underneath shows only through
// transparent parts of the background, one on top covers aliens and shots, and the ship and gauge
// stay above both.
void DrawScene(cairo_t* cr, const Scene& scene, Sources& s)
{
    if (scene.overlay != nullptr && scene.overlayUnder) {
        Source& lava = *s.at(scene.overlay);
        Blit(cr, lava, Whole(lava), 0, 0, 0, Mode::normal);
        // Painted before the background, this 15 percent black dims only the overlay.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_paint(cr);
    }
    Source& background = *s.at(scene.background);
    Blit(cr, background, Whole(background), 0, 0, 0, Mode::normal);
    Formation(cr, scene.aliens, s);
    Fire(cr, *s.at("data\\gfx\\weapons.tga"));
    if (scene.overlay != nullptr && !scene.overlayUnder) {
        Source& water = *s.at(scene.overlay);
        Blit(cr, water, Whole(water), 0, 0, 0, Mode::normal);
    }
    ShipAndGauge(cr, s);
}

void MenuPage(cairo_t* cr, Sources& s)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Source& logo = *s.at("data\\gfx\\logo1.bmp");
    const int w = logo.Width();
    const int h = logo.Height();
    // The source rectangle starts at 1, 1 and so skips the first row and column of the logo.
    Blit(cr, logo, {1, 1, w, h}, (800 - w) / 2 + 20, (600 - h) / 2 - 50, 0, Mode::normal);
    Source& items = *s.at("data\\gfx\\plopq.bmp");
    // Three strips of one picture, centred as (800 - 112) / 2 = 344. The first is solid and the
    // other two are faint, so it stands out.
    Blit(cr, items, {0, 0, 112, 37}, 344, 430, 0, Mode::normal);
    Blit(cr, items, {0, 38, 112, 65}, 344, 468, 0, Mode::normal, 0.25);
    Blit(cr, items, {0, 66, 112, 96}, 344, 496, 0, Mode::normal, 0.25);
    Source& maker = *s.at("data\\gfx\\corvane.bmp");
    Blit(cr, maker, Whole(maker), 800 - maker.Width(), 600 - maker.Height(), 0, Mode::normal);
    Source& engine = *s.at("data\\gfx\\wexel.bmp");
    Blit(cr, engine, Whole(engine), 0, 600 - engine.Height(), 0, Mode::normal, 0.2);
    Source& pointer = *s.at("data\\gfx\\mouse.tga");
    Blit(cr, pointer, Whole(pointer), 400, 450, 0, Mode::normal);
}

void OptionsPage(cairo_t* cr, Sources& s)
{
    Source& page = *s.at("data\\gfx\\options.bmp");
    Blit(cr, page, Whole(page), 0, 0, 0, Mode::normal);
    // The game's grey markers: music at 100, effects at 80, difficulty normal.
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_rectangle(cr, 545, 262, 10, 10);
    // A level is placed at 2.03 pixels per step from x 350, so 80 gives 512.4.
    cairo_rectangle(cr, 80 * 2.03 + 350, 324, 10, 10);
    cairo_rectangle(cr, 452, 496, 10, 10);
    cairo_fill(cr);
}

void RoutePage(cairo_t* cr, Sources& s)
{
    Source& page = *s.at("data\\gfx\\ways.bmp");
    Blit(cr, page, Whole(page), 0, 0, 0, Mode::normal);
    // Best scores in the route digits, then the routes not chosen blacked out.
    Source& digits = *s.at("data\\gfx\\rotw.tga");
    const struct {
        int x;
        const char* score;
    } scores[] = {{117, "1100"}, {366, "47200"}, {663, "1100"}};
    for (const auto& sc : scores) {
        int pen = sc.x;
        for (const char* c = sc.score; *c != 0; ++c) {
            // The table ends at an entry whose character is 0. A character that is not in the
            // table draws nothing and does not move the pen.
            for (const KFontChar* g = RouteDigitsCharTable; g->character != 0; ++g) {
                if (g->character == *c) {
                    // x2 and y2 are the last column and row of the glyph, while Blit wants the
                    // edge after them, hence the + 1.
                    Blit(cr, digits, {g->x1, g->y1, g->x2 + 1, g->y2 + 1}, pen, 3, 0, Mode::normal);
                    pen += g->advance;
                }
            }
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    // These are the plate areas of the first and third routes in the table in RouteScreens.cpp,
    // leaving the middle one lit. If the areas change there, they must change here too.
    cairo_rectangle(cr, 27, 494, 212 - 27, 588 - 494);
    cairo_rectangle(cr, 563, 493, 790 - 563, 573 - 493);
    cairo_fill(cr);
}

}  // namespace

void WriteReviewScenes(const std::vector<ReviewEntry>& entries, const std::filesystem::path& folder)
{
    Sources sources;
    for (const ReviewEntry& e : entries) {
        if (e.ownPage) {
            continue;
        }
        std::string key = e.label;
        const size_t at = key.find("\\alien");
        // The two characters after "\alien" are read as a number, which drops a leading zero:
        // "\alien07" becomes "alien7", the form Formation asks for.
        if (at != std::string::npos) {
            key = "alien" + std::to_string(std::stoi(key.substr(at + 6, 2)));
        }
        // If two entries give the same key, the later one replaces the earlier.
        sources[key] = std::make_unique<Source>(e.image);
    }
    const Scene scenes[] = {
        {"jungle", "data\\gfx\\jungle.tga", nullptr, false, {10, 11, 12, 13, 7, 3, 14, 1, 17, 18, 19, 20}},
        {"sea", "data\\gfx\\marine.tga", "data\\gfx\\water.tga", false, {15, 22, 27, 25, 26, 29, 32, 21}},
        {"volcano", "data\\gfx\\volcano.tga", "data\\gfx\\lava.tga", true, {16, 33}},
    };
    for (const Scene& scene : scenes) {
        Picture frame(800, 600);
        cairo_t* cr = frame.Cr();
        // An opaque black base keeps the frame solid where the pictures above it are transparent.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        DrawScene(cr, scene, sources);
        Texts(frame, sources);
        WritePng(folder / (std::string("scene-") + scene.name + ".png"), frame);
    }
    const std::pair<const char*, void (*)(cairo_t*, Sources&)> pages[] = {{"menu", MenuPage}, {"options", OptionsPage}, {"routes", RoutePage}};
    for (const auto& [name, draw] : pages) {
        Picture frame(800, 600);
        draw(frame.Cr(), sources);
        WritePng(folder / (std::string("scene-") + name + ".png"), frame);
    }
}

}  // namespace picturegen
