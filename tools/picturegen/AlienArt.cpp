// The alien pictures of the sprite catalogue, numbered as the kinds' animation runs use them.
// Each kind has its own silhouette and colours; animated kinds change from frame to frame.

#include "AlienArt.h"
#include "AlienParts.h"
#include "Art.h"
#include "Palette.h"

#include <cmath>
#include <stdexcept>

namespace picturegen {

namespace {

namespace pal = palette;
using alien::Point;

// Kind 11, pictures 1-2: a striped wasp beating its wings.
void DrawWasp(cairo_t* cr, int frame)
{
    // Frame 0 puts the wing tips at 18 ± 17 and y 4. Frame 1 draws them in to 18 ± 9.85 and y 9.5.
    const double spread = frame == 0 ? 1.0 : 0.45;
    // The side loop mirrors a part about the middle line, here x 18 of a picture 36 wide.
    // Coordinates in these functions are written for the sizes in Designs(), so a new size there
    // needs new numbers here.
    for (int side : {-1, 1}) {
        alien::Wing(cr, {18.0 + side * 3, 15}, {18.0 + side * (4 + 13 * spread), 4 + 10 * (1 - spread)},
                    6, pal::ice, true);
    }
    for (int side : {-1, 1}) {
        // Wings and legs are painted before the body, which then covers their inner ends.
        alien::Leg(cr, {18.0 + side * 3, 19}, {18.0 + side * 10, 22}, {18.0 + side * 12, 28}, 1.3,
                   pal::ink.Mix(pal::gold, 0.3));
    }
    alien::Blob(cr, {18, 25}, 6.5, 9, pal::gold);
    // The bands repeat the centre and radii of the blob they lie on; change both calls together.
    alien::Bands(cr, {18, 25}, 6.5, 9, 3, pal::ink.WithAlpha(0.85));
    alien::Blob(cr, {18, 13}, 5, 4.5, pal::goldDark);
    alien::Blob(cr, {18, 7}, 4.5, 4, pal::gold);
    alien::GlowEye(cr, {15.8, 6}, 1.6, pal::crimson);
    alien::GlowEye(cr, {20.2, 6}, 1.6, pal::crimson);
}

// Kind 7, pictures 3-6: a brood mother, her egg sac swelling and her legs walking.
void DrawBroodMother(cairo_t* cr, int frame)
{
    // Gives 0, 1, 0, -1 over the four frames, so the sac is 12, 13, 12, 11 wide in radius. Frames
    // 0 and 2 share a sac size and differ in the legs.
    const double pulse = std::sin(frame * M_PI / 2);
    for (int i = 0; i < 3; ++i) {
        for (int side : {-1, 1}) {
            // A gait with a cycle of four frames, so frame 3 leads back to frame 0. The added 2
            // puts the right side half a cycle off: in frame 0 the first left leg gets +2.5 and
            // the first right leg -2.5.
            const double step = (frame + i + (side > 0 ? 2 : 0)) % 4 < 2 ? 2.5 : -2.5;
            const double y = 18 + i * 7;
            alien::Leg(cr, {26.0 + side * 8, y}, {26.0 + side * 18, y - 3 + step},
                       {26.0 + side * 23, y + 6 + step}, 1.6, pal::acidDark);
        }
    }
    alien::Blob(cr, {26, 33}, 12 + pulse, 14 + pulse, pal::moss.Mix(pal::bone, 0.2));
    alien::Bands(cr, {26, 33}, 12 + pulse, 14 + pulse, 4, pal::acidDark.WithAlpha(0.6));
    Glow(cr, 26, 37, 7 + pulse, pal::acid.WithAlpha(0.7), pal::acid.WithAlpha(0));
    // Drawn after the sac and the legs, so that the front of the body lies on top of them.
    alien::Blob(cr, {26, 14}, 9, 7, pal::acidDark.Mix(pal::moss, 0.4));
    alien::Blob(cr, {26, 7}, 6, 5, pal::acid);
    alien::Eye(cr, {23, 7}, 2.3, pal::crimson, 0, -0.6);
    alien::Eye(cr, {29, 7}, 2.3, pal::crimson, 0, -0.6);
}

// Kind 6, pictures 7-9: a floating eye that looks around, its tendrils drifting.
void DrawSporeEye(cairo_t* cr, int frame)
{
    // Indexed by frame with no check, so the frame has to be 0, 1 or 2, as the entries in
    // Designs() give.
    const double looks[3][2] = {{0, -0.7}, {-0.6, -0.3}, {0.6, -0.3}};
    for (int i = 0; i < 5; ++i) {
        // The roots stand at x 11, 16, 21, 26 and 31, evenly about the body's middle. The 1.3 for
        // each step of i gives neighbours different values, so they do not bend alike.
        alien::Tentacle(cr, {11.0 + i * 5, 28}, 12, 3, frame * 2.1 + i * 1.3, 3,
                        pal::violet.Mix(pal::pink, 0.3));
    }
    alien::Blob(cr, {21, 20}, 15, 14, pal::violet);
    // The lid ridge and the great eye.
    alien::Eye(cr, {21, 18}, 9, pal::acid, looks[frame][0], looks[frame][1]);
    // cairo_arc draws a line from the current point if there is one, so any path left over has to
    // go first.
    cairo_new_path(cr);
    cairo_arc(cr, 21, 18, 10.5, M_PI * 1.05, M_PI * 1.95);
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {21.0 + side * 11, 27}, 1.8, pal::pink);
    }
}

