// The menu screens: the pointer, the main menu's item labels and logos, the options page, the
// game-over page and the video-driver notice, most of them on the dark page of MenuPageArt.h.

#include "Art.h"
#include "MenuPageArt.h"
#include "Palette.h"
#include "ScreenTexts.h"
#include "Shading.h"
#include "Text.h"
#include "shell/ControlsLayout.h"
#include "shell/GameOverCard.h"
#include "shell/MenuPage.h"
#include "shell/OptionsLayout.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

namespace pal = palette;

void MakePointer(Output& out)
{
    Picture picture(24, 24);
    cairo_t* cr = picture.Cr();
    // The tip is the top-left pixel: the game draws the picture at the mouse position.
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 19);
    cairo_line_to(cr, 6, 14.5);
    cairo_line_to(cr, 9.5, 22);
    cairo_line_to(cr, 13, 20.5);
    cairo_line_to(cr, 9.5, 13.5);
    cairo_line_to(cr, 16, 13);
    cairo_close_path(cr);
    FillLitLinear(cr, pal::gold, screenLight, 7, 11, 9);
    Outline(cr, pal::ink, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 5);
    cairo_line_to(cr, 3, 14);
    SetSource(cr, pal::white.WithAlpha(0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    out.Tga("data\\gfx\\mouse.tga", picture, "screens");
}

void MakeMenuItems(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(112, 97);
    cairo_t* cr = picture.Cr();
    PaintPage(cr);
    // Each label is centred in the rectangle the menu cuts for it: bright letters in a soft cyan
    // glow, which the menu dims for the items not chosen.
    const char* keys[] = {"menu.play", "menu.options", "menu.quit"};
    const double sizes[] = {27, 20, 22};
    for (int i = 0; i < 3; ++i) {
        const menupage::MenuItem& item = menupage::items[i];
        const double middle = (item.sy1 + item.sy2) / 2;
        cairo_save(cr);
        cairo_rectangle(cr, item.sx1, item.sy1, item.sx2 - item.sx1, item.sy2 - item.sy1);
        cairo_clip(cr);
        GlowEllipse(cr, 56, middle, 48, (item.sy2 - item.sy1) / 2 - 2, pal::cyan.WithAlpha(0.28),
                    pal::cyan.WithAlpha(0));
        TextStyle style = Heading(sizes[i], pal::white, pal::cyanLight);
        style.outline = pal::ink.Scaled(0.5);
        style.shadow = pal::ink.Scaled(0.4).WithAlpha(0.8);
        style.shadowX = -1;
        style.shadowY = 1;
        // Raised a little from the middle: the descenders must stay inside the item's rectangle.
        DrawText(cr, style, texts.Get(keys[i]), 56, middle + sizes[i] * 0.27, Align::centre);
        cairo_restore(cr);
    }
    out.Bmp("data\\gfx\\plopq.bmp", picture, "screens");
}

// The game's name in its own lettering: used by the menu logo and the launcher picture.
void DrawLogoLettering(cairo_t* cr, const std::string& name, double x, double baseline,
                       double size)
{
    TextStyle style{Face::sansBold, size, pal::cyanLight, pal::violet};
    style.letterSpacing = size * 0.04;
    style.outline = pal::ink;
    style.outlineWidth = size / 18;
    style.shadow = pal::ink.WithAlpha(0.3);
    style.shadowX = -size / 12;
    style.shadowY = size / 12;
    DrawText(cr, style, name, x, baseline, Align::centre);
    // A highlight band across the upper half of the letters.
    TextStyle shine = style;
    shine.outline = {0, 0, 0, 0};
    shine.shadow = {0, 0, 0, 0};
    shine.top = pal::white.WithAlpha(0.55);
    shine.bottom = pal::white.WithAlpha(0);
    cairo_save(cr);
    cairo_rectangle(cr, 0, baseline - size * 0.75, 4000, size * 0.32);
    cairo_clip(cr);
    DrawText(cr, shine, name, x, baseline, Align::centre);
    cairo_restore(cr);
}

void MakeLogo(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(520, 210);
    cairo_t* cr = picture.Cr();
    PaintPage(cr);
    // A violet sun in a starry haze, with an orbit ring behind the name; all of it fades into the
    // page well inside the picture's edge.
    GlowEllipse(cr, 260, 100, 255, 100, pal::violet.WithAlpha(0.22), pal::violet.WithAlpha(0));
    StarField(cr, 260, 105, 250, 100, 70, 1961);
    Glow(cr, 260, 104, 100, pal::violetLight.WithAlpha(0.45), pal::violetLight.WithAlpha(0));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 260, 100);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 235, 0, 2 * M_PI);
    cairo_restore(cr);
    SetSource(cr, pal::cyan.WithAlpha(0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // As large as fits the picture with room for the shadow.
    double size = 92;
    TextStyle probe{Face::sansBold, size};
    probe.letterSpacing = size * 0.04;
    while (TextWidth(cr, probe, texts.Get("menu.logo")) > 470) {
        size -= 1;
        probe.size = size;
        probe.letterSpacing = size * 0.04;
    }
    DrawLogoLettering(cr, texts.Get("menu.logo"), 262, 128, size);
    TextStyle tagline{Face::sansBoldOblique, 20, pal::steelLight, pal::steelLight};
    tagline.letterSpacing = 3;
    DrawText(cr, tagline, texts.Get("menu.tagline"), 260, 180, Align::centre);
    out.Bmp("data\\gfx\\logo1.bmp", picture, "screens");
}

void MakeMakerLogo(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(190, 56);
    cairo_t* cr = picture.Cr();
    PaintPage(cr);
    // A crescent mark and the studio's name.
    cairo_new_path(cr);
    cairo_arc(cr, 28, 28, 20, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 36, 24, 15, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillLit(cr, pal::crimson, screenLight, 28, 28, 20);
    Outline(cr, pal::ink, 1.5);
    cairo_new_path(cr);
    TextStyle name{Face::sansBold, 21, pal::white, pal::steelLight};
    name.letterSpacing = 1.5;
    DrawText(cr, name, texts.Get("menu.maker"), 54, 31);
    TextStyle line{Face::sans, 11, pal::pink, pal::pink};
    line.letterSpacing = 4;
    DrawText(cr, line, texts.Get("menu.maker_line"), 56, 46);
    out.Bmp("data\\gfx\\corvane.bmp", picture, "screens");
}

void MakeEngineLogo(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(150, 50);
    cairo_t* cr = picture.Cr();
    PaintPage(cr);
    // A cog and the engine's name; the menu shows it faintly.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = i % 2 == 0 ? 18 : 14;
        cairo_line_to(cr, 25 + r * std::cos(a), 25 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 25, 25, 6, 2 * M_PI, 0);
    FillLit(cr, pal::steel, screenLight, 25, 25, 18);
    Outline(cr, pal::ink, 1.3);
    cairo_new_path(cr);
    TextStyle name{Face::sansBold, 24, pal::white, pal::steelLight};
    DrawText(cr, name, texts.Get("menu.engine"), 48, 28);
    TextStyle line{Face::sans, 11, pal::steelLight, pal::steelLight};
    line.letterSpacing = 3;
    DrawText(cr, line, texts.Get("menu.engine_line"), 50, 42);
    out.Bmp("data\\gfx\\wexel.bmp", picture, "screens");
}

// ---- options page ----

// A slot the game's knob, a 10 x 10 square whose left edge runs from 350 to 545 with its top at
// y, slides in: a recessed channel with a glowing groove, a scale underneath.
void SliderTrack(cairo_t* cr, double y)
{
    cairo_new_path(cr);
    RoundedRectPath(cr, 343, y - 6, 219, 22, 11);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y - 6, 0, y + 16);
    cairo_pattern_add_color_stop_rgb(rim, 0, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, pal::steel.r, pal::steel.g, pal::steel.b);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_new_path(cr);
    RoundedRectPath(cr, 346, y - 3, 213, 16, 8);
    cairo_pattern_t* channel = cairo_pattern_create_linear(0, y - 3, 0, y + 13);
    cairo_pattern_add_color_stop_rgb(channel, 0, pal::ink.r * 0.6, pal::ink.g * 0.6, pal::ink.b * 0.6);
    cairo_pattern_add_color_stop_rgb(channel, 1, pal::night.r, pal::night.g, pal::night.b);
    cairo_set_source(cr, channel);
    cairo_fill(cr);
    cairo_pattern_destroy(channel);
    // The groove: a cyan line brightening towards loud.
    cairo_pattern_t* groove = cairo_pattern_create_linear(352, 0, 553, 0);
    cairo_pattern_add_color_stop_rgba(groove, 0, pal::cyan.r, pal::cyan.g, pal::cyan.b, 0.25);
    cairo_pattern_add_color_stop_rgba(groove, 1, pal::cyanLight.r, pal::cyanLight.g, pal::cyanLight.b, 0.9);
    cairo_new_path(cr);
    RoundedRectPath(cr, 352, y + 3.5, 201, 3, 1.5);
    cairo_set_source(cr, groove);
    cairo_fill(cr);
    cairo_pattern_destroy(groove);
    for (int i = 0; i <= 10; ++i) {
        const double x = 355 + i * 19.5;
        cairo_rectangle(cr, x, y + 19, 1, i % 5 == 0 ? 7 : 4);
    }
    SetSource(cr, pal::steelLight.WithAlpha(0.8));
    cairo_fill(cr);
}

// A difficulty button covers its click zone (and the marker's socket below it), no more; its
// label sits above the socket where the game lights the marker of the chosen one.
void DifficultyButton(cairo_t* cr, const std::string& label, int level, const Colour& face)
{
    const options_layout::Zone& zone = options_layout::DifficultyZones[level];
    const double left = zone.x1 - 7;
    const double width = zone.x2 - zone.x1 + 14;
    ButtonFace(cr, left, 436, width, 78, face);
    ButtonLabel(cr, label, left + width / 2, 465, 15, width - 10);
    // The socket: a bevelled, recessed window round the 10 x 10 marker.
    const double x = options_layout::DifficultyMarkerX[level];
    const double y = options_layout::DifficultyMarkerY;
    const double size = options_layout::MarkerSize;
    cairo_new_path(cr);
    RoundedRectPath(cr, x - 3, y - 3, size + 6, size + 6, 3);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 1, y - 1, size + 2, size + 2);
    cairo_pattern_t* well = cairo_pattern_create_linear(0, y - 1, 0, y + size + 1);
    cairo_pattern_add_color_stop_rgb(well, 0, 0.02, 0.02, 0.04);
    cairo_pattern_add_color_stop_rgb(well, 1, pal::slate.r, pal::slate.g, pal::slate.b);
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
}

