// The effects sheet "data\gfx\weapons.tga": shots, bullets, flames, particles and beams, each
// drawn into the rectangle the game cuts for it. Most are drawn additively by the game, so they
// are glows whose colour times alpha is the light they add; the few drawn with normal blending
// (eggs, clouds, the boss's shot, the lightning) carry a real alpha mask.

#include "Art.h"
#include "Palette.h"
#include "Random.h"
#include "Shading.h"
#include "Text.h"

#include "world/EffectSheet.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace picturegen {

namespace {

using sheet::Rect;
namespace pal = palette;

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

Box BoxOf(const Rect& r) { return {double(r.left), double(r.top), double(r.Width()), double(r.Height())}; }

Colour Hot(const Colour& c, double a = 1) { return c.WithAlpha(a); }

// One zone of a light: a distance from its centre (0..1 of its radii) and the colour there.
struct Zone {
    double at;
    Colour colour;
};

// A round (or elliptical) light made of zones: a hot core, its colour, a soft rim fading to
// nothing at the radii, so that zoomed and turned sprites show no edge.
void Radiance(cairo_t* cr, double cx, double cy, double rx, double ry, std::initializer_list<Zone> zones)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    for (const Zone& z : zones) {
        cairo_pattern_add_color_stop_rgba(p, z.at, z.colour.r, z.colour.g, z.colour.b, z.colour.a);
    }
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A spark: white-hot core, its colour, a rim that glows out to nothing.
void Spark(cairo_t* cr, double cx, double cy, double r, const Colour& core, const Colour& rim)
{
    Radiance(cr, cx, cy, r, r,
             {{0, Hot(pal::white)}, {0.22, Hot(core)}, {0.5, Hot(rim, 0.55)}, {0.78, Hot(rim, 0.16)},
              {1, Hot(rim, 0)}});
}

// The wide, faint glow around a bright light.
void Bloom(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& colour, double strength)
{
    Radiance(cr, cx, cy, rx, ry,
             {{0, Hot(colour, strength)}, {0.25, Hot(colour, strength * 0.55)}, {0.55, Hot(colour, strength * 0.2)},
              {1, Hot(colour, 0)}});
}

// A glowing capsule along the box's height (shots flying up): white core, coloured halo.
// A shot flying up: a white-hot core the height of the box, pointed at the top, in a halo of its
// colour that fills the box and fades out at its edges.
void Capsule(cairo_t* cr, const Box& b, const Colour& halo, double coreWidth)
{
    Radiance(cr, b.cx(), b.cy(), b.w / 2, b.h / 2,
             {{0, Hot(halo, 1)}, {0.45, Hot(halo, 0.75)}, {0.8, Hot(halo, 0.25)}, {1, Hot(halo, 0)}});
    Radiance(cr, b.cx(), b.cy() + 0.5, coreWidth / 2 + 0.6, b.h / 2 - 0.5,
             {{0, Hot(pal::white)}, {0.55, Hot(pal::white, 0.95)}, {1, Hot(halo, 0)}});
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + M_PI * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
    }
    cairo_close_path(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double rx, double ry, double thickness,
          const Colour& colour)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    const double t = thickness / std::max(rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 1 - 2 * t, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A flame with its root at the top of the box and its tail towards the bottom.
void Flame(cairo_t* cr, const Box& b, const Colour& core, const Colour& outer)
{
    const double cx = b.cx();
    auto shape = [&](double inset, double tail) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, b.y + inset);
        cairo_curve_to(cr, cx + b.w / 2 - inset, b.y + b.h * 0.15, cx + b.w * 0.3 - inset,
                       b.y + b.h * 0.6, cx, b.y + b.h * tail);
        cairo_curve_to(cr, cx - b.w * 0.3 + inset, b.y + b.h * 0.6, cx - b.w / 2 + inset,
                       b.y + b.h * 0.15, cx, b.y + inset);
        cairo_close_path(cr);
    };
    shape(0.5, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(p, 0, outer.r, outer.g, outer.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.5, outer.r, outer.g, outer.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::ember.r, pal::ember.g, pal::ember.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    shape(b.w * 0.22, 0.55);
    p = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, core.r, core.g, core.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, core.r, core.g, core.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A ragged glowing cloud made of overlapping soft blobs.
void Cloud(cairo_t* cr, const Box& b, const Colour& core, const Colour& edge, uint32_t seed,
           int blobs)
{
    Random random(seed);
    const double r = std::min(b.w, b.h) / 2;
    for (int i = 0; i < blobs; ++i) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = random.Range(0, r * 0.45);
        const double br = random.Range(r * 0.35, r * 0.6);
        Glow(cr, b.cx() + d * std::cos(a), b.cy() + d * std::sin(a), br, core.WithAlpha(core.a * 0.6),
             edge.WithAlpha(0));
    }
    Glow(cr, b.cx(), b.cy(), r * 0.45, core, edge.WithAlpha(0));
}

void DrawNeedle(cairo_t* cr, const Box& b) { Capsule(cr, b, pal::cyan, 2); }

// The bolt: a round, electric head with a tail, bluer and bigger than the needle.
void DrawBolt(cairo_t* cr, const Box& b)
{
    const Colour azure = pal::cyan.Mix(pal::violetLight, 0.35);
    Radiance(cr, b.cx(), b.cy() + 2, b.w / 2, b.h / 2 - 2,
             {{0, Hot(azure, 0.9)}, {0.5, Hot(azure, 0.45)}, {1, Hot(azure, 0)}});
    Radiance(cr, b.cx(), b.y + b.h * 0.58, 1.4, b.h * 0.36, {{0, Hot(pal::cyanLight)}, {1, Hot(azure, 0)}});
    Spark(cr, b.cx(), b.y + 5, 4, pal::cyanLight, azure);
}

void DrawMissile(cairo_t* cr, const Box& b)
{
    // An energy torpedo: bright warhead, glowing body and a long exhaust plume.
    GlowEllipse(cr, b.cx(), b.y + b.h * 0.42, b.w / 2, b.h * 0.42, Hot(pal::cyan, 0.55),
                Hot(pal::cyan, 0));
    cairo_new_path(cr);
    RoundedRectPath(cr, b.cx() - 4, b.y + 8, 8, b.h * 0.55, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.cx() - 4, 0, b.cx() + 4, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::steelLight.r, pal::steelLight.g, pal::steelLight.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::steel.r, pal::steel.g, pal::steel.b, 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Glow(cr, b.cx(), b.y + 9, 7, Hot(pal::white), Hot(pal::cyan, 0));
    Flame(cr, {b.cx() - 7, b.y + b.h * 0.58, 14, b.h * 0.42}, pal::cyanLight, pal::cyan);
    // Fins.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, b.cx() + side * 4, b.y + b.h * 0.45);
        cairo_line_to(cr, b.cx() + side * 11, b.y + b.h * 0.62);
        cairo_line_to(cr, b.cx() + side * 4, b.y + b.h * 0.6);
        cairo_close_path(cr);
        SetSource(cr, Hot(pal::cyanLight, 0.8));
        cairo_fill(cr);
    }
}

void DrawFlameShot(cairo_t* cr, const Box& b)
{
    // A fireball flying up: hot head at the top, tail below, all in a warm glow.
    Bloom(cr, b.cx(), b.cy(), b.w / 2, b.h / 2, pal::orange, 0.45);
    Flame(cr, {b.x + 1, b.y + 3, b.w - 2, b.h - 4}, pal::lavaHot, pal::orange);
    Spark(cr, b.cx(), b.y + b.w / 2, b.w / 2 - 0.5, pal::lavaHot, pal::orange);
}

void DrawRay(cairo_t* cr, const Box& b)
{
    Radiance(cr, b.cx(), b.cy(), b.w / 2, b.h / 2,
             {{0, Hot(pal::acid, 1)}, {0.5, Hot(pal::acid, 0.6)}, {1, Hot(pal::acid, 0)}});
    Radiance(cr, b.cx(), b.cy(), 1.3, b.h / 2 - 2, {{0, Hot(pal::white)}, {0.7, Hot(pal::white, 0.9)}, {1, Hot(pal::acid, 0)}});
}

void DrawBeam(cairo_t* cr, const Box& b)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0);
    const Colour v = pal::violetLight;
    cairo_pattern_add_color_stop_rgba(p, 0, v.r, v.g, v.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, v.r, v.g, v.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, v.r, v.g, v.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, v.r, v.g, v.b, 0);
    cairo_rectangle(cr, b.x, b.y + 4, b.w, b.h - 8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    GlowEllipse(cr, b.cx(), b.y + 6, b.w / 2, 6, Hot(pal::white), Hot(v, 0));
    // Pulses along the beam.
    for (double y = b.y + 20; y < b.y + b.h - 10; y += 24) {
        GlowEllipse(cr, b.cx(), y, b.w / 2, 5, Hot(pal::white, 0.6), Hot(v, 0));
    }
}

void DrawShield(cairo_t* cr, const Box& b)
{
    const double r = b.w / 2 - 1;
    Glow(cr, b.cx(), b.cy(), r, Hot(pal::cyan, 0.12), Hot(pal::cyan, 0.05));
    Ring(cr, b.cx(), b.cy(), r, r, 7, Hot(pal::cyan, 0.85));
    // A bright arc where the light strikes the bubble (upper right).
    cairo_new_path(cr);
    cairo_arc(cr, b.cx(), b.cy(), r - 8, -M_PI * 0.45, -M_PI * 0.05);
    SetSource(cr, Hot(pal::white, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Hexagonal cells, faint.
    cairo_set_line_width(cr, 0.8);
    SetSource(cr, Hot(pal::cyanLight, 0.22));
    for (int row = -4; row <= 4; ++row) {
        for (int col = -4; col <= 4; ++col) {
            const double x = b.cx() + col * 12 + (row % 2 ? 6 : 0);
            const double y = b.cy() + row * 10.4;
            if (std::hypot(x - b.cx(), y - b.cy()) > r - 10) {
                continue;
            }
            cairo_new_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 3 * k + M_PI / 6;
                cairo_line_to(cr, x + 6.5 * std::cos(a), y + 6.5 * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_stroke(cr);
        }
    }
}

void DrawExhaustLong(cairo_t* cr, const Box& b) { Flame(cr, b, pal::cyanLight, pal::orange); }

void DrawExhaustShort(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.y + 7, 8, Hot(pal::orange, 0.8), Hot(pal::orange, 0));
    Flame(cr, {b.x + 2, b.y, b.w - 4, b.h}, pal::lavaHot, pal::orange);
}

void DrawExhaustWide(cairo_t* cr, const Box& b)
{
    for (int i = 0; i < 3; ++i) {
        const double w = b.w / 3;
        Flame(cr, {b.x + i * w, b.y, w, b.h}, pal::cyanLight, pal::magenta);
    }
}

// Smoke on the additive blend: a faint, soft, bluish-grey haze with no edge at all, since the
// swelling glow of particle kind 8 zooms it thirty times.
void DrawSmokePuff(cairo_t* cr, const Box& b)
{
    const Colour haze = pal::steelLight.Mix(pal::violetLight, 0.2);
    Radiance(cr, b.cx(), b.cy(), b.w / 2, b.h / 2,
             {{0, Hot(pal::white, 0.75)}, {0.3, Hot(haze, 0.55)}, {0.65, Hot(haze, 0.2)}, {1, Hot(haze, 0)}});
}

// Small enemy shots: a solid bright core so they read on any background, then a halo.
void Pellet(cairo_t* cr, const Box& b, const Colour& halo)
{
    GlowEllipse(cr, b.cx(), b.cy(), b.w / 2 + 0.5, b.h / 2 + 0.5, Hot(halo), Hot(halo, 0.2));
    GlowEllipse(cr, b.cx(), b.cy(), b.w * 0.32, b.h * 0.32, Hot(pal::white), Hot(pal::white, 0.6));
}

void DrawRoundShot(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::crimson), Hot(pal::crimson, 0.1));
    Glow(cr, b.cx(), b.cy(), b.w / 3, Hot(pal::white), Hot(pal::orange, 0.5));
}

// Enemy bullet kind 2 and the sparks of a small alien's death: a round white-hot pellet in a gold
// glow.
void DrawSmallShot(cairo_t* cr, const Box& b)
{
    Radiance(cr, b.cx(), b.cy(), b.w / 2, b.h / 2,
             {{0, Hot(pal::white)}, {0.3, Hot(pal::white, 0.95)}, {0.55, Hot(pal::lavaHot, 0.85)},
              {0.85, Hot(pal::orange, 0.3)}, {1, Hot(pal::orange, 0)}});
}

void DrawBlade(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::magenta, 0.5), Hot(pal::magenta, 0));
    cairo_new_path(cr);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        auto at = [&](double u, double v) {
            cairo_line_to(cr, b.cx() + u * ca - v * sa, b.cy() + u * sa + v * ca);
        };
        at(2, -2);
        at(10, -4);
        at(7, 1);
        at(2, 2);
    }
    cairo_close_path(cr);
    SetSource(cr, Hot(pal::pink, 0.95));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.cy(), 3, Hot(pal::white), Hot(pal::pink, 0));
}