// Kind 2, picture 10: the captor, a saucer with claws and the beam dish in its belly.
void DrawCaptor(cairo_t* cr, int)
{
    for (int side : {-1, 1}) {
        // This limb ends at 30 ± 20, y 2, exactly where the next call starts the claw; the two
        // points have to move together.
        alien::Leg(cr, {30.0 + side * 10, 14}, {30.0 + side * 22, 8}, {30.0 + side * 20, 2}, 3,
                   pal::teal);
        alien::Leg(cr, {30.0 + side * 20, 2}, {30.0 + side * 16, 3}, {30.0 + side * 14, 7}, 2,
                   pal::teal);
    }
    alien::Blob(cr, {30, 28}, 28, 15, pal::steel.Mix(pal::teal, 0.5));
    alien::Blob(cr, {30, 24}, 17, 10, pal::teal);
    // The dark ellipse goes on first and the glow over it, both about (30, 30), so the light seems
    // to come from inside the dish.
    cairo_new_path(cr);
    EllipsePath(cr, 30, 30, 7, 5);
    SetSource(cr, pal::ink);
    cairo_fill(cr);
    Glow(cr, 30, 30, 6, pal::acid.Mix(pal::cyan, 0.5), pal::cyan.WithAlpha(0));
    for (int i = 0; i < 6; ++i) {
        // The angle goes from 0.1 to 0.9 of pi in six equal places, which makes the row
        // symmetrical about x 30: the first light is at x 7.2 and the last at x 52.8.
        const double a = M_PI * (0.1 + 0.16 * i);
        alien::GlowEye(cr, {30 - 24 * std::cos(a), 30 + 10 * std::sin(a) + 2}, 1.5, pal::gold);
    }
    alien::Eye(cr, {25, 17}, 2.6, pal::magenta, 0, -0.5);
    alien::Eye(cr, {35, 17}, 2.6, pal::magenta, 0, -0.5);
}

// Kind 3, picture 11: a turret beetle, its gun always on the ship.
void DrawTurretBeetle(cairo_t* cr, int)
{
    for (int i = 0; i < 3; ++i) {
        for (int side : {-1, 1}) {
            // Roots are 5 apart and feet 6 apart, so the legs fan out slightly from front to back.
            alien::Leg(cr, {17.0 + side * 6, 15.0 + i * 5}, {17.0 + side * 13, 12.0 + i * 6},
                       {17.0 + side * 15, 17.0 + i * 6}, 1.4, pal::crimsonDark);
        }
    }
    // Comes before the shell, which hides whatever part of the gun lies under it.
    alien::Barrel(cr, {17, 12}, 10, 4, pal::steel);
    const Point shell[] = {{17, 7}, {26, 13}, {27, 24}, {17, 31}, {7, 24}, {8, 13}};
    // The number after the array is its count of points. A point added to or taken from an outline
    // needs the same change here, in this and the other SmoothShape calls.
    alien::SmoothShape(cr, shell, 6, pal::crimson, {17, 19}, 13);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 9);
    cairo_line_to(cr, 17, 30);
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {17.0 + side * 4.5, 21}, 2, pal::gold);
    }
}