void MakeOptions(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(800, 600);
    cairo_t* cr = picture.Cr();
    PageBackground(cr, 800, 600);
    DrawText(cr, Heading(54, pal::cyanLight, pal::violetLight), texts.Get("options.title"), 400, 130,
             Align::centre);
    const TextStyle label = PageLabel(22);
    DrawText(cr, label, texts.Get("options.music"), 326, 275, Align::right);
    DrawText(cr, label, texts.Get("options.effects"), 326, 337, Align::right);
    SliderTrack(cr, options_layout::MusicKnobY);
    SliderTrack(cr, options_layout::EffectsKnobY);
    TextStyle hint{Face::sans, 13, pal::steelLight, pal::steelLight};
    DrawText(cr, hint, texts.Get("options.hint"), 452, 378, Align::centre);
    DrawText(cr, label, texts.Get("options.difficulty"), 459, 425, Align::centre);
    DifficultyButton(cr, texts.Get("options.easy"), 0, leafFace);
    DifficultyButton(cr, texts.Get("options.normal"), 1, amberFace);
    DifficultyButton(cr, texts.Get("options.hard"), 2, crimsonFace);
    // Back: the whole lower-right corner answers; the button, as on the Controls page, sits inside it.
    const controls_layout::Box back = controls_layout::BackButton;
    BackButton(cr, back.x1, back.y1, back.x2, back.y2, texts.Get("options.back"));
    out.Bmp("data\\gfx\\options.bmp", picture, "screens");
}