void DrawPlasma(cairo_t* cr, const Box& b)
{
    GlowEllipse(cr, b.cx(), b.cy(), b.w / 2, b.h / 2, Hot(pal::acid), Hot(pal::acidDark, 0));
    Glow(cr, b.cx() + 1, b.cy() - 1, 3, Hot(pal::white), Hot(pal::acid, 0));
}

void DrawStarShot(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::magenta, 0.7), Hot(pal::magenta, 0));
    Star(cr, b.cx(), b.cy(), b.h / 2 - 0.5, 2.5, 4, 0);
    SetSource(cr, Hot(pal::pink, 0.9));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.cy(), 3, Hot(pal::white), Hot(pal::pink, 0));
}

void DrawEnemyMissile(cairo_t* cr, const Box& b)
{
    // Nose at the top of the sheet; the game flips it to fly down with its flame above.
    cairo_new_path(cr);
    cairo_move_to(cr, b.cx(), b.y);
    cairo_curve_to(cr, b.cx() + 3.5, b.y + 3, b.cx() + 3, b.y + 9, b.cx() + 2.5, b.y + 13);
    cairo_line_to(cr, b.cx() - 2.5, b.y + 13);
    cairo_curve_to(cr, b.cx() - 3, b.y + 9, b.cx() - 3.5, b.y + 3, b.cx(), b.y);
    cairo_close_path(cr);
    SetSource(cr, Hot(pal::crimson, 0.9));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.y + 3, 2.5, Hot(pal::white), Hot(pal::pink, 0));
    Flame(cr, {b.x, b.y + 12, b.w, b.h - 12}, pal::lavaHot, pal::orange);
}