// Kind 4, picture 12: a small dart drone.
void DrawDartDrone(cairo_t* cr, int)
{
    // Mirrored points have x values that add up to 32, the picture's width, as in 21 and 11. Keep
    // that when moving one, or the drone becomes lopsided.
    const Point body[] = {{16, 2}, {21, 14}, {30, 26}, {20, 24}, {16, 30}, {12, 24}, {2, 26}, {11, 14}};
    alien::SmoothShape(cr, body, 8, pal::orange, {16, 17}, 15);
    alien::Blob(cr, {16, 15}, 4, 6, pal::ember);
    alien::GlowEye(cr, {16, 12}, 2.2, pal::lavaHot);
}

// Kind 5, picture 13: the bonus carrier, a golden pod with a glowing heart.
void DrawTreasurePod(cairo_t* cr, int)
{
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        // The centres lie 12 from the middle, right on the rim of the pod drawn next, so about the
        // outer half of these knobs stays visible. The first is at (25.5, 25.5).
        alien::Blob(cr, {17 + 12 * std::cos(a), 17 + 12 * std::sin(a)}, 4, 4, pal::goldDark);
    }
    alien::Blob(cr, {17, 17}, 12, 12, pal::gold);
    // The order builds the heart: glow on the pod, the cyan core on the glow, the highlight last.
    Glow(cr, 17, 17, 8, pal::white, pal::lavaHot.WithAlpha(0));
    alien::Blob(cr, {17, 17}, 4.5, 4.5, pal::cyan);
    Specular(cr, 15, 20, 2, 2, 0.8);
}

// Kind 10, picture 14: the lancer, a ray with a laser nose and a rear engine.
void DrawLancer(cairo_t* cr, int)
{
    // The middle line is x 28.5, half of the width 57, so paired points add up to 57, such as 55
    // and 2.
    const Point wings[] = {{28.5, 4}, {40, 22}, {55, 40}, {40, 44}, {32, 60}, {25, 60},
                           {17, 44}, {2, 40}, {17, 22}};
    alien::SmoothShape(cr, wings, 9, pal::sea.Mix(pal::cyan, 0.35), {28.5, 34}, 30);
    alien::Blob(cr, {28.5, 33}, 7, 17, pal::deep.Mix(pal::cyan, 0.3));
    alien::Barrel(cr, {28.5, 20}, 14, 4, pal::steelLight);
    alien::GlowEye(cr, {28.5, 36}, 3.5, pal::acid);
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {28.5 + side * 16, 38}, 1.8, pal::cyanLight);
    }
    alien::Blob(cr, {28.5, 56}, 5, 4, pal::steel);
    // Painted after the engine blob, so the exhaust light falls over its end.
    Glow(cr, 28.5, 60, 4, pal::cyanLight, pal::cyan.WithAlpha(0));
}

// Kind 12, picture 17 and kind 21, picture 32: missile carriers with launchers on each wing,
// at the places the missiles leave from.
void Launchers(cairo_t* cr)
{
    // These two places are not a mirrored pair about the hulls' middle line of x 26, where 26 ±
    // 17.5 would give 8.5 and 43.5. They are therefore written out and not made by a side loop.
    for (double x : {7.5, 42.5}) {
        cairo_new_path(cr);
        // The tube is 7 wide and starts 3.5 before x, so it is centred on x: 4 to 11 and 39 to 46.
        RoundedRectPath(cr, x - 3.5, 12, 7, 18, 3);
        FillLitLinear(cr, pal::steel, alienLight, x, 20, 4);
        // Outline gets no shape of its own and works on the path still set in cr, so it must
        // follow the fill before the path is cleared.
        Outline(cr, pal::ink, alien::outlineWidth);
        cairo_new_path(cr);
        alien::GlowEye(cr, {x, 13}, 2, pal::lavaHot);
    }
}

// Paints wings, launchers, body and eyes in that order, so the tubes lie on the wings and the body
// stays on top.
void DrawMissileCarrier(cairo_t* cr, int)
{
    const Point wings[] = {{26, 6},  {34, 18}, {50, 28}, {44, 44}, {32, 48},
                           {26, 60}, {20, 48}, {8, 44},  {2, 28},  {18, 18}};
    alien::SmoothShape(cr, wings, 10, pal::crimson, {26, 32}, 28);
    Launchers(cr);
    alien::Blob(cr, {26, 30}, 7, 14, pal::steelLight);
    alien::GlowEye(cr, {23.5, 22}, 2.2, pal::gold);
    alien::GlowEye(cr, {28.5, 22}, 2.2, pal::gold);
}

