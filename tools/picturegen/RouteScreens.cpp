// The route selection "data\gfx\ways.bmp" (and its dark twin for the fades) and the end of a
// route: "data\gfx\eagle.bmp", "tiger.bmp", "dragon.bmp" with the text "congratext.tga".

#include "Art.h"
#include "Emblems.h"
#include "MenuPageArt.h"
#include "Palette.h"
#include "Random.h"
#include "ScreenTexts.h"
#include "Shading.h"
#include "Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace picturegen {

namespace {

namespace pal = palette;

struct Route {
    // Horizon also chooses the landscape by this key; any value other than "eagle" or "tiger" gets
    // the volcanoes.
    const char* key;          // texts.toml key and congratulations file name
    void (*emblem)(cairo_t*);
    Colour sky;
    Colour ground;
    double left, right;       // the third of the screen that chooses it
    double areaLeft, areaTop, areaRight, areaBottom;  // the name plate the game blacks out
    double bestX;             // where the game writes the best score
};

// The panels share their edges and together cover x 0 to 800. DrawWays repeats the inner edges 247
// and 543 for its dividers, and RouteScreenMakers picks rows by index, so both depend on these
// values and their order.
const Route routes[] = {
    {"eagle", DrawEagle, pal::teal.Mix(pal::sea, 0.5), pal::leafDark, 0, 247, 27, 494, 212, 588, 117},
    {"tiger", DrawTiger, pal::sea.Mix(pal::deep, 0.4), pal::seaDeep, 247, 543, 323, 495, 498, 573, 366},
    {"dragon", DrawDragon, pal::crimsonDark.Mix(pal::violet, 0.3), pal::basalt, 543, 800, 563, 493, 790, 573, 663},
};

void Stars(cairo_t* cr, double left, double right, double bottom, uint32_t seed)
{
    Random random(seed);
    // The count is fixed, so the same 60 stars lie denser in a narrow panel than across a full
    // page. They start at y 40, below the score strip.
    for (int i = 0; i < 60; ++i) {
        const double x = random.Range(left, right);
        const double y = random.Range(40, bottom);
        const double r = random.Range(0.6, 1.6);
        // The glow fades to white with alpha 0 rather than to a darker colour, so no grey rim
        // forms around a star.
        Glow(cr, x, y, r * 2, pal::white.WithAlpha(random.Range(0.3, 0.9)), pal::white.WithAlpha(0));
    }
}

// The landscape of the route along the bottom: canopy, waves or a fiery ridge.
void Horizon(cairo_t* cr, const Route& route, double left, double right, double top, double bottom)
{
    // Seeding from the left edge gives each panel its own landscape (77, 324 and 620) that comes
    // out the same on each run.
    Random random(static_cast<uint32_t>(left) + 77);
    cairo_save(cr);
    // The clip reaches 80 pixels above top because the volcano peaks rise up to 70 above it. It
    // also trims the shapes that run past the sides.
    cairo_rectangle(cr, left, top - 80, right - left, bottom - top + 80);
    cairo_clip(cr);
    if (std::string(route.key) == "eagle") {
        // Starting 20 pixels early and ending 20 late fills the canopy right up to both edges.
        for (double x = left - 20; x < right + 20; x += random.Range(18, 30)) {
            const double r = random.Range(20, 34);
            LitEllipse(cr, x, top + random.Range(0, 18), r, r * 0.8,
                       pal::leaf.Mix(pal::leafDark, random.Range(0, 0.6)), screenLight, pal::ink, 1.5);
        }
    } else if (std::string(route.key) == "tiger") {
        // Six bands are painted from back to front, each from its crest down to the bottom, so
        // each later one covers all but a strip of the one before. Crests swing by 4 pixels and
        // bands lie 16 apart, so no band is hidden. Adding i to the phase keeps the crests from
        // lining up.
        for (int i = 0; i < 6; ++i) {
            const double y = top + i * 16;
            cairo_new_path(cr);
            cairo_move_to(cr, left, y);
            for (double x = left; x <= right; x += 8) {
                cairo_line_to(cr, x, y + 4 * std::sin(x / 18 + i));
            }
            cairo_line_to(cr, right, bottom);
            cairo_line_to(cr, left, bottom);
            cairo_close_path(cr);
            // The bands darken towards the viewer: the light share falls from 0.15 on the first to
            // 0.025 on the last.
            SetSource(cr, pal::sea.Mix(pal::seaDeep, i / 6.0).Mix(pal::seaLight, 0.15 * (6 - i) / 6));
            cairo_fill(cr);
        }
    } else {
        // A ridge of volcanoes, each crater glowing, lava running down its flank.
        cairo_new_path(cr);
        cairo_move_to(cr, left, bottom);
        // Holds x and y of each crater in turn as a flat list, which is why the lava loop below
        // steps by 2.
        std::vector<double> craters;
        double x = left;
        cairo_line_to(cr, x, top + 20);
        while (x < right) {
            const double width = random.Range(110, 190);
            const double peak = top - random.Range(30, 70);
            // The gap between 42 and 58 percent of the width is the flat crater, its right lip 4
            // pixels lower. For a volcano 150 wide it runs from 63 to 87, with the lava starting
            // at 75. The last volcano may pass the right edge, where the clip cuts it.
            cairo_line_to(cr, x + width * 0.42, peak);
            cairo_line_to(cr, x + width * 0.58, peak + 4);
            cairo_line_to(cr, x + width, top + random.Range(10, 30));
            craters.push_back(x + width / 2);
            craters.push_back(peak);
            x += width;
        }
        cairo_line_to(cr, right, bottom);
        cairo_close_path(cr);
        FillLitLinear(cr, pal::basaltLight.Mix(pal::basalt, 0.4), screenLight, (left + right) / 2, top, 50);
        Outline(cr, pal::ink, 2);
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < craters.size(); i += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, craters[i], craters[i + 1] + 2);
            // The stream bends left and then right on its way to the bottom. The glow is drawn
            // after it and so covers its upper end.
            cairo_curve_to(cr, craters[i] - 8, craters[i + 1] + 30, craters[i] + 10, craters[i + 1] + 50,
                           craters[i] - 4, bottom);
            SetSource(cr, pal::lava.WithAlpha(0.8));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            Glow(cr, craters[i], craters[i + 1], 26, pal::lavaHot, pal::lava.WithAlpha(0));
        }
    }
    // A veil of the ground colour ties the landscape to the panel. It extends 30 pixels below
    // bottom, which the clip removes.
    cairo_rectangle(cr, left, top + 30, right - left, bottom - top);
    SetSource(cr, route.ground.WithAlpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

void PanelScenery(cairo_t* cr, const Route& route)
{
    const double cx = (route.left + route.right) / 2;
    // The gradient runs from y 30 to 600, so its 0.7 stop lies at 429, close to the horizon at
    // 420. The score strip later covers what is above 30.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 30, 0, 600);
    cairo_pattern_add_color_stop_rgb(sky, 0, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, route.sky.r, route.sky.g, route.sky.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, route.ground.r, route.ground.g, route.ground.b);
    cairo_rectangle(cr, route.left, 0, route.right - route.left, 600);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one from the
    // create call.
    cairo_pattern_destroy(sky);
    Stars(cr, route.left, route.right, 380, static_cast<uint32_t>(route.left) + 9);
    Horizon(cr, route, route.left, route.right, 420, 600);
    Glow(cr, cx, 270, 130, route.sky.Mix(pal::white, 0.4).WithAlpha(0.45), route.sky.WithAlpha(0));
    cairo_save(cr);
    // The emblem function takes only the context, so its place and size come from this transform.
    // The glow before it shares the centre and sits behind it.
    cairo_translate(cr, cx, 270);
    cairo_scale(cr, 0.92, 0.92);
    route.emblem(cr);
    cairo_restore(cr);
}

// The name plate fills the area that the game blacks out when the route is not chosen. Its frame
// lies just outside that area, so a route not chosen shows an unlit plate in its frame rather
// than a hole in the picture.
void NamePlate(cairo_t* cr, const Route& route, const ScreenTexts& texts)
{
    const double w = route.areaRight - route.areaLeft;
    const double h = route.areaBottom - route.areaTop;
    cairo_new_path(cr);
    // For the eagle the area is 185 x 94 at (27, 494), so this frame starts at (21, 488) and
    // measures 197 x 106. The face drawn next begins 2 pixels inside the area and disappears with
    // it when the game blacks it out, while the frame stays.
    RoundedRectPath(cr, route.areaLeft - 6, route.areaTop - 6, w + 12, h + 12, 17);
    SetSource(cr, pal::ink);
    // Preserving the path lets the outline follow the same shape.
    cairo_fill_preserve(cr);
    Outline(cr, pal::gold.WithAlpha(0.8), 2.0);
    cairo_new_path(cr);
    RoundedRectPath(cr, route.areaLeft + 2, route.areaTop + 2, w - 4, h - 4, 12);
    // A deep face in the route's colour, lit gently, so that the name and its line read on all of it.
    FillFace(cr, route.sky.Mix(pal::ink, 0.62), route.areaLeft + 2, route.areaTop + 2, w - 4, h - 4);
    Outline(cr, pal::gold, 2.5);
    cairo_new_path(cr);
    TextStyle name{Face::sansBold, 34, pal::lavaHot, pal::gold.Mix(pal::orange, 0.5)};
    name.outline = pal::ink;
    name.outlineWidth = 2;
    name.letterSpacing = 2;
    const double mid = route.areaLeft + w / 2;
    DrawText(cr, name, texts.Get(std::string("routes.") + route.key), mid, route.areaTop + h * 0.55,
             Align::centre);
    TextStyle line{Face::sansBoldOblique, 14, pal::white, pal::ice};
    DrawText(cr, line, texts.Get(std::string("routes.") + route.key + "_line"), mid,
             route.areaTop + h * 0.55 + 22, Align::centre);
}

void ScoreStrip(cairo_t* cr, const ScreenTexts& texts)
{
    cairo_rectangle(cr, 0, 0, 800, 30);
    SetSource(cr, pal::ink.WithAlpha(0.85));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 30, 800, 2);
    SetSource(cr, pal::gold);
    cairo_fill(cr);
    TextStyle best{Face::sansBold, 12, pal::steelLight, pal::steelLight};
    best.letterSpacing = 2;
    for (const Route& route : routes) {
        // Right-aligned to end 8 pixels before bestX, so the space from there on stays free for
        // the score the game writes.
        DrawText(cr, best, texts.Get("routes.best"), route.bestX - 8, 20, Align::right);
    }
}