void DrawAimedShot(cairo_t* cr, const Box& b) { Pellet(cr, b, pal::pink); }

void EggShape(cairo_t* cr, const Box& b)
{
    cairo_new_path(cr);
    const double cx = b.cx();
    cairo_move_to(cr, cx, b.y + 0.8);
    cairo_curve_to(cr, cx + b.w * 0.48, b.y + 1, cx + b.w * 0.5, b.y + b.h - 2, cx, b.y + b.h - 0.8);
    cairo_curve_to(cr, cx - b.w * 0.5, b.y + b.h - 2, cx - b.w * 0.48, b.y + 1, cx, b.y + 0.8);
    cairo_close_path(cr);
}

void DrawEgg(cairo_t* cr, const Box& b)
{
    EggShape(cr, b);
    FillLit(cr, pal::moss.Mix(pal::bone, 0.45), screenLight, b.cx(), b.cy() + 2, b.h / 2);
    Outline(cr, pal::ink, 1.1);
    cairo_new_path(cr);
    Random random(88);
    for (int i = 0; i < 5; ++i) {
        EllipsePath(cr, b.cx() + random.Range(-4, 4), b.y + random.Range(7, b.h - 5),
                    random.Range(1, 2), random.Range(1, 2.2));
    }
    SetSource(cr, pal::acidDark.WithAlpha(0.7));
    cairo_fill(cr);
    // A glimpse of what grows inside.
    Glow(cr, b.cx(), b.cy() + 3, 4, pal::acid.WithAlpha(0.5), pal::acid.WithAlpha(0));
    Specular(cr, b.cx() + 3, b.y + 6, 2.2, 3.5, 0.85);
}