// Shares Launchers and the size 52 by 64 with DrawMissileCarrier, so moving a tube there changes
// both pictures and has to suit both outlines.
void DrawWingCarrier(cairo_t* cr, int)
{
    // Forward-swept blades, a split tail and a crest down its back.
    const Point wings[] = {{26, 2},  {31, 16}, {49, 6},  {50, 30}, {37, 40}, {36, 60},
                           {26, 50}, {16, 60}, {15, 40}, {2, 30},  {3, 6},   {21, 16}};
    alien::SmoothShape(cr, wings, 12, pal::goldDark.Mix(pal::orange, 0.2), {26, 30}, 28);
    Launchers(cr);
    const Point crest[] = {{26, 10}, {31, 26}, {29, 46}, {26, 50}, {23, 46}, {21, 26}};
    // The crest comes after the launchers and repeats the hull's middle line, x 26, with pairs
    // such as 31 and 21.
    alien::SmoothShape(cr, crest, 6, pal::ink.Mix(pal::steel, 0.5), {26, 30}, 20);
    alien::GlowEye(cr, {26, 20}, 3, pal::acid);
}

// Kind 14, picture 18: a hornet with swept wings.
void DrawHornet(cairo_t* cr, int)
{
    for (int side : {-1, 1}) {
        // The wings start 3 to either side of the middle, inside the body's radius of 5, so the
        // body drawn next hides the joint.
        alien::Wing(cr, {17.0 + side * 3, 12}, {17.0 + side * 15, 22}, 5, pal::leafLight, false);
    }
    alien::Blob(cr, {17, 20}, 5, 10, pal::leaf);
    alien::Bands(cr, {17, 20}, 5, 10, 3, pal::acid.WithAlpha(0.8));
    alien::Blob(cr, {17, 7}, 5, 4.5, pal::acidDark);
    alien::GlowEye(cr, {14.8, 6}, 1.7, pal::gold);
    alien::GlowEye(cr, {19.2, 6}, 1.7, pal::gold);
}

// Kind 15, picture 19: a pale moth with eye spots on its wings.
void DrawMoth(cairo_t* cr, int)
{
    for (int side : {-1, 1}) {
        alien::Wing(cr, {18.0 + side * 2, 12}, {18.0 + side * 17, 6}, 9, pal::bone, false);
        alien::Wing(cr, {18.0 + side * 2, 18}, {18.0 + side * 13, 28}, 6, pal::sand, false);
        // The spot sits between the root at 18 ± 2 and the tip at 18 ± 17 of the large wing, and
        // is drawn after both wings of its side so that neither covers it.
        alien::GlowEye(cr, {18.0 + side * 10, 11}, 2.2, pal::violet);
    }
    alien::Blob(cr, {18, 17}, 3.5, 11, pal::sandDark);
    // The antennae are written out one by one but still mirror about x 18: 17 and 19, 13 and 23,
    // 10 and 26.
    alien::Antenna(cr, {17, 7}, {13, 2}, {10, 2}, pal::sand);
    alien::Antenna(cr, {19, 7}, {23, 2}, {26, 2}, pal::sand);
}

// Kind 13, pictures 20-21: a jellyfish that pulses.
void DrawJelly(cairo_t* cr, int frame)
{
    const double squash = frame == 0 ? 1.0 : 0.86;
    for (int i = 0; i < 6; ++i) {
        // Drawn before the bell, which overlaps their roots at y 18 and, being slightly
        // transparent, lets them show through. Frame 1 lengthens them from 18 to 20.16.
        alien::Tentacle(cr, {9.0 + i * 4, 18}, 18 * (frame == 0 ? 1.0 : 1.12), 2,
                        frame * 1.8 + i, 2.5, pal::cyan.Mix(pal::violetLight, 0.4));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 20);
    // Frame 1 moves the control points from y 4 to 3.44, which shifts the crown of the bell from y
    // 8 to about 7.6.
    cairo_curve_to(cr, 4, 4 * squash, 34, 4 * squash, 34, 20);
    // Returns to the starting point along the hem, which bulges to y 23 in the middle.
    cairo_curve_to(cr, 28, 24, 10, 24, 4, 20);
    cairo_close_path(cr);
    FillLit(cr, pal::cyan.WithAlpha(0.85), alienLight, 19, 14, 16);
    Outline(cr, pal::ink, alien::outlineWidth);
    // Clears the bell's path, so that the glow does not start with it.
    cairo_new_path(cr);
    Glow(cr, 19, 14, 6, pal::white.WithAlpha(0.8), pal::cyanLight.WithAlpha(0));
}