void DrawWays(Picture& picture, const ScreenTexts& texts)
{
    cairo_t* cr = picture.Cr();
    for (const Route& route : routes) {
        PanelScenery(cr, route);
        NamePlate(cr, route, texts);
    }
    // The dividers come after all panels, because each panel paints its sky right up to the shared
    // edge and would cover half of a line drawn earlier. They start at y 32, where the gold line
    // of the score strip ends.
    for (double x : {247.0, 543.0}) {
        cairo_rectangle(cr, x - 1, 32, 2, 568);
        SetSource(cr, pal::gold.WithAlpha(0.7));
        cairo_fill(cr);
    }
    ScoreStrip(cr, texts);
    TextStyle hint{Face::sansBold, 22, pal::white, pal::steelLight};
    hint.shadow = pal::ink.WithAlpha(0.8);
    hint.shadowX = -2;
    hint.shadowY = 2;
    DrawText(cr, hint, texts.Get("routes.hint"), 400, 70, Align::centre);
}

void MakeWays(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture ways(800, 600);
    DrawWays(ways, texts);
    // The bright page has to be written first, because the darkening below changes the same
    // picture in place. It takes a full channel from 1 to 0.22 and sets alpha back to 1.
    out.Bmp("data\\gfx\\ways.bmp", ways, "screens");
    // The same picture in the dark, for the fades in and out.
    ways.ForEachPixel([](int, int, Colour& c) { c = c.Scaled(0.22).WithAlpha(1); });
    out.Bmp("data\\gfx\\waysblack.bmp", ways, "screens");
}

