// The scrolling backgrounds: jungle, sea floor with its water layer, volcano over its lava.
// Each tiles without a seam in both directions: the noise repeats over the tile and every shape
// near an edge is drawn again on the far side. They stay dark and calm so that bullets and
// aliens stand out against them.

#include "Art.h"
#include "Noise.h"
#include "Palette.h"
#include "Random.h"
#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

namespace pal = palette;

constexpr int tileWidth = 800;
constexpr int tileHeight = 600;

// Eases from 0 at e0 to 1 at e1, flat at both ends and clamped outside. Smooth(0.69, 0.73, 0.71)
// has t = 0.5 and gives 0.5; a quarter of the way gives about 0.16. The two edges must differ.
double Smooth(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Calls draw(dx, dy) for each copy of a shape at (x, y) with the given reach that the tile
// shows, so shapes crossing an edge come back on the other side.
template <typename Draw>
void Wrapped(double x, double y, double reach, Draw draw)
{
    // Tries the tile and its eight neighbours. A shape at x = 790 with reach 30 is drawn in place
    // and again at x = -10. Reach must cover everything drawn, shadows included, or the far side
    // lacks a piece and a seam shows.
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const double cx = x + i * tileWidth;
            const double cy = y + j * tileHeight;
            if (cx + reach >= 0 && cx - reach <= tileWidth && cy + reach >= 0 &&
                cy - reach <= tileHeight) {
                draw(i * tileWidth, j * tileHeight);
            }
        }
    }
}

double Fractal(const std::vector<TileNoise>& octaves, int x, int y, double gain = 0.5)
{
    return TileNoise::Fractal(octaves, double(x) / tileWidth, double(y) / tileHeight, gain);
}

// ---- jungle ----

double RiverX(double y)
{
    // Whole numbers of waves over the tile height make the river leave the bottom where it enters
    // at the top. The centre line stays between 225 and 635, so its banks never reach the side
    // edges and need no wrapping.
    const double t = 2 * M_PI * y / tileHeight;
    return 430 + 150 * std::sin(t) + 55 * std::sin(2 * t + 1.3);
}

void RiverPath(cairo_t* cr)
{
    cairo_new_path(cr);
    // Runs 30 pixels past both ends so that the line's cut ends fall outside the picture. The
    // first cairo_line_to on an empty path acts as a move.
    for (int y = -30; y <= tileHeight + 30; y += 6) {
        cairo_line_to(cr, RiverX(y), y);
    }
}

void JungleGround(Picture& picture)
{
    const auto octaves = MakeOctaves(101, 8, 6, 5);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        const double n = Fractal(octaves, x, y);
        c = pal::leafDark.Mix(pal::sandDark, 0.25).Mix(pal::leaf, n * 0.5);
    });
}