// Kind 16, pictures 22-24: a laser ray, wings rippling, emitter at the nose.
void DrawLaserRay(cairo_t* cr, int frame)
{
    // Gives -3, 0 and 3 for the three frames. It is added to one wing tip and taken from the
    // other, so they swing against each other: frame 0 has the right tip at y 27 and the left at y
    // 33.
    const double ripple = (frame - 1) * 3.0;
    const Point wings[] = {{28.5, 6},  {38, 16},          {55, 30 + ripple}, {44, 42},
                           {34, 46},   {31, 60},          {26, 60},          {23, 46},
                           {13, 42},   {2, 30 - ripple}, {19, 16}};
    alien::SmoothShape(cr, wings, 11, pal::violet.Mix(pal::magenta, 0.25), {28.5, 30}, 30);
    alien::Blob(cr, {28.5, 28}, 8, 15, pal::violetLight.Mix(pal::violet, 0.5));
    cairo_new_path(cr);
    // The emitter spans x 24 to 33 and so is centred on 28.5, the middle line of the ray.
    RoundedRectPath(cr, 24, 2, 9, 12, 3);
    FillLitLinear(cr, pal::steelLight, alienLight, 28.5, 8, 5);
    Outline(cr, pal::ink, alien::outlineWidth);
    cairo_new_path(cr);
    alien::GlowEye(cr, {28.5, 5}, 2.5, pal::crimson);
    alien::Eye(cr, {25, 22}, 2.4, pal::gold, 0, -0.4);
    alien::Eye(cr, {32, 22}, 2.4, pal::gold, 0, -0.4);
}

// Kind 18, picture 25, and its faded form, kind 19, picture 26: a bat-winged phantom.
void DrawPhantom(cairo_t* cr, bool faded)
{
    // The flag changes the body colour, the halo and the eyes but not the outline, so the two
    // pictures keep the same silhouette and can be exchanged without a jump in shape.
    const Colour body = faded ? pal::cyanLight : pal::steelLight.Mix(pal::violetLight, 0.4);
    const Point wings[] = {{22, 8}, {30, 14}, {42, 10}, {38, 24}, {30, 26}, {26, 40},
                           {22, 34}, {18, 40}, {14, 26}, {6, 24}, {2, 10}, {14, 14}};
    if (faded) {
        // Has to come before the shape, so that the halo stays behind the phantom.
        Glow(cr, 22, 22, 22, pal::cyan.WithAlpha(0.9), pal::cyan.WithAlpha(0));
    }
    alien::SmoothShape(cr, wings, 12, body, {22, 22}, 22);
    alien::GlowEye(cr, {18.5, 17}, 2.6, faded ? pal::white : pal::crimson);
    alien::GlowEye(cr, {25.5, 17}, 2.6, faded ? pal::white : pal::crimson);
    // Starts the mouth as a path of its own; it is stroked as an open curve and not filled.
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 25);
    cairo_curve_to(cr, 20, 28, 24, 28, 26, 25);
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Kind 17, picture 27: a spitting hatchling turret.
void DrawSpitter(cairo_t* cr, int)
{
    for (int side : {-1, 1}) {
        alien::Leg(cr, {17.0 + side * 7, 20}, {17.0 + side * 14, 17}, {17.0 + side * 15, 27}, 1.6,
                   pal::acidDark);
    }
    alien::Blob(cr, {17, 20}, 11, 11, pal::acid.Mix(pal::leaf, 0.4));
    cairo_new_path(cr);
    // The snout reaches from y 3 to 15 and the body starts at y 9, so it is drawn after the body
    // to overlap it and keep its whole outline.
    EllipsePath(cr, 17, 9, 4, 6);
    FillLit(cr, pal::moss, alienLight, 17, 9, 6);
    Outline(cr, pal::ink, alien::outlineWidth);
    cairo_new_path(cr);
    alien::GlowEye(cr, {17, 5}, 1.8, pal::lavaHot);
    alien::Eye(cr, {13, 20}, 2.4, pal::crimson, 0, -0.5);
    alien::Eye(cr, {21, 20}, 2.4, pal::crimson, 0, -0.5);
}

