#include "ReviewScenes.h"

#include "ImageFiles.h"
#include "Random.h"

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
    explicit Source(const RgbaImage& image) : picture(image.width, image.height)
    {
        picture.Blend(image, 0, 0);
    }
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
    cairo_save(cr);
    cairo_translate(cr, x + r.Width() / 2.0, y + r.Height() / 2.0);
    // The engine turns counter-clockwise for positive angles on screen.
    cairo_rotate(cr, -angle * M_PI / 180);
    cairo_translate(cr, -r.Width() / 2.0 - r.left, -r.Height() / 2.0 - r.top);
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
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

struct Scene {
    const char* name;
    const char* background;
    const char* overlay;  // drawn over (water) or under (lava); null for none
    bool overlayUnder;
    std::vector<int> aliens;
};

void DrawScene(cairo_t* cr, const Scene& scene, std::map<std::string, std::unique_ptr<Source>>& s)
{
    auto get = [&](const std::string& path) -> Source& { return *s.at(path); };
    if (scene.overlay != nullptr && scene.overlayUnder) {
        cairo_save(cr);
        Blit(cr, get(scene.overlay), Whole(get(scene.overlay)), 0, 0, 0, Mode::normal);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    Blit(cr, get(scene.background), Whole(get(scene.background)), 0, 0, 0, Mode::normal);
    Source& sheetSource = get("data\\gfx\\weapons.tga");
    // A formation of resting aliens (turned 180 degrees), with their shadows first.
    std::vector<std::pair<Source*, std::pair<double, double>>> placed;
    double x = 40;
    double y = 70;
    for (int number : scene.aliens) {
        Source& a = get("alien" + std::to_string(number));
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
    // Enemy fire and the player's shots.
    Random random(7);
    const sheet::Rect enemy[] = {sheet::smallShot, sheet::roundShot, sheet::aimedShot,
                                 sheet::plasmaShot, sheet::starShot, sheet::spinningBlade};
    for (int i = 0; i < 26; ++i) {
        Blit(cr, sheetSource, enemy[i % 6], random.Range(30, 770), random.Range(180, 470),
             random.Range(0, 360), Mode::additive);
    }
    Blit(cr, sheetSource, sheet::egg, 520, 330, 0, Mode::normal);
    Blit(cr, sheetSource, sheet::spore, 250, 380, 0, Mode::additive);
    Blit(cr, sheetSource, sheet::bossShot, 620, 300, 0, Mode::normal);
    for (int i = 0; i < 6; ++i) {
        Blit(cr, sheetSource, sheet::boltShot, 386 + (i % 2) * 14, 420 - i * 40, 0, Mode::additive);
    }
    Blit(cr, sheetSource, sheet::explosionPuff, 300, 250, 30, Mode::additive);
    Blit(cr, sheetSource, sheet::fireCloud, 310, 240, 80, Mode::additive);
    Source& ship = get("data\\gfx\\shippy.tga");
    Blit(cr, ship, {0, 0, 46, 70}, 373 - 25, 470 + 12, 0, Mode::shadow);
    Blit(cr, ship, {0, 0, 46, 70}, 373, 470, 0, Mode::normal);
    Source& gauge = get("data\\gfx\\bar1.tga");
    Blit(cr, gauge, {0, 60, 800, 120}, 0, 540, 0, Mode::normal);
    Blit(cr, gauge, {4, 20, 420, 60}, 4, 560, 0, Mode::normal);
}

}  // namespace

void WriteReviewScenes(const std::vector<ReviewEntry>& entries, const std::filesystem::path& folder)
{
    std::map<std::string, std::unique_ptr<Source>> sources;
    for (const ReviewEntry& e : entries) {
        if (e.ownPage) {
            continue;
        }
        std::string key = e.label;
        const size_t at = key.find("\\alien");
        if (at != std::string::npos) {
            key = "alien" + std::to_string(std::stoi(key.substr(at + 6, 2)));
        }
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
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        DrawScene(cr, scene, sources);
        if (scene.overlay != nullptr && !scene.overlayUnder) {
            Source& water = *sources.at(scene.overlay);
            Blit(cr, water, Whole(water), 0, 0, 0, Mode::normal);
        }
        WritePng(folder / (std::string("scene-") + scene.name + ".png"), frame);
    }
}

}  // namespace picturegen