// ---- game over ----

void MakeGameOver(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(800, 600);
    cairo_t* cr = picture.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_radial(400, 260, 40, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(sky, 0, pal::crimsonDark.r, pal::crimsonDark.g, pal::crimsonDark.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // A broken ring: the swarm has closed around the ship.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_arc(cr, 400, 260, 190, a + 0.08, a + M_PI / 6 - 0.08);
        SetSource(cr, pal::crimson.WithAlpha(0.35 + 0.05 * (i % 3)));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    Glow(cr, 400, 250, 160, pal::orange.WithAlpha(0.25), pal::orange.WithAlpha(0));
    DrawText(cr, Heading(92, pal::lavaHot, pal::crimson), texts.Get("gameover.title"), 400, 290,
             Align::centre);
    TextStyle line{Face::sansBold, 24, pal::white, pal::steelLight};
    line.shadow = pal::ink.WithAlpha(0.7);
    line.shadowX = -2;
    line.shadowY = 2;
    DrawText(cr, line, texts.Get("gameover.continue"), 400, 400, Align::centre);
    TextStyle small{Face::sans, 18, pal::steelLight, pal::steelLight};
    DrawText(cr, small, texts.Get("gameover.leave"), 400, 436, Align::centre);
    // The game writes the countdown digit in the main font's light letters: a deep plate in the
    // corner carries it and the word before it.
    const double x = gameover_card::CountdownX;
    const double y = gameover_card::CountdownY;
    cairo_new_path(cr);
    RoundedRectPath(cr, x - 122, y - 14, 150, 40, 10);
    FillFace(cr, pal::crimson.Mix(pal::ink, 0.6), x - 122, y - 14, 136, 28);
    Outline(cr, pal::gold, 2);
    cairo_new_path(cr);
    TextStyle count{Face::sansBold, 15, pal::white, pal::ice};
    DrawText(cr, count, texts.Get("gameover.countdown"), x - 8, y + 8, Align::right);
    out.Bmp("data\\gfx\\gameover.bmp", picture, "screens");
}

// ---- video driver notice ----

void NoticeButton(cairo_t* cr, const std::string& label, double left, double right,
                  const Colour& face)
{
    ButtonFace(cr, left + 4, 372, right - left - 8, 96, face);
    ButtonLabel(cr, label, (left + right) / 2, 420, 15, right - left - 20);
}

void MakeDriverNotice(Output& out)
{
    const ScreenTexts texts(out.Dirs().content);
    Picture picture(640, 480);
    cairo_t* cr = picture.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 480);
    cairo_pattern_add_color_stop_rgb(sky, 0, pal::deep.r, pal::deep.g, pal::deep.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, pal::night.r, pal::night.g, pal::night.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    DrawLogoLettering(cr, texts.Get("menu.logo"), 320, 90, 56);
    DrawText(cr, Heading(30, pal::lavaHot, pal::orange), texts.Get("driver.title"), 320, 170,
             Align::centre);
    TextStyle body{Face::sans, 17, pal::white, pal::ice};
    double y = 220;
    for (const std::string& line : texts.Lines("driver.lines")) {
        DrawText(cr, body, line, 320, y, Align::centre);
        y += 28;
    }
    NoticeButton(cr, texts.Get("driver.play"), 334, 459, tealFace);
    NoticeButton(cr, texts.Get("driver.help"), 504, 638, violetFace);
    out.Jpeg("data\\page1.jpg", picture, "screens");
}

}  // namespace

void DrawGameLogo(cairo_t* cr, const std::string& name, double x, double baseline, double size)
{
    DrawLogoLettering(cr, name, x, baseline, size);
}

NamedMakers MenuScreenMakers()
{
    return {{"pointer", MakePointer},        {"menu items", MakeMenuItems},
            {"logo", MakeLogo},              {"maker logo", MakeMakerLogo},
            {"engine logo", MakeEngineLogo}, {"options page", MakeOptions},
            {"game over page", MakeGameOver}, {"driver notice", MakeDriverNotice}};
}

}  // namespace picturegen