void DrawEggShadow(cairo_t* cr, const Box& b)
{
    EggShape(cr, b);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
}

void DrawEggFleck(cairo_t* cr, const Box& b)
{
    // Lies inside the egg shadow: the shadow only uses alpha, the fleck adds its colour.
    Radiance(cr, b.cx(), b.cy(), b.w / 2 + 0.3, b.h / 2 + 0.3,
             {{0, Hot(pal::ice)}, {0.5, Hot(pal::acid, 0.9)}, {1, Hot(pal::acid, 0.3)}});
}

void DrawSpore(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::acid, 0.7), Hot(pal::acid, 0));
    Star(cr, b.cx(), b.cy(), b.w / 2 - 0.5, 2.5, 7, 0.2);
    SetSource(cr, Hot(pal::moss, 0.8));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.cy(), 3, Hot(pal::lavaHot), Hot(pal::acid, 0));
}

void DrawBomb(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::orange, 0.7), Hot(pal::ember, 0));
    Star(cr, b.cx(), b.cy(), b.w / 2 - 0.5, 4, 6, 0);
    SetSource(cr, Hot(pal::ember, 0.9));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.cy(), 4, Hot(pal::lavaHot), Hot(pal::orange, 0));
}

void DrawSmokeRing(cairo_t* cr, const Box& b)
{
    Ring(cr, b.cx(), b.cy(), b.w / 2 - 0.5, b.h / 2 - 0.5, 4, pal::violetLight.WithAlpha(0.8));
}