void JungleRiver(cairo_t* cr)
{
    // Widest first: each stroke covers the middle of the one before and leaves its rims as banks.
    // The 80 over the 96 leaves 8 pixels on each side.
    const struct {
        double width;
        Colour colour;
    } strokes[] = {{96, pal::leafDark.Mix(pal::ink, 0.3)},
                   {80, pal::sandDark.Mix(pal::leaf, 0.3)},
                   {62, pal::sea.Mix(pal::leafDark, 0.5)},
                   {40, pal::sea.Mix(pal::leaf, 0.35)},
                   {6, pal::seaLight.WithAlpha(0.2)}};
    for (const auto& s : strokes) {
        // Built anew for each stroke because cairo_stroke clears the path.
        RiverPath(cr);
        SetSource(cr, s.colour);
        cairo_set_line_width(cr, s.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void TreeCrown(cairo_t* cr, double x, double y, double r, Random& random)
{
    // Shadow towards the lower left, the crown, then clumps of leaves lit from the upper right.
    GlowEllipse(cr, x - r * 0.35, y + r * 0.3, r * 1.05, r * 1.0, pal::ink.WithAlpha(0.55),
                pal::ink.WithAlpha(0));
    const Colour base = pal::leaf.Mix(pal::leafDark, random.Range(0, 0.5)).Mix(pal::teal, random.Range(0, 0.15));
    LitEllipse(cr, x, y, r, r * 0.95, base, screenLight, base.Mix(pal::ink, 0.45), 0.9);
    const int clumps = 6 + static_cast<int>(r / 6);
    for (int k = 0; k < clumps; ++k) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = random.Range(0, r * 0.6);
        const double cr2 = random.Range(r * 0.22, r * 0.4);
        // Higher for clumps lying on the side the light comes from. The mix below scales it by d /
        // r, so clumps near the middle of the crown barely differ.
        const double lit = 0.5 + 0.5 * (std::cos(a) * screenLight.x + std::sin(a) * screenLight.y);
        LitEllipse(cr, x + d * std::cos(a), y + d * std::sin(a), cr2, cr2,
                   base.Mix(pal::leafLight, 0.08 + 0.25 * lit * d / r), screenLight, base, 0);
    }
}

void MakeJungle(Output& out)
{
    Picture picture(tileWidth, tileHeight);
    cairo_t* cr = picture.Cr();
    // The ground sets every pixel outright, so it must come before the river and the trees.
    JungleGround(picture);
    JungleRiver(cr);
    Random random(202);
    for (int i = 0; i < 330; ++i) {
        const double x = random.Range(0, tileWidth);
        const double y = random.Range(0, tileHeight);
        const double r = random.Range(14, 38);
        // 48 is half the widest river stroke, so a crown may overhang the bank by half its radius.
        // With r = 30 the trunk must stand 63 pixels from the centre line, measured level.
        if (std::fabs(x - RiverX(y)) < 48 + r * 0.5) {
            continue;
        }
        // Each tree has its own generator, so changing how a crown is drawn does not move the
        // trees after it.
        Random crown(static_cast<uint32_t>(5000 + i));
        Wrapped(x, y, r * 1.6, [&](double dx, double dy) {
            // Every wrapped copy starts from the same random state. Sharing one generator would
            // give the two halves of a crown at opposite edges different leaves.
            Random copy = crown;
            TreeCrown(cr, x + dx, y + dy, r, copy);
        });
    }
    const auto grain = MakeOctaves(303, 40, 30, 2);
    // Runs last so that ground, river and trees are darkened alike; a noise of 0.5 scales by 0.83.
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        c = c.Scaled(0.72 + 0.22 * Fractal(grain, x, y)).WithAlpha(1);
    });
    out.Tga("data\\gfx\\jungle.tga", picture, "backgrounds");
}

// ---- sea ----

void SandRipples(Picture& picture)
{
    const auto warp = MakeOctaves(404, 5, 4, 3);
    const auto patches = MakeOctaves(405, 6, 5, 4);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        const double w = Fractal(warp, x, y);
        // 40 ripples down the tile lie 15 pixels apart, and 3 waves across tilt them. Both counts
        // must stay whole for the edges to meet; the warp noise only bends the lines.
        const double ripple = 0.5 + 0.5 * std::sin(2 * M_PI * (40.0 * y / tileHeight + 6 * w) +
                                                   2 * M_PI * 3.0 * x / tileWidth);
        const double patch = Fractal(patches, x, y);
        const Colour sand = pal::sandDark.Mix(pal::sand, 0.3 + 0.4 * ripple * patch);
        c = sand.Mix(pal::sea, 0.55).Mix(pal::seaDeep, 0.25 * (1 - patch));
    });
}

void Rock(cairo_t* cr, double x, double y, double r, Random& random)
{
    GlowEllipse(cr, x - r * 0.4, y + r * 0.35, r * 1.1, r * 0.9, pal::ink.WithAlpha(0.5),
                pal::ink.WithAlpha(0));
    cairo_new_path(cr);
    const int corners = 9;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * k / corners;
        // Uneven corner distances make the outline rough, and the 0.8 on y flattens the stone.
        const double rr = r * random.Range(0.75, 1.05);
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a) * 0.8);
    }
    cairo_close_path(cr);
    FillLit(cr, pal::basaltLight.Mix(pal::sea, 0.45), screenLight, x, y, r);
    Outline(cr, pal::seaDeep.Mix(pal::ink, 0.5), 1.2);
    cairo_new_path(cr);
}