// Picture 28: a larva, a spare picture that no kind uses yet.
void DrawLarva(cairo_t* cr, int)
{
    // Counts down so that the segment at the head is painted last and overlaps the one behind it.
    // Sizes go from 4.1 at y 26 to 6.5 at y 6; the spacing of 5 is less than twice the radius 4,
    // which leaves no gaps.
    for (int i = 4; i >= 0; --i) {
        alien::Blob(cr, {15, 6.0 + i * 5}, 6.5 - i * 0.6, 4, pal::bone.Mix(pal::pink, 0.2 + i * 0.05));
    }
    alien::GlowEye(cr, {13, 5}, 1.3, pal::ink.Mix(pal::crimson, 0.5));
    alien::GlowEye(cr, {17, 5}, 1.3, pal::ink.Mix(pal::crimson, 0.5));
}

// Kind 20, pictures 29-31: an armoured bomber bug, its legs and bomb sac moving.
void DrawBomberBug(cairo_t* cr, int frame)
{
    for (int i = 0; i < 3; ++i) {
        for (int side : {-1, 1}) {
            // Takes the values -2, 0 and 2 in a cycle of three frames, with the sign turned for
            // the other side. In frame 0 the first right leg gets -2 and the first left leg +2.
            const double step = ((frame + i) % 3 - 1) * 2.0 * side;
            const double y = 16 + i * 8;
            alien::Leg(cr, {24.0 + side * 9, y}, {24.0 + side * 18, y - 4 + step},
                       {24.0 + side * 22, y + 4 + step}, 2, pal::sandDark);
        }
    }
    // Grows from 6.5 through 7.3 to 8.1 over the three frames.
    const double sac = 6.5 + frame * 0.8;
    alien::Blob(cr, {24, 38}, sac, sac, pal::orange);
    Glow(cr, 24, 38, sac * 0.7, pal::lavaHot.WithAlpha(0.8), pal::orange.WithAlpha(0));
    const Point shell[] = {{24, 6}, {36, 14}, {36, 30}, {24, 36}, {12, 30}, {12, 14}};
    // The shell ends at y 36 and the sac begins at about y 31, so painting the shell later tucks
    // the sac under its edge.
    alien::SmoothShape(cr, shell, 6, pal::sandDark.Mix(pal::orange, 0.3), {24, 21}, 16);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 8);
    cairo_line_to(cr, 24, 35);
    SetSource(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        alien::GlowEye(cr, {24.0 + side * 4, 10}, 1.8, pal::acid);
    }
}

// Ties a picture's catalogue entry to the function and the frame that draw it. Functions for still
// pictures take the frame too and ignore it, so that one pointer type fits them all.
struct AlienDesign {
    AlienPicture picture;
    // A plain function pointer: a lambda fits only if it captures nothing.
    void (*draw)(cairo_t*, int frame);
    // Counts from 0 within one animation and is not the picture number: picture 5 is frame 2 of
    // the brood mother.
    int frame;
};