void MakeCongratulation(Output& out, const Route& route, bool subjectLeft)
{
    Picture picture(800, 600);
    cairo_t* cr = picture.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(sky, 0, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, route.sky.r, route.sky.g, route.sky.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, pal::gold.r, pal::gold.g, pal::gold.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The fixed seed gives the three endings the same stars.
    Stars(cr, 0, 800, 360, 4242);
    // The two positions mirror each other about the middle of the page, each 240 pixels from x
    // 400.
    const double cx = subjectLeft ? 160 : 640;
    // A rising sun with rays behind the beast.
    for (int i = 0; i < 18; ++i) {
        // Each ray spans 10 degrees and they start 20 degrees apart, so rays and gaps are equally
        // wide. Moving to the centre before the arc and closing the path makes the wedge.
        const double a = i * M_PI / 9;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 320);
        cairo_arc(cr, cx, 320, 520, a, a + M_PI / 18);
        cairo_close_path(cr);
        SetSource(cr, pal::gold.WithAlpha(0.07));
        cairo_fill(cr);
    }
    Glow(cr, cx, 320, 200, pal::lavaHot.WithAlpha(0.55), pal::gold.WithAlpha(0));
    // Drawn over the lower rays, so the sun seems to rise behind the landscape; the emblem then
    // goes on top of both.
    Horizon(cr, route, 0, 800, 500, 600);
    cairo_save(cr);
    cairo_translate(cr, cx, 300);
    cairo_scale(cr, 1.35, 1.35);
    route.emblem(cr);
    cairo_restore(cr);
    out.Bmp(std::string("data\\gfx\\") + route.key + ".bmp", picture, "screens");
}