void DrawDimCloud(cairo_t* cr, const Box& b)
{
    Random random(1313);
    for (int i = 0; i < 26; ++i) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = random.Range(0, b.w * 0.28);
        const double r = random.Range(b.w * 0.16, b.w * 0.3);
        const Colour c = pal::basalt.Mix(pal::violet, random.Range(0, 0.25));
        GlowEllipse(cr, b.cx() + d * std::cos(a), b.cy() + d * std::sin(a) * 1.15, r, r * 1.1,
                    c.WithAlpha(0.55), c.WithAlpha(0));
    }
}

void DrawBossShot(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, pal::magenta.WithAlpha(0.6), pal::magenta.WithAlpha(0));
    LitEllipse(cr, b.cx(), b.cy(), 5.5, 5.5, pal::violet, screenLight, pal::ink, 1.0);
    Glow(cr, b.cx(), b.cy(), 3, pal::pink, pal::pink.WithAlpha(0));
    Specular(cr, b.cx() + 2, b.cy() - 2, 1.6, 1.6, 0.9);
}

void DrawEmber(cairo_t* cr, const Box& b) { Spark(cr, b.cx(), b.cy(), b.w / 2, pal::lavaHot, pal::orange); }

// A small alien's death (it grows and fades as it turns): a white-hot flash in the middle and
// the bright ring it throws out.
void DrawShockRing(cairo_t* cr, const Box& b)
{
    const double r = std::min(b.w, b.h) / 2 - 0.5;
    Radiance(cr, b.cx(), b.cy(), r, r,
             {{0, Hot(pal::white, 0.95)}, {0.18, Hot(pal::lavaHot, 0.6)}, {0.42, Hot(pal::orange, 0.15)},
              {0.6, Hot(pal::lavaHot, 0.12)}, {0.78, Hot(pal::white, 0.9)}, {0.88, Hot(pal::lavaHot, 0.45)},
              {1, Hot(pal::orange, 0)}});
}

// A fireball of the big explosions (zoomed up to five times): billows of flame round a
// white-hot heart, every billow fading to nothing.
void DrawFireCloud(cairo_t* cr, const Box& b)
{
    Random random(44);
    const double r = std::min(b.w, b.h) / 2;
    Bloom(cr, b.cx(), b.cy(), r, r, pal::ember, 0.5);
    for (int i = 0; i < 9; ++i) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = random.Range(r * 0.15, r * 0.42);
        const double br = random.Range(r * 0.3, r * 0.5);
        Radiance(cr, b.cx() + d * std::cos(a), b.cy() + d * std::sin(a), br, br,
                 {{0, Hot(pal::orange, 0.7)}, {0.5, Hot(pal::lava, 0.35)}, {1, Hot(pal::ember, 0)}});
    }
    Spark(cr, b.cx(), b.cy(), r * 0.55, pal::lavaHot, pal::orange);
}

// A hit: a four-pointed glint with a hot centre.
void DrawHitSpark(cairo_t* cr, const Box& b)
{
    Spark(cr, b.cx(), b.cy(), b.w / 2, pal::cyanLight, pal::cyan);
    Star(cr, b.cx(), b.cy(), b.w / 2 - 0.3, 0.8, 4, 0);
    SetSource(cr, Hot(pal::white, 0.75));
    cairo_fill(cr);
}

void DrawDrainSpark(cairo_t* cr, const Box& b)
{
    Radiance(cr, b.cx(), b.cy(), b.w / 2 + 0.3, b.h / 2 + 0.3,
             {{0, Hot(pal::white)}, {0.5, Hot(pal::pink, 0.9)}, {1, Hot(pal::pink, 0.35)}});
}