// The single table behind AlienPictures and MakeAlienPicture, built on the first call. A new
// picture needs one entry here, with a number of its own, since the search takes the first match.
// DrawPhantom takes a flag and not a frame, so its two entries wrap it in lambdas.
const std::vector<AlienDesign>& Designs()
{
    static const std::vector<AlienDesign> designs = {
        {{1, "alien01-wasp.tga", "11", 36, 34}, DrawWasp, 0},
        {{2, "alien02-wasp.tga", "11", 36, 34}, DrawWasp, 1},
        {{3, "alien03-broodmother.tga", "7", 52, 52}, DrawBroodMother, 0},
        {{4, "alien04-broodmother.tga", "7", 52, 52}, DrawBroodMother, 1},
        {{5, "alien05-broodmother.tga", "7", 52, 52}, DrawBroodMother, 2},
        {{6, "alien06-broodmother.tga", "7", 52, 52}, DrawBroodMother, 3},
        {{7, "alien07-sporeeye.tga", "6", 42, 42}, DrawSporeEye, 0},
        {{8, "alien08-sporeeye.tga", "6", 42, 42}, DrawSporeEye, 1},
        {{9, "alien09-sporeeye.tga", "6", 42, 42}, DrawSporeEye, 2},
        {{10, "alien10-captor.tga", "2", 60, 46}, DrawCaptor, 0},
        {{11, "alien11-turretbeetle.tga", "3", 34, 34}, DrawTurretBeetle, 0},
        {{12, "alien12-dartdrone.tga", "4", 32, 32}, DrawDartDrone, 0},
        {{13, "alien13-treasurepod.tga", "5", 34, 34}, DrawTreasurePod, 0},
        {{14, "alien14-lancer.tga", "10", 57, 66}, DrawLancer, 0},
        {{15, "alien15-fortress.tga", "8", 120, 120}, DrawFortress, 0},
        {{16, "alien16-broodtitan.tga", "9", 128, 120}, DrawBroodTitan, 0},
        {{17, "alien17-missilecarrier.tga", "12", 52, 64}, DrawMissileCarrier, 0},
        {{18, "alien18-hornet.tga", "14", 34, 32}, DrawHornet, 0},
        {{19, "alien19-moth.tga", "15", 36, 34}, DrawMoth, 0},
        {{20, "alien20-jelly.tga", "13", 38, 40}, DrawJelly, 0},
        {{21, "alien21-jelly.tga", "13", 38, 40}, DrawJelly, 1},
        {{22, "alien22-laserray.tga", "16", 57, 62}, DrawLaserRay, 0},
        {{23, "alien23-laserray.tga", "16", 57, 62}, DrawLaserRay, 1},
        {{24, "alien24-laserray.tga", "16", 57, 62}, DrawLaserRay, 2},
        {{25, "alien25-phantom.tga", "18", 44, 42}, [](cairo_t* cr, int) { DrawPhantom(cr, false); }, 0},
        {{26, "alien26-phantomfaded.tga", "19", 44, 42}, [](cairo_t* cr, int) { DrawPhantom(cr, true); }, 0},
        {{27, "alien27-spitter.tga", "17", 34, 32}, DrawSpitter, 0},
        {{28, "alien28-larva.tga", "spare", 30, 30}, DrawLarva, 0},
        {{29, "alien29-bomberbug.tga", "20", 48, 48}, DrawBomberBug, 0},
        {{30, "alien30-bomberbug.tga", "20", 48, 48}, DrawBomberBug, 1},
        {{31, "alien31-bomberbug.tga", "20", 48, 48}, DrawBomberBug, 2},
        {{32, "alien32-wingcarrier.tga", "21", 52, 64}, DrawWingCarrier, 0},
        {{33, "alien33-leviathan.tga", "22", 203, 200}, DrawLeviathan, 0},
        {{34, "alien34-leviathan.tga", "22", 203, 200}, DrawLeviathan, 1},
        {{35, "alien35-leviathan.tga", "22", 203, 200}, DrawLeviathan, 2},
        {{36, "alien36-leviathan.tga", "22", 203, 200}, DrawLeviathan, 3},
    };
    return designs;
}

}  // namespace

const std::vector<AlienPicture>& AlienPictures()
{
    // Copied once from the table, in the same order, and kept for the whole run, so callers may
    // hold on to the reference.
    static const std::vector<AlienPicture> pictures = [] {
        std::vector<AlienPicture> list;
        for (const AlienDesign& d : Designs()) {
            list.push_back(d.picture);
        }
        return list;
    }();
    return pictures;
}

void MakeAlienPicture(Output& out, int number)
{
    // Searches by number and not by position, so the order of the table does not matter here.
    for (const AlienDesign& d : Designs()) {
        if (d.picture.number == number) {
            Picture picture(d.picture.width, d.picture.height);
            // The drawing has to be finished before the picture is handed to Tga below.
            d.draw(picture.Cr(), d.frame);
            // Picture 1 goes out as data\sprites\alien01-wasp.tga.
            out.Tga(std::string("data\\sprites\\") + d.picture.file, picture, "aliens");
            return;
        }
    }
    // Reached for numbers outside the table, such as 0 or 37; nothing has been written by then.
    throw std::runtime_error("no alien picture " + std::to_string(number));
}

}  // namespace picturegen