void Coral(cairo_t* cr, double x, double y, double size, Random& random)
{
    const Colour colour = (random.Unit() < 0.5 ? pal::pink : pal::orange).Mix(pal::sea, 0.45);
    for (int b = 0; b < 6; ++b) {
        // Up is -M_PI / 2 because y grows downwards. Branches start within 1.3 radians of it and
        // bend a little at each of the four joints.
        double a = -M_PI / 2 + random.Range(-1.3, 1.3);
        double px = x;
        double py = y;
        cairo_new_path(cr);
        cairo_move_to(cr, px, py);
        for (int s = 0; s < 4; ++s) {
            a += random.Range(-0.5, 0.5);
            px += size * 0.28 * std::cos(a);
            py += size * 0.28 * std::sin(a);
            cairo_line_to(cr, px, py);
        }
        // The path is preserved so that the colour pass follows exactly the same branch as the
        // dark rim.
        for (int pass = 0; pass < 2; ++pass) {
            SetSource(cr, pass == 0 ? pal::seaDeep.Mix(pal::ink, 0.4) : colour);
            cairo_set_line_width(cr, pass == 0 ? 5.2 : 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
        Glow(cr, px, py, 3, colour.Mix(pal::white, 0.4), colour.WithAlpha(0));
    }
}

void Seaweed(cairo_t* cr, double x, double y, double length, Random& random)
{
    const double phase = random.Range(0, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    for (int s = 1; s <= 10; ++s) {
        cairo_line_to(cr, x + 3 * std::sin(phase + s * 0.4), y - length * s / 10);
    }
    for (int pass = 0; pass < 2; ++pass) {
        SetSource(cr, pass == 0 ? pal::seaDeep : pal::teal.Mix(pal::leaf, 0.5).Mix(pal::sea, 0.3));
        cairo_set_line_width(cr, pass == 0 ? 5 : 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void MakeMarine(Output& out)
{
    Picture picture(tileWidth, tileHeight);
    cairo_t* cr = picture.Cr();
    SandRipples(picture);
    Random random(505);
    for (int i = 0; i < 70; ++i) {
        const double x = random.Range(0, tileWidth);
        const double y = random.Range(0, tileHeight);
        const int kind = random.Below(3);
        const double size = random.Range(12, 34);
        const uint32_t seed = 6000u + static_cast<uint32_t>(i);
        // The longest coral branch runs 4 * 0.28 * 1.6 = 1.79 times size, so the reach must grow
        // if the corals do.
        Wrapped(x, y, size * 2, [&](double dx, double dy) {
            // Seeded anew for each copy, so a rock or coral cut by an edge continues unchanged on
            // the far side.
            Random shape(seed);
            if (kind == 0) {
                Rock(cr, x + dx, y + dy, size, shape);
            } else if (kind == 1) {
                Coral(cr, x + dx, y + dy, size * 1.6, shape);
            } else {
                for (int k = 0; k < 4; ++k) {
                    Seaweed(cr, x + dx + k * 5, y + dy, size * 1.4, shape);
                }
            }
        });
    }
    const auto light = MakeOctaves(506, 4, 3, 3);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        c = c.Scaled(0.7 + 0.25 * Fractal(light, x, y)).WithAlpha(1);
    });
    out.Tga("data\\gfx\\marine.tga", picture, "backgrounds");
}

void MakeWater(Output& out)
{
    // Light rippling through the surface: bright caustic lines over a faint blue veil.
    Picture picture(tileWidth, tileHeight);
    const auto a = MakeOctaves(707, 6, 5, 3);
    const auto b = MakeOctaves(708, 7, 6, 3);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        // Folds the noise so that it peaks at 1 where the value is 0.5, which turns the contour
        // into a line.
        const double ra = 1 - std::fabs(2 * Fractal(a, x, y, 0.45) - 1);
        const double rb = 1 - std::fabs(2 * Fractal(b, x, y, 0.45) - 1);
        // The high power thins the lines: 0.9 falls to about 0.35 and 0.5 to 0.001. Taking the
        // larger field lets two nets of lines cross.
        const double caustic = std::pow(std::max(ra, rb), 10);
        c = pal::seaLight.Mix(pal::cyanLight, caustic).WithAlpha(0.07 + 0.26 * caustic);
    });
    out.Tga("data\\gfx\\water.tga", picture, "backgrounds");
}

// ---- volcano ----

struct VolcanoField {
    std::vector<TileNoise> pools = MakeOctaves(909, 5, 4, 4);
    std::vector<TileNoise> channels = MakeOctaves(910, 3, 3, 4);
    std::vector<TileNoise> rock = MakeOctaves(911, 10, 8, 5);

    // 1 inside a lava opening, 0 on solid rock, smooth at the edges.
    double Opening(int x, int y) const
    {
        const double pool = Fractal(pools, x, y);
        const double ridge = 1 - std::fabs(2 * Fractal(channels, x, y) - 1);
        // Pools open where their noise is high, channels along the thin line where theirs is near
        // 0.5: a ridge above 0.965 means a value between about 0.483 and 0.517.
        return std::max(Smooth(0.69, 0.73, pool), Smooth(0.965, 0.985, ridge));
    }
    double Heat(int x, int y) const
    {
        const double pool = Fractal(pools, x, y);
        const double ridge = 1 - std::fabs(2 * Fractal(channels, x, y) - 1);
        // These ranges start below those in Opening, so the rock glows before it gives way. At a
        // pool value of 0.69, where the opening begins, heat is already 0.84.
        return std::max(Smooth(0.6, 0.72, pool), Smooth(0.9, 0.975, ridge));
    }
};

void MakeVolcano(Output& out)
{
    Picture picture(tileWidth, tileHeight);
    const VolcanoField field;
    const auto cracks = MakeOctaves(912, 12, 9, 3);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        const double n = Fractal(field.rock, x, y);
        const double crack = 1 - std::fabs(2 * Fractal(cracks, x, y) - 1);
        Colour rock = pal::basalt.Mix(pal::basaltLight, std::pow(n, 1.5) * 0.9);
        rock = rock.Mix(pal::ink, Smooth(0.9, 0.97, crack) * 0.7);
        // Light from the upper right on the rock's relief.
        const double slope = Fractal(field.rock, x + 2, y - 2) - n;
        rock = rock.Scaled(std::clamp(1.0 + slope * 6, 0.6, 1.4));
        const double heat = field.Heat(x, y);
        rock = rock.Mix(pal::ember, heat * 0.45).Mix(pal::lava, Smooth(0.8, 1.0, heat) * 0.45);
        // Openings become transparent so that a layer beneath shows through. The colour there is
        // still heated rock, so half-open edges blend from a glow.
        c = rock.WithAlpha(1 - field.Opening(x, y));
    });
    out.Tga("data\\gfx\\volcano.tga", picture, "backgrounds");
}