// The smoke a burst leaves (particle kinds 9, 21, 23; zoomed up to five times): a soft, dusky
// haze, lit warm from within, with no edge.
void DrawExplosionPuff(cairo_t* cr, const Box& b)
{
    Random random(91);
    const double r = std::min(b.w, b.h) / 2;
    const Colour smoke = pal::basaltLight.Mix(pal::orange, 0.25);
    for (int i = 0; i < 7; ++i) {
        const double a = random.Range(0, 2 * M_PI);
        const double d = random.Range(0, r * 0.35);
        const double br = random.Range(r * 0.45, r * 0.62);
        Radiance(cr, b.cx() + d * std::cos(a), b.cy() + d * std::sin(a), br, br,
                 {{0, Hot(smoke, 0.4)}, {0.55, Hot(smoke, 0.18)}, {1, Hot(smoke, 0)}});
    }
    Radiance(cr, b.cx(), b.cy(), r * 0.5, r * 0.5, {{0, Hot(pal::orange, 0.5)}, {1, Hot(pal::ember, 0)}});
}

void DrawFlameTongue(cairo_t* cr, const Box& b)
{
    Bloom(cr, b.cx(), b.cy(), b.w / 2, b.h / 2, pal::orange, 0.4);
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_rotate(cr, M_PI);
    Flame(cr, {-b.w / 2 + 1, -b.h / 2 + 1, b.w - 2, b.h - 2}, pal::lavaHot, pal::orange);
    cairo_restore(cr);
}

// The flash of a spore's death: a bloom with long flares across it and a white core.
void DrawBurstFlash(cairo_t* cr, const Box& b)
{
    Bloom(cr, b.cx(), b.cy(), b.w / 2, b.h / 2, pal::violetLight, 0.8);
    Radiance(cr, b.cx(), b.cy(), 2.5, b.h / 2 - 1, {{0, Hot(pal::white)}, {0.6, Hot(pal::violetLight, 0.6)}, {1, Hot(pal::violet, 0)}});
    Radiance(cr, b.cx(), b.cy(), b.w / 2 - 1, 2.2, {{0, Hot(pal::white, 0.9)}, {0.6, Hot(pal::violetLight, 0.5)}, {1, Hot(pal::violet, 0)}});
    Spark(cr, b.cx(), b.cy(), b.w * 0.3, pal::white, pal::violetLight);
}

// A glowing scrap of an alien's shell tumbling away: a jagged white-hot sliver in an amber glow.
void DrawShard(cairo_t* cr, const Box& b)
{
    Bloom(cr, b.cx(), b.cy(), b.w / 2, b.h / 2, pal::orange, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, b.cx() - 4.5, b.cy() - 2.5);
    cairo_line_to(cr, b.cx() + 1, b.cy() - 3.2);
    cairo_line_to(cr, b.cx() + 4.5, b.cy() + 0.5);
    cairo_line_to(cr, b.cx() + 0.5, b.cy() + 3);
    cairo_line_to(cr, b.cx() - 2, b.cy() + 0.8);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.cx() - 4, b.cy() - 3, b.cx() + 4, b.cy() + 3);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, pal::lavaHot.r, pal::lavaHot.g, pal::lavaHot.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::orange.r, pal::orange.g, pal::orange.b, 0.8);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, Hot(pal::lavaHot, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The shock wave of a big explosion (zoomed three to six times): a soft bright ring round a
// fading fireball.
void DrawBlastWave(cairo_t* cr, const Box& b)
{
    const double r = std::min(b.w, b.h) / 2 - 0.5;
    Radiance(cr, b.cx(), b.cy(), r, r,
             {{0, Hot(pal::white, 0.9)}, {0.25, Hot(pal::lavaHot, 0.55)}, {0.55, Hot(pal::orange, 0.25)},
              {0.78, Hot(pal::lavaHot, 0.7)}, {0.86, Hot(pal::orange, 0.35)}, {1, Hot(pal::ember, 0)}});
}

void DrawTeleportFlash(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::violet, 0.7), Hot(pal::violet, 0));
    Random random(18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12 + random.Range(-0.1, 0.1);
        const double len = random.Range(b.w * 0.25, b.w * 0.48);
        cairo_pattern_t* p = cairo_pattern_create_linear(b.cx(), b.cy(), b.cx() + len * std::cos(a),
                                                         b.cy() + len * std::sin(a));
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, pal::cyan.r, pal::cyan.g, pal::cyan.b, 0);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, i % 2 ? 1.5 : 3);
        cairo_move_to(cr, b.cx(), b.cy());
        cairo_line_to(cr, b.cx() + len * std::cos(a), b.cy() + len * std::sin(a));
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }
    Ring(cr, b.cx(), b.cy(), b.w * 0.3, b.w * 0.3, 6, pal::cyanLight.WithAlpha(0.7));
    Glow(cr, b.cx(), b.cy(), b.w * 0.18, Hot(pal::white), Hot(pal::violetLight, 0));
}