void MakeCongratulationText(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    // No background is painted, so around the letters the picture keeps the alpha it starts with.
    Picture picture(500, 190);
    cairo_t* cr = picture.Cr();
    TextStyle title{Face::sansBold, 54, pal::lavaHot, pal::orange};
    title.outline = pal::ink;
    title.outlineWidth = 2.5;
    title.shadow = pal::ink.WithAlpha(0.55);
    title.shadowX = -4;
    title.shadowY = 4;
    // The title shrinks by one point at a time until it fits 480 of the 500 pixels, which leaves
    // at least 10 free on each side when centred.
    while (TextWidth(cr, title, texts.Get("congratulations.title")) > 480) {
        title.size -= 1;
    }
    DrawText(cr, title, texts.Get("congratulations.title"), 250, 80, Align::centre);
    TextStyle line{Face::sansBold, 17, pal::white, pal::ice};
    line.outline = pal::ink;
    line.outlineWidth = 1.5;
    // Only line1 is measured; line2 takes the size found for it, so the two lines match.
    while (TextWidth(cr, line, texts.Get("congratulations.line1")) > 490) {
        line.size -= 0.5;
    }
    DrawText(cr, line, texts.Get("congratulations.line1"), 250, 130, Align::centre);
    DrawText(cr, line, texts.Get("congratulations.line2"), 250, 160, Align::centre);
    out.Tga("data\\gfx\\congratext.tga", picture, "screens");
}

}  // namespace

// The names returned here become job names in PictureJobs. The lambdas need no capture because the
// routes table lives as long as the program, so MakeCongratulation can take its rows by reference
// whenever the job runs.
NamedMakers RouteScreenMakers()
{
    return {{"route selection", MakeWays},
            {"eagle ending", [](Output& out) { MakeCongratulation(out, routes[0], true); }},
            {"tiger ending", [](Output& out) { MakeCongratulation(out, routes[1], false); }},
            {"dragon ending", [](Output& out) { MakeCongratulation(out, routes[2], false); }},
            {"ending text", MakeCongratulationText}};
}

}  // namespace picturegen