void MakeLava(Output& out)
{
    Picture picture(tileWidth, tileHeight);
    const auto flow = MakeOctaves(913, 6, 4, 5);
    const auto warp = MakeOctaves(914, 3, 3, 3);
    picture.ForEachPixel([&](int x, int y, Colour& c) {
        const double w = Fractal(warp, x, y);
        // The warp repeats with the tile, so opposite edges are shifted equally and still meet.
        // Shifted coordinates may pass 1, which relies on the noise repeating.
        const double n = TileNoise::Fractal(flow, double(x) / tileWidth + 0.15 * w,
                                            double(y) / tileHeight + 0.3 * w, 0.55);
        // Stretches noise from 0.3 to 0.8 over the full range; 0.55 gives 0.5, where ember is
        // complete and lava begins.
        const double t = std::clamp((n - 0.3) * 2.0, 0.0, 1.0);
        // Dark crust with glowing veins; the game dims it further with its glow colour.
        Colour lava = pal::crimsonDark.Mix(pal::basalt, 0.4).Mix(pal::ember, Smooth(0.2, 0.5, t));
        lava = lava.Mix(pal::lava, Smooth(0.5, 0.8, t)).Mix(pal::lavaHot, Smooth(0.8, 1.0, t));
        c = lava.WithAlpha(1);
    });
    out.Tga("data\\gfx\\lava.tga", picture, "backgrounds");
}

}  // namespace

// Only pairs names with functions; drawing starts when a maker is called. Each one fills its own
// picture, so they can run in any order.
NamedMakers BackgroundMakers()
{
    return {{"jungle", MakeJungle}, {"marine", MakeMarine}, {"water", MakeWater},
            {"volcano", MakeVolcano}, {"lava", MakeLava}};
}

}  // namespace picturegen