void DrawTentacleBlob(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::magenta, 0.9), Hot(pal::violet, 0));
    Glow(cr, b.cx(), b.cy(), b.w / 4, Hot(pal::pink), Hot(pal::magenta, 0));
}

void DrawTractorRing(cairo_t* cr, const Box& b)
{
    Ring(cr, b.cx(), b.cy(), b.w / 2 - 0.5, b.h / 2 - 0.5, 4, pal::acid.Mix(pal::cyan, 0.5));
}

void DrawChargeGlow(cairo_t* cr, const Box& b)
{
    Glow(cr, b.cx(), b.cy(), b.w / 2, Hot(pal::cyan, 0.8), Hot(pal::cyan, 0));
    Star(cr, b.cx(), b.cy(), b.w / 2 - 1, 3, 4, 0.3);
    SetSource(cr, Hot(pal::cyanLight, 0.7));
    cairo_fill(cr);
    Glow(cr, b.cx(), b.cy(), b.w / 5, Hot(pal::white), Hot(pal::cyanLight, 0));
}

void DrawCannonOrb(cairo_t* cr, const Box& b)
{
    Cloud(cr, b, pal::orange, pal::crimson, 12, 8);
    Glow(cr, b.cx(), b.cy(), b.w * 0.3, Hot(pal::lavaHot), Hot(pal::orange, 0));
    Glow(cr, b.cx(), b.cy(), b.w * 0.14, Hot(pal::white), Hot(pal::lavaHot, 0));
}

void DrawLaserSegment(cairo_t* cr, const Box& b)
{
    // Constant down its length so segments 51 pixels apart join without a seam.
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0);
    const Colour c = pal::crimson;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.42, pal::pink.r, pal::pink.g, pal::pink.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.58, pal::pink.r, pal::pink.g, pal::pink.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A jagged electric stroke from (x0, y0) to (x1, y1) with a glow around it (normal blending:
// the alpha carries the glow).
void Zigzag(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t seed, double width,
            double fade0, double fade1)
{
    Random random(seed);
    const int steps = 7;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double jitter = (i == 0 || i == steps) ? 0 : random.Range(-5, 5);
        points.emplace_back(x0 + (x1 - x0) * t + jitter, y0 + (y1 - y0) * t);
    }
    const struct {
        double width;
        Colour colour;
    } passes[] = {{width * 7, pal::violet.WithAlpha(0.2)},
                  {width * 2.6, pal::cyan.WithAlpha(0.45)},
                  {width, pal::white}};
    for (const auto& pass : passes) {
        cairo_new_path(cr);
        for (const auto& [x, y] : points) {
            cairo_line_to(cr, x, y);
        }
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        const Colour c = pass.colour;
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a * fade0);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a * fade1);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, pass.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }
}

// The game turns the pieces by the bolt's direction plus 180 degrees: the top of each piece
// points the way the bolt runs (down the screen).
void DrawLightningTail(cairo_t* cr, const Box& b)
{
    Zigzag(cr, b.cx(), b.y + 2, b.cx(), b.y + b.h - 4, 5, 2.6, 1, 0.3);
}

void DrawLightningMiddle(cairo_t* cr, const Box& b)
{
    Zigzag(cr, b.cx(), b.y + 1, b.cx(), b.y + b.h - 1, 6, 2.4, 1, 1);
    Zigzag(cr, b.cx() + 2, b.y + b.h * 0.3, b.cx() + 14, b.y + b.h * 0.7, 7, 1, 0.8, 0);
}

void DrawLightningHead(cairo_t* cr, const Box& b, bool glowing)
{
    if (glowing) {
        Glow(cr, b.cx(), b.y + 14, 18, pal::cyanLight.WithAlpha(0.9), pal::violet.WithAlpha(0));
    }
    Zigzag(cr, b.cx(), b.y + 12, b.cx(), b.y + b.h - 1, 8, 2.6, 1, 1);
    for (int side : {-1, 1}) {
        Zigzag(cr, b.cx(), b.y + 14, b.cx() + side * 16, b.y + 2, 9 + side, 1.2, 1, 0.2);
    }
    Glow(cr, b.cx(), b.y + 12, glowing ? 9 : 5, pal::white, pal::cyanLight.WithAlpha(0));
}

using Painter = std::function<void(cairo_t*, const Box&)>;

const std::map<std::string, Painter>& Painters()
{
    static const std::map<std::string, Painter> painters = {
        {"needleShot", DrawNeedle},
        {"boltShot", DrawBolt},
        {"missileShot", DrawMissile},
        {"flameShot", DrawFlameShot},
        {"rayShot", DrawRay},
        {"beamShot", DrawBeam},
        {"shield", DrawShield},
        {"exhaustFlameLong", DrawExhaustLong},
        {"exhaustFlameShort", DrawExhaustShort},
        {"exhaustFlameWide", DrawExhaustWide},
        {"smokePuff", DrawSmokePuff},
        {"roundShot", DrawRoundShot},
        {"smallShot", DrawSmallShot},
        {"spinningBlade", DrawBlade},
        {"plasmaShot", DrawPlasma},
        {"starShot", DrawStarShot},
        {"enemyMissile", DrawEnemyMissile},
        {"aimedShot", DrawAimedShot},
        {"egg", DrawEgg},
        {"eggShadow", DrawEggShadow},
        {"spore", DrawSpore},
        {"bomb", DrawBomb},
        {"smokeRing", DrawSmokeRing},
        {"dimCloud", DrawDimCloud},
        {"bossShot", DrawBossShot},
        {"emberSpark", DrawEmber},
        {"shockRing", DrawShockRing},
        {"fireCloud", DrawFireCloud},
        {"hitSpark", DrawHitSpark},
        {"drainSpark", DrawDrainSpark},
        {"explosionPuff", DrawExplosionPuff},
        {"flameTongue", DrawFlameTongue},
        {"burstFlash", DrawBurstFlash},
        {"shard", DrawShard},
        {"blastWave", DrawBlastWave},
        {"eggFleck", DrawEggFleck},
        {"teleportFlash", DrawTeleportFlash},
        {"tentacleBlob", DrawTentacleBlob},
        {"tractorRing", DrawTractorRing},
        {"chargeGlow", DrawChargeGlow},
        {"cannonOrb", DrawCannonOrb},
        {"laserSegment", DrawLaserSegment},
        {"lightningTail", DrawLightningTail},
        {"lightningMiddle", DrawLightningMiddle},
        {"lightningHead", [](cairo_t* cr, const Box& b) { DrawLightningHead(cr, b, false); }},
        {"lightningHeadGlowing", [](cairo_t* cr, const Box& b) { DrawLightningHead(cr, b, true); }},
    };
    return painters;
}

// The sheet scaled up with every rectangle outlined and named, on the two backgrounds the
// game blends it over.
void ReviewSheet(Output& out, Picture& sheet)
{
    const int scale = 2;
    Picture page(sheet.Width() * scale, sheet.Height() * scale);
    cairo_t* cr = page.Cr();
    SetSource(cr, pal::night);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, sheet.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle label{Face::sans, 9, pal::gold, pal::gold};
    cairo_set_line_width(cr, 1);
    for (const sheet::Entry& e : sheet::entries) {
        const Rect& r = e.rect;
        cairo_rectangle(cr, r.left * scale + 0.5, r.top * scale + 0.5, r.Width() * scale - 1,
                        r.Height() * scale - 1);
        cairo_set_source_rgba(cr, 1, 0.8, 0.2, 0.55);
        cairo_stroke(cr);
        DrawText(cr, label, e.name, r.left * scale + 1, r.top * scale + 9);
    }
    out.ReviewPage("effects", "weapons-annotated", page);
}

}  // namespace

void MakeEffectSheet(Output& out)
{
    Picture sheet(sheet::sheetWidth, sheet::sheetHeight);
    cairo_t* cr = sheet.Cr();
    // Outer sprites come before the ones nested in them, which are drawn over them.
    for (const sheet::Entry& e : sheet::entries) {
        cairo_save(cr);
        cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.Width(), e.rect.Height());
        cairo_clip(cr);
        Painters().at(e.name)(cr, BoxOf(e.rect));
        cairo_restore(cr);
    }
    out.Tga("data\\gfx\\weapons.tga", sheet, "effects");
    ReviewSheet(out, sheet);
}

}  // namespace picturegen
