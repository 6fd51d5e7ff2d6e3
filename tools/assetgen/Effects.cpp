// Combination effects: the stills that start each effect (plane, bomb, rocket,
// storm cloud, particle textures) and every frame of the effect animations.
// Each animation is a function of t in [0, 1] over its frames, so consecutive
// frames differ by a small step and the sequence plays smoothly; looping
// animations use a phase that wraps round instead.
//
// Index: stills; burst helpers; one frame routine per AnimationArt; jobs.

#include <algorithm>
#include <cmath>
#include <string>

#include "AnimationCatalogue.h"
#include "ContentManifest.h"
#include "Families.h"
#include "Jobs.h"

using namespace tolvane::game;

namespace assetgen {

using namespace palette;

// ---- Stills -----------------------------------------------------------------

void drawStormCloud(cairo_t* cr, double cx, double cy, double scale, double darkness) {
    // Each row is a circle's x, y and radius around the cloud's centre, before scaling: the first
    // sits 95 left and 18 down with radius 42.
    const double puffs[7][3] = {{-95, 18, 42}, {-55, -8, 52}, {-5, -26, 62}, {50, -10, 54},
                                {95, 16, 40},  {-40, 28, 44}, {35, 30, 46}};
    // Darkness blends both ends of the shading, from 0 for the pale cloud to 1 for the full storm
    // colours.
    const Rgba top = hex(0x8c93a8).mixed(hex(0x3a3f52), darkness);
    const Rgba bottom = hex(0x5a6078).mixed(hex(0x1e2130), darkness);
    const double flat = scale * kStormCloudFlatness;
    // The first pass lays a soft shadow, 6% larger and 4 units lower, and the second paints the
    // cloud over it, so only a dark rim remains visible.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Flattens the positions and the radii of the puffs alike; the widths stay as given.
        cairo_scale(cr, 1, kStormCloudFlatness);
        // All seven circles go into one path and are filled once, so the translucent shadow does
        // not darken where puffs overlap.
        for (const auto& p : puffs) {
            const double r = p[2] * scale * (pass == 0 ? 1.06 : 1.0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, p[0] * scale, p[1] * scale + (pass == 0 ? 4 * scale : 0), r, 0, 2 * kPi);
        }
        // The path keeps its flattened shape after the restore, while the gradient below is set in
        // the caller's coordinates. That is why its heights use flat and not scale.
        cairo_restore(cr);
        if (pass == 0) {
            setColor(cr, kInk.withAlpha(0.3));
            cairo_fill(cr);
        } else {
            // The puffs reach from 88 above the centre (-26 - 62) to 76 below it (30 + 46), so a
            // gradient from -90 to 80 just covers them.
            fillVertical(cr, cy - 90 * flat, cy + 80 * flat, top, bottom);
            cairo_new_path(cr);
        }
    }
}

// Parts are painted from back to front: tail, far wing, body, windows, near wing, nose, propeller.
// Moving a block changes what covers what. Positions are fractions of w and h, but the line widths
// are fixed design units.
void drawAirplane(cairo_t* cr, int w, int h) {
    // A chubby cartoon propeller plane flying to the right.
    const double cx = w * 0.5, cy = h * 0.52;
    cairo_save(cr);
    // Coordinates below are relative to the plane's middle, which sits slightly under the
    // picture's centre.
    cairo_translate(cr, cx, cy);
    // Tail and far wing.
    cairo_move_to(cr, -w * 0.36, -h * 0.05);
    cairo_line_to(cr, -w * 0.46, -h * 0.38);
    cairo_line_to(cr, -w * 0.3, -h * 0.1);
    cairo_close_path(cr);
    fillVertical(cr, -h * 0.4, 0, kRed, kRedDark);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.05, -h * 0.05);
    cairo_line_to(cr, -w * 0.2, -h * 0.42);
    cairo_line_to(cr, w * 0.02, -h * 0.42);
    cairo_line_to(cr, w * 0.1, -h * 0.05);
    cairo_close_path(cr);
    fillVertical(cr, -h * 0.42, 0, kGold.mixed(kGoldDark, 0.3), kGoldDark);
    cairo_new_path(cr);
    // Body.
    cairo_save(cr);
    // A unit circle under this scale becomes the body ellipse, 0.42 w by 0.2 h from its centre.
    // The scale is undone before the stroke, which keeps the outline equally thick all round.
    cairo_scale(cr, w * 0.42, h * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillVertical(cr, -h * 0.2, h * 0.2, hex(0xff7a6a), kRed.mixed(kRedDark, 0.3));
    strokeWith(cr, 2.5, kRedDark);
    // Both the fill and the stroke keep the path, so it must be cleared here or the stripe's
    // stroke would outline the body again.
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.38, 0);
    cairo_line_to(cr, w * 0.38, 0);
    strokeWith(cr, 5, kWhite.withAlpha(0.8));
    cairo_new_path(cr);
    // Windows.
    for (int i = 0; i < 4; ++i) {
        // The window centres lie at -0.16, -0.07, 0.02 and 0.11 of the width. The shading is
        // centred a little higher than the glass, which puts the highlight near its upper edge.
        cairo_arc(cr, -w * 0.16 + i * w * 0.09, -h * 0.07, h * 0.045, 0, 2 * kPi);
        fillRadial(cr, -w * 0.16 + i * w * 0.09, -h * 0.08, h * 0.06, kWhite, kSky);
        cairo_new_path(cr);
    }
    // Near wing.
    cairo_move_to(cr, -w * 0.06, h * 0.06);
    cairo_line_to(cr, -w * 0.22, h * 0.46);
    cairo_line_to(cr, w * 0.02, h * 0.46);
    cairo_line_to(cr, w * 0.12, h * 0.06);
    cairo_close_path(cr);
    fillVertical(cr, 0, h * 0.46, kGoldLight, kGold);
    strokeWith(cr, 2, kGoldDark);
    cairo_new_path(cr);
    // Nose and propeller blur.
    cairo_arc(cr, w * 0.42, 0, h * 0.08, 0, 2 * kPi);
    fillRadial(cr, w * 0.42, -2, h * 0.1, kGoldLight, kGoldDark);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.45, 0);
    // A tall thin ellipse, 0.025 w by 0.36 h from its centre, stands for the spinning blades; at
    // 45% alpha the nose shows through it.
    cairo_scale(cr, w * 0.025, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, kWhite.withAlpha(0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawBomb(cairo_t* cr, int w, int h) {
    // Body low in the picture; the fuse neck points up-left to where the spark
    // sprite sits (30 left and 80 up from the picture's centre).
    const double cx = w * 0.54, cy = h * 0.62, r = w * 0.4;
    // The fuse ends at a fixed offset from the picture's centre, in design units and not as a
    // share of r. Changing the picture's size or this end point separates the fuse from the spark
    // sprite.
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.9);
    cairo_curve_to(cr, cx - r * 0.6, cy - r * 1.3, w / 2.0 - 40, h / 2.0 - 60, w / 2.0 - 30, h / 2.0 - 80);
    strokeWith(cr, 5, kWoodLight);
    cairo_new_path(cr);
    cairo_save(cr);
    // The neck is painted after the fuse and before the body, so it hides the fuse's base while
    // the body hides its own lower edge. The turn of -0.6 radians leans it about 34 degrees to the
    // left.
    cairo_translate(cr, cx - r * 0.32, cy - r * 0.88);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -r * 0.22, -r * 0.16, r * 0.44, r * 0.32, 4);
    cairo_restore(cr);
    // With the rotation already undone, the shading runs straight down the picture and not along
    // the tilted neck.
    fillVertical(cr, cy - r * 1.1, cy - r * 0.7, kGrey, kGreyDark);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The light is centred up and left of the middle, and 1.5 r is nearly the distance from there
    // to the far rim, so the darkest tone lands at the lower right.
    fillRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.5, hex(0x5a6070), hex(0x121318));
    strokeWith(cr, 2, hex(0x08080a));
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.38, cy - r * 0.38, r * 0.2, 0, 2 * kPi);
    setColor(cr, kWhite.withAlpha(0.5));
    cairo_fill(cr);
    // A cheeky face makes the bomb friendly.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.3, cy + r * 0.05, r * 0.1, 0, 2 * kPi);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    // Angles grow clockwise on screen because y points down, so 0.15 to 0.85 of half a turn is the
    // lower part of the circle: a smile.
    cairo_arc(cr, cx, cy + r * 0.3, r * 0.22, 0.15 * kPi, 0.85 * kPi);
    strokeWith(cr, 3, kWhite);
    cairo_new_path(cr);
}

namespace {

// A burst of `count` rays from (cx, cy) between radii r0 and r1.
void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int count, double width, double rotation,
          const Rgba& c) {
    // Equal radii mean a burst that has not opened yet. Several callers start their animation that
    // way, and nothing is drawn.
    if (c.a <= 0 || r1 <= r0) return;
    for (int i = 0; i < count; ++i) {
        const double a = rotation + i * 2 * kPi / count;
        // This unit vector is perpendicular to the ray. Offsetting the base by it both ways makes
        // the ray 2 x width thick at r0, tapering to a point at r1.
        const double nx = -std::sin(a), ny = std::cos(a);
        cairo_move_to(cr, cx + std::cos(a) * r0 - nx * width, cy + std::sin(a) * r0 - ny * width);
        cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        cairo_line_to(cr, cx + std::cos(a) * r0 + nx * width, cy + std::sin(a) * r0 + ny * width);
        cairo_close_path(cr);
    }
    // The rays share one path and one fill, so a translucent colour stays even where their bases
    // overlap. The path must be empty on entry, or leftovers would be filled too.
    setColor(cr, c);
    cairo_fill(cr);
}

// The squash applies to the path only. Restoring before the stroke keeps the line equally thick
// all round: radius 100 with squash 0.3 is an ellipse reaching 30 up and down.
void ring(cairo_t* cr, double cx, double cy, double r, double width, const Rgba& c, double squash = 1) {
    if (c.a <= 0 || r <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, squash);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    strokeWith(cr, width, c);
    cairo_new_path(cr);
}

// A ball of fire of radius r whose colour cools from white to smoke as heat falls.
void fireball(cairo_t* cr, double cx, double cy, double r, double heat, double alpha) {
    if (r <= 0 || alpha <= 0) return;
    // Heat 1 gives white, gold and orange from the centre outwards; at heat 0 these have become
    // pale gold, orange and a smoky brown-grey.
    const Rgba hot = kWhite.mixed(kGoldLight, 1 - heat);
    const Rgba mid = kGold.mixed(kOrange, 1 - heat);
    const Rgba edge = kOrange.mixed(hex(0x4a4040), 1 - heat);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, hot.r, hot.g, hot.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, mid.r, mid.g, mid.b, alpha);
    // Colour stays nearly solid out to 85% of the radius and then drops to nothing at the rim, so
    // the ball looks full yet has no hard edge.
    cairo_pattern_add_color_stop_rgba(p, 0.85, edge.r, edge.g, edge.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Sparks thrown from the centre: each flies out along its own angle, slows and falls.
void sparks(cairo_t* cr, std::uint32_t seed, int count, double cx, double cy, double reach, double t, double gravity,
            const Rgba& c) {
    // The offsets 100 and 200 give angle, speed and size separate random values. They stay
    // separate only while count is at most 100; the callers use 16 and 22.
    for (int i = 0; i < count; ++i) {
        const double a = hashUnit(seed, i) * 2 * kPi;
        const double speed = 0.55 + 0.45 * hashUnit(seed, i + 100);
        // Most of the flight happens early: at t = 0.5 a spark has covered about 78% of its
        // distance. The unclamped t must stay within 0 to 1, because pow of a negative base with
        // this exponent is not a number.
        const double d = reach * speed * (1 - std::pow(1 - t, 2.2));
        const double x = cx + std::cos(a) * d;
        const double y = cy + std::sin(a) * d + gravity * t * t;
        // Sparks shrink to nothing as t reaches 1, so a caller that holds t at 1 for its later
        // frames draws none.
        const double size = (1 - t) * reach * (0.035 + 0.035 * hashUnit(seed, i + 200));
        if (size <= 0.3) continue;
        glow(cr, x, y, size * 2.5, c.withAlpha(c.a * (1 - t)));
        cairo_arc(cr, x, y, size * 0.6, 0, 2 * kPi);
        setColor(cr, kWhite.withAlpha(1 - t));
        cairo_fill(cr);
    }
}

// Draws soft grey clouds that spread, rise and fade as t goes from 0 to 1. At t = 0 they are
// already at full alpha, so callers that ramp t later show them from the first frame and paint the
// fire over them.
void smokePuffs(cairo_t* cr, std::uint32_t seed, int count, double cx, double cy, double spread, double t,
                double alpha) {
    for (int i = 0; i < count; ++i) {
        const double a = hashUnit(seed, i) * 2 * kPi;
        // Indices i, i + 50 and i + 90 stay distinct up to 40 puffs; the callers use 9 and 12. The
        // distance starts at 30% of its final value, so puffs do not all begin at one point.
        const double d = spread * (0.3 + 0.7 * t) * (0.5 + 0.5 * hashUnit(seed, i + 50));
        const double x = cx + std::cos(a) * d;
        // The ring of puffs is flattened to 60% of its height and lifted by up to 0.3 of the
        // spread.
        const double y = cy + std::sin(a) * d * 0.6 - spread * 0.3 * t;
        const double r = spread * (0.18 + 0.2 * t) * (0.7 + 0.5 * hashUnit(seed, i + 90));
        glow(cr, x, y, r, hex(0x8a8580, alpha * (1 - t)));
    }
}

// ---- Frames -----------------------------------------------------------------

void rocketGlow(cairo_t* cr, double t, int w, int h) {
    // The exponent moves the peak forward: the sine is highest where t to the 0.6 is one half, at
    // about t = 0.31. It is zero at the start and practically zero at the end.
    const double power = std::sin(kPi * std::pow(t, 0.6));
    const double cx = w / 2.0, cy = h * 0.55;
    glow(cr, cx, cy, w * 0.5 * (0.5 + 0.5 * power), kOrange.withAlpha(0.7 * power));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Narrows the round glow to 45% of its width, making a tall column of light.
    cairo_scale(cr, 0.45, 1.0);
    glow(cr, 0, 0, h * 0.48 * (0.4 + 0.6 * power), kGoldLight.withAlpha(power));
    cairo_restore(cr);
    // The length follows power, so the rays shoot out and draw back while turning by 2 radians
    // over the whole effect.
    rays(cr, cx, cy, w * 0.1, w * 0.1 + h * 0.35 * power, 10, w / 42, t * 2, kWhite.withAlpha(0.5 * power));
    glow(cr, cx, cy, w * 0.16 * (0.5 + power), kWhite.withAlpha(power));
}

void rocketFlash(cairo_t* cr, double t, int w, int h) {
    // Growth ends at 0.5 but fading begins at 0.35, so the flash is still opening when it starts
    // to dim.
    const double grow = smooth(ramp(t, 0, 0.5));
    const double fade = 1 - smooth(ramp(t, 0.35, 1));
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The widening covers the rays as well as both glows, so the whole flash is an ellipse one and
    // a half times as wide as it is high.
    cairo_scale(cr, 1.5, 1.0);
    glow(cr, 0, 0, h * 0.5 * (0.3 + 0.7 * grow), kGoldLight.withAlpha(fade));
    rays(cr, 0, 0, h * 0.05, h * 0.48 * (0.4 + 0.6 * grow), 16, h / 50, 0.2 + t * 0.4, kWhite.withAlpha(0.7 * fade));
    glow(cr, 0, 0, h * 0.2 * (0.5 + grow), kWhite.withAlpha(fade));
    cairo_restore(cr);
}

void rocketImpact(cairo_t* cr, double t, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.6;
    const double blast = smooth(ramp(t, 0, 0.35));
    const double fade = 1 - smooth(ramp(t, 0.45, 1));
    // The layers build from back to front: smoke, ring, rays, the main fireball, its lobes, then
    // sparks. Smoke comes first so that it shows through as the fire fades after t = 0.45.
    smokePuffs(cr, 11, 9, cx, cy, w * 0.42, ramp(t, 0.15, 1), 0.75);
    // The shock ring is strongly flattened and sits a little below the blast. Its growth and its
    // fading both end at t = 0.6, so it disappears at full size.
    ring(cr, cx, cy + h * 0.12, w * 0.48 * smooth(ramp(t, 0, 0.6)), w / 32 * (1 - t),
         kGoldLight.withAlpha(0.8 * (1 - ramp(t, 0, 0.6))), 0.3);
    rays(cr, cx, cy, w * 0.08, w * 0.08 + w * 0.4 * blast, 12, w / 36, 0.3,
         kGoldLight.withAlpha(0.7 * (1 - ramp(t, 0.05, 0.45))));
    fireball(cr, cx, cy, w * 0.3 * (0.3 + 0.7 * blast), 1 - ramp(t, 0.1, 0.8), fade);
    for (int i = 0; i < 6; ++i) {
        // Each lobe gets a random angle within its own sixth of the circle, which looks irregular
        // without leaving them all on one side.
        const double a = (i + hashUnit(19, i)) * 2 * kPi / 6;
        const double d = w * 0.13 * blast;
        fireball(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, w * 0.15 * (0.4 + 0.6 * blast),
                 1 - ramp(t, 0.05, 0.7), fade * 0.6);
    }
    // The sparks finish at t = 0.7; from then on their size is zero and they are skipped.
    sparks(cr, 17, 16, cx, cy, w * 0.48, ramp(t, 0, 0.7), h * 0.25, kGold);
}

void rocketSmokeRing(cairo_t* cr, double t, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.55;
    const double spread = smooth(t);
    // Starts at about 0.26, peaks at t = 1/3 and has faded out by t = 0.75. The min holds the sine
    // at half a turn from then on, where it would otherwise go negative.
    const double alpha = std::sin(kPi * std::min(1.0, t * 1.2 + 0.1)) * 0.85;
    const int puffs = 14;
    for (int i = 0; i < puffs; ++i) {
        // The jitter is below 0.2 radians while neighbours are about 0.45 apart, so the puffs keep
        // their order and the ring stays closed.
        const double a = i * 2 * kPi / puffs + 0.2 * hashUnit(23, i);
        const double rx = w * (0.12 + 0.33 * spread), ry = h * (0.06 + 0.22 * spread);
        const double r = h * (0.1 + 0.1 * spread) * (0.8 + 0.4 * hashUnit(29, i));
        // The sine is positive in the lower half of the picture, so the front of the ring is a
        // little denser than the back.
        glow(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry, r,
             hex(0xd8d2c8, std::min(1.0, alpha * 1.4) * (0.85 + 0.15 * std::sin(a))));
        glow(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry, r * 0.5, hex(0xffffff, alpha * 0.6));
    }
}

void bombExplosion(cairo_t* cr, double t, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.55;
    // A cubic ease-out: by t = 0.2, halfway through the ramp, the blast has reached 87.5% of its
    // size.
    const double blast = 1 - std::pow(1 - ramp(t, 0, 0.4), 3);
    const double fade = 1 - smooth(ramp(t, 0.55, 1));
    // Smoke goes under everything else, and holds its first size until t = 0.2.
    smokePuffs(cr, 41, 12, cx, cy, w * 0.42, ramp(t, 0.2, 1), 0.8);
    rays(cr, cx, cy, w * 0.1, w * 0.1 + w * 0.42 * blast, 14, 9, 0.1,
         kGoldLight.withAlpha(0.6 * (1 - ramp(t, 0.1, 0.6))));
    ring(cr, cx, cy, w * 0.46 * smooth(ramp(t, 0, 0.5)), w / 50 * (1 - t),
         kWhite.withAlpha(0.7 * (1 - ramp(t, 0, 0.5))));
    fireball(cr, cx, cy, w * 0.34 * (0.25 + 0.75 * blast), 1 - ramp(t, 0.15, 0.9), fade);
    for (int i = 0; i < 8; ++i) {
        const double a = (i + hashUnit(43, i)) * 2 * kPi / 8;
        // Seeds 43, 44 and 45 vary angle, distance and size independently, so lobes further out
        // are not also the larger ones by rule.
        const double d = w * (0.16 + 0.12 * hashUnit(44, i)) * blast;
        fireball(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8,
                 w * (0.09 + 0.06 * hashUnit(45, i)) * (0.4 + 0.6 * blast), 1 - ramp(t, 0.05, 0.8), fade * 0.85);
    }
    // A smaller ball over the lobes starts cooling at 0.3, later than the others, so the middle
    // stays hottest longest.
    fireball(cr, cx, cy, w * 0.26 * (0.25 + 0.75 * blast), 1 - ramp(t, 0.3, 1), fade);
    sparks(cr, 47, 22, cx, cy, w * 0.5, ramp(t, 0, 0.8), h * 0.3, kOrange);
}

void bombFuse(cairo_t* cr, double phase, int w, int h) {
    // A looping spark: brightness and ray angle follow the phase round the loop.
    const double cx = w / 2.0, cy = h * 0.4;
    // Swings between 0.5 and 1 and has the same value at phase 0 and 1, so the loop closes without
    // a jump.
    const double pulse = 0.75 + 0.25 * std::sin(phase * 2 * kPi);
    glow(cr, cx, cy, w * 0.5 * pulse, kOrange.withAlpha(0.8));
    // The rays turn by two of their eight spacings per loop, a quarter turn. The pattern then
    // looks as it did at the start, and any whole number of spacings would also close the loop.
    rays(cr, cx, cy, 2, w * 0.46 * pulse, 8, 1.6, phase * 2 * kPi / 8 * 2, kGoldLight);
    glow(cr, cx, cy, w * 0.2 * pulse, kWhite);
    for (int i = 0; i < 3; ++i) {
        // The three sparks run a third of a loop apart. Each has faded to zero alpha when it wraps
        // back to the centre, so its jump is not seen.
        const double local = std::fmod(phase + i / 3.0, 1.0);
        // Spreads the directions up to 0.8 radians either side of straight up; the squared term
        // below then pulls the sparks down.
        const double a = -kPi / 2 + (hashUnit(53, i) - 0.5) * 1.6;
        const double d = w * 0.45 * local;
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d + h * 0.3 * local * local, 1.8 * (1 - local) + 0.5, 0,
                  2 * kPi);
        setColor(cr, kGoldLight.withAlpha(1 - local));
        cairo_fill(cr);
    }
}

void straightBurst(cairo_t* cr, double t, int w, int h) {
    const double cy = h / 2.0;
    const double sweep = smooth(ramp(t, 0, 0.6));
    const double fade = 1 - smooth(ramp(t, 0.6, 1));
    // A soft band of light sweeping left to right, brightest at its head.
    if (sweep > 0.01) {
        cairo_save(cr);
        cairo_translate(cr, w * sweep * 0.6, cy);
        // Makes the band's half-width 0.6 of the swept distance, so it starts at the left edge and
        // runs slightly ahead of the head. The sweep test above keeps this factor from zero, which
        // would put the cairo context into an error state.
        cairo_scale(cr, w * sweep * 0.6 / (h * 0.18), 1);
        glow(cr, 0, 0, h * 0.18, kGold.withAlpha(0.55 * fade));
        cairo_restore(cr);
    }
    for (int i = 0; i < 9; ++i) {
        const double y = cy + (hashUnit(61, i) - 0.5) * h * 0.5;
        const double len = w * (0.15 + 0.2 * hashUnit(67, i));
        // At full sweep the heads lie 1.1 to 1.2 picture widths from the left, so the streaks run
        // out past the right edge.
        const double head = w * (sweep * 1.2 - 0.1 * hashUnit(71, i));
        cairo_move_to(cr, head - len, y);
        cairo_line_to(cr, head, y);
        strokeWith(cr, 3 + 2 * hashUnit(73, i), kGoldLight.withAlpha(0.8 * fade));
        cairo_new_path(cr);
    }
    glow(cr, w * sweep, cy, h * 0.3, kWhite.withAlpha(0.9 * fade));
    for (int i = 0; i < 10; ++i) {
        const double x = w * (0.05 + 0.9 * hashUnit(79, i));
        const double appear = x / w;
        // Sparkles light up as the sweep passes: one at mid-width lives from t = 0.3 to 0.7. The
        // latest possible start is 0.57, so all of them finish before the end.
        const double life = ramp(t, appear * 0.6, appear * 0.6 + 0.4);
        const double size = h * 0.09 * std::sin(kPi * life);
        sparkle(cr, x, cy + (hashUnit(83, i) - 0.5) * h * 0.7, size, kGoldLight, life);
    }
}

void flowerPetals(cairo_t* cr, double cx, double cy, double r, int petals, double rotation, const Rgba& inner,
                  const Rgba& outer, double alpha) {
    for (int i = 0; i < petals; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Each petal is built along the x axis of its own turned frame. The gradient is set inside
        // that frame too, so it runs from base to tip in any direction.
        cairo_rotate(cr, rotation + i * 2 * kPi / petals);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.45, -r * 0.25, r * 0.9, -r * 0.3, r, 0);
        cairo_curve_to(cr, r * 0.9, r * 0.3, r * 0.45, r * 0.25, 0, 0);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, r, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

void trioFlower(cairo_t* cr, double t, int w, int h) {
    // The flower is fully open at 0.7 and fades from 0.75, which leaves a short moment at full
    // size.
    const double bloom = 1 - std::pow(1 - ramp(t, 0, 0.7), 2.5);
    const double fade = 1 - smooth(ramp(t, 0.75, 1));
    const double cx = w / 2.0, cy = h / 2.0, r = h * 0.45 * bloom;
    flowerPetals(cr, cx, cy, r, 8, t * 0.6, kGoldLight, hex(0xff5f8f), fade);
    // Starting at an eighth of half a turn, half the petal spacing, the inner petals open between
    // the outer ones. The two layers then turn in opposite directions.
    flowerPetals(cr, cx, cy, r * 0.65, 8, kPi / 8 - t * 0.4, kWhite, hex(0xffa0c0), fade);
    glow(cr, cx, cy, r * 0.3 + 2, kGoldLight.withAlpha(fade));
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + t;
        sparkle(cr, cx + std::cos(a) * r * 1.1, cy + std::sin(a) * r * 0.9, h * 0.05 * bloom,
                kGoldLight.withAlpha(fade));
    }
}

void trioBurst(cairo_t* cr, double t, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double grow = smooth(ramp(t, 0, 0.5));
    const double fade = 1 - smooth(ramp(t, 0.5, 1));
    // The added 1 keeps the radius above zero when grow is 0; glow would otherwise skip it and the
    // first frame would lack its light.
    glow(cr, cx, cy, h * 0.5 * grow + 1, kGold.withAlpha(0.45 * fade));
    ring(cr, cx, cy, h * 0.48 * grow, 12 * (1 - grow) + 4, kGoldLight.withAlpha(fade), 0.7);
    ring(cr, cx, cy, h * 0.36 * grow, 5, kWhite.withAlpha(0.8 * fade), 0.7);
    rays(cr, cx, cy, h * 0.15 * grow, h * 0.5 * grow + 1, 12, 8, 0.13, kGoldLight.withAlpha(0.8 * fade));
    const Rgba colours[4] = {kRed, kGold, kSky, hex(0x7ee06a)};
    for (int i = 0; i < 24; ++i) {
        const double a = hashUnit(91, i) * 2 * kPi;
        // Seeds 91, 93 and 97 set direction, distance and spin. The pieces reach their distance at
        // t = 0.8, while the fall in the next line continues to the end.
        const double d = w * 0.45 * (0.4 + 0.6 * hashUnit(93, i)) * smooth(ramp(t, 0, 0.8));
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.6 + h * 0.2 * t * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Turns each piece by up to 3 radians either way over the effect. The rectangle is centred
        // on the origin, so it spins about its own middle.
        cairo_rotate(cr, a + t * 6 * (hashUnit(97, i) - 0.5));
        cairo_rectangle(cr, -9, -4.5, 18, 9);
        cairo_restore(cr);
        // The index picks the colours in turn, giving six pieces of each.
        setColor(cr, colours[i % 4].withAlpha(1 - ramp(t, 0.6, 1)));
        cairo_fill(cr);
    }
}

void landlordFlash(cairo_t* cr, double t, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double grow = smooth(ramp(t, 0, 0.4));
    const double fade = 1 - smooth(ramp(t, 0.6, 1));
    glow(cr, cx, cy, h * 0.5 * (0.4 + 0.6 * grow), kGold.withAlpha(0.6 * fade));
    rays(cr, cx, cy, h * 0.08, h * 0.1 + h * 0.42 * grow, 18, 7, t * 0.8, kGoldLight.withAlpha(0.75 * fade));
    ring(cr, cx, cy, h * 0.45 * smooth(ramp(t, 0.1, 0.7)), 4, kWhite.withAlpha(0.8 * fade));
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + t * 1.5;
        // Stars stand an eighth of a turn apart on a circle stretched 1.3 times sideways. The
        // circle turns by 1.5 radians while each star spins by 3.
        const double d = h * 0.42 * grow;
        starPath(cr, cx + std::cos(a) * d * 1.3, cy + std::sin(a) * d, 9 * grow + 0.5, 4 * grow + 0.2, 5, t * 3);
        setColor(cr, kGoldLight.withAlpha(fade));
        cairo_fill(cr);
    }
    glow(cr, cx, cy, h * 0.16 * (0.5 + grow), kWhite.withAlpha(fade));
}

// Where the three landlord fireworks burst (x, y as fractions) and when (t).
constexpr double kBursts[3][4] = {{0.3, 0.35, 0.0, 0}, {0.7, 0.3, 0.2, 1}, {0.5, 0.55, 0.4, 2}};

void landlordFireworks(cairo_t* cr, double t, int w, int h) {
    // Three shells bursting one after the other, each with falling trails.
    const auto& bursts = kBursts;
    const Rgba colours[3] = {kGoldLight, hex(0xff7aa8), hex(0x8ad8ff)};
    for (const auto& b : bursts) {
        // Each shell lives for 0.6 of the effect, so they overlap: 0 to 0.6, 0.2 to 0.8 and 0.4 to
        // 1.
        const double local = ramp(t, b[2], b[2] + 0.6);
        // A shell at either end of its life is skipped, so the frames at t = 0 and t = 1 are
        // empty.
        if (local <= 0 || local >= 1) continue;
        const double cx = w * b[0], cy = h * b[1];
        // The fourth column of kBursts is an index into the colours above, stored as a double.
        const Rgba c = colours[static_cast<int>(b[3])];
        const double reach = h * 0.32 * (1 - std::pow(1 - local, 2.5));
        for (int i = 0; i < 18; ++i) {
            const double a = i * 2 * kPi / 18;
            const double x = cx + std::cos(a) * reach, y = cy + std::sin(a) * reach + h * 0.1 * local * local;
            // The trail's inner end stays on the circle while its head falls, so the trails tilt
            // downwards as the shell ages.
            cairo_move_to(cr, cx + std::cos(a) * reach * 0.6, cy + std::sin(a) * reach * 0.6);
            cairo_line_to(cr, x, y);
            strokeWith(cr, 3, c.withAlpha(0.8 * (1 - local * local)));
            cairo_new_path(cr);
            glow(cr, x, y, 9, c.withAlpha(1 - local * local));
            cairo_arc(cr, x, y, 2.5, 0, 2 * kPi);
            setColor(cr, kWhite.withAlpha(1 - local));
            cairo_fill(cr);
        }
        glow(cr, cx, cy, h * 0.16 * (1 - local), kWhite.withAlpha(1 - local));
    }
}

// Declared ahead because loseStormCloud uses it before its definition.
void lightningBolt(cairo_t* cr, double x, double y, double len, double width, double alpha);

void loseStormCloud(cairo_t* cr, double t, int w, int h) {
    // Drops in from above and darkens; one flash of lightning on the way; the
    // last frame is the still of "lose/dian_00.png" at half size.
    const double drop = smooth(ramp(t, 0, 0.6));
    const double cy = lerp(-h * 0.4, h * kStormCloudCentre, drop);
    // A triangular pulse centred on t = 0.75, from 0.62 to 0.88; at t = 0.8 it is about 0.62. It
    // starts after the cloud has landed at 0.6 and is over before the last frame, which must match
    // the still.
    const double flash = std::max(0.0, 1 - std::abs(t - 0.75) / 0.13);
    // This is w / 350, the same share of the width as in loseLightning (1.6 / 560). The two must
    // change together or the cloud changes size between animations.
    const double scale = w / 280.0 * 0.8;
    if (flash > 0) glow(cr, w * 0.45, h * 0.8, h * 0.4, kGoldLight.withAlpha(0.5 * flash));
    drawStormCloud(cr, w / 2.0, cy, scale, 1 - flash * 0.8);
    if (flash > 0) {
        // The bolt begins slightly below the cloud's centre and is painted over it, so it seems to
        // come out of the cloud. Its tip stops 2 units above the bottom edge.
        const double start = cy + 10 * scale * kStormCloudFlatness;
        lightningBolt(cr, w * 0.45, start, h - start - 2, 1.5, flash);
    }
}

// The outline goes down the left side to a tip at the full length and returns up the right side.
// Horizontal offsets are shares of len, so a longer bolt is also wider; width sets only the
// outline.
void lightningBolt(cairo_t* cr, double x, double y, double len, double width, double alpha) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * 0.18, y + len * 0.42);
    cairo_line_to(cr, x + len * 0.02, y + len * 0.42);
    cairo_line_to(cr, x - len * 0.16, y + len);
    cairo_line_to(cr, x + len * 0.2, y + len * 0.36);
    cairo_line_to(cr, x + len * 0.02, y + len * 0.36);
    cairo_line_to(cr, x + len * 0.16, y);
    cairo_close_path(cr);
    fillVertical(cr, y, y + len, kWhite.withAlpha(alpha), kGoldLight.withAlpha(alpha));
    strokeWith(cr, width, kGold.withAlpha(alpha));
    cairo_new_path(cr);
}

void loseLightning(cairo_t* cr, double t, int w, int h) {
    // Starts and ends on the still cloud so it joins "lose/dian_00.png" seamlessly.
    const double strike = std::sin(kPi * t);
    // The cosine runs three full turns and scales the strike between 0.5 and 1, so the light
    // trembles. The sine makes it zero at the start and practically zero at the end.
    const double flicker = strike * (0.75 + 0.25 * std::cos(t * 6 * kPi));
    const double scale = w / 560.0 * 1.6;
    const double cy = h * kStormCloudCentre;
    if (flicker > 0.05) glow(cr, w / 2.0, h * 0.8, h * 0.45, kGoldLight.withAlpha(0.35 * flicker));
    // Flicker brightens the cloud; without it the darkness is 1, as on the still.
    drawStormCloud(cr, w / 2.0, cy, scale, 1 - flicker * 0.7);
    if (flicker > 0.05) {
        // Bolts leave from inside the cloud's belly.
        const double start = cy + 10 * scale * kStormCloudFlatness;
        lightningBolt(cr, w * 0.42, start, h - start - 4, 2.5, flicker);
        // The second bolt is three quarters as long and joins in between t = 0.25 and 0.5, so the
        // two do not strike as one.
        lightningBolt(cr, w * 0.62, start, (h - start) * 0.75, 2, flicker * ramp(t, 0.25, 0.5));
    }
}

void winRainbow(cairo_t* cr, double t, int w, int h) {
    const double sweep = smooth(t);
    const Rgba bands[6] = {hex(0xff4d4d), hex(0xff9f1c), hex(0xffe14d), hex(0x5fd35f), hex(0x4db8ff), hex(0x9b6bff)};
    const double cx = w / 2.0, cy = h * 0.98;
    // Takes the smaller limit, so the arc fits both a wide and a tall frame. With the centre at
    // 0.98 h, its top stays at least 0.08 h below the upper edge.
    const double outer = std::min(w * 0.46, h * 0.9);
    const double band = outer * 0.09;
    for (int i = 0; i < 6; ++i) {
        // The arc starts at the left foot and passes over the top. The radius is the middle of
        // band i, counted from the outside, and the tiny extra angle gives the first frame an arc
        // of more than zero length.
        cairo_arc(cr, cx, cy, outer - band * (i + 0.5), kPi, kPi + kPi * sweep + 0.001);
        // The extra half unit makes neighbouring bands overlap, which hides seams between them.
        strokeWith(cr, band + 0.5, bands[i].withAlpha(0.9));
        cairo_new_path(cr);
    }
    // Clouds at both feet; the right one appears as the arc arrives.
    for (int side = 0; side < 2; ++side) {
        const double a = side == 0 ? 1.0 : ramp(t, 0.7, 1.0);
        if (a <= 0) continue;
        // Three bands in from the edge is the middle of the six, so each cloud is centred on its
        // foot.
        const double x = side == 0 ? cx - outer + band * 3 : cx + outer - band * 3;
        for (int k = -1; k <= 1; ++k) {
            glow(cr, x + k * band * 1.6, cy - band * (k == 0 ? 1.8 : 1.0), band * 2.4, kWhite.withAlpha(0.95 * a));
        }
    }
    // The sparkle rides the moving tip in the middle of the bands. Its size is above zero at the
    // start and falls to nothing from t = 0.85, before the arc stops.
    const double tipA = kPi + kPi * sweep;
    sparkle(cr, cx + std::cos(tipA) * (outer - band * 3), cy + std::sin(tipA) * (outer - band * 3),
            band * 2 * std::sin(kPi * std::min(1.0, t + 0.15)), kGoldLight);
}

void winSparkles(cairo_t* cr, double t, int w, int h) {
    // Each row is x, y and a starting time. A sparkle lasts half the effect, so the last one,
    // starting at 0.5, ends exactly at t = 1.
    const double spots[4][3] = {{0.3, 0.4, 0.0}, {0.7, 0.35, 0.2}, {0.5, 0.7, 0.35}, {0.15, 0.75, 0.5}};
    for (const auto& s : spots) {
        const double life = ramp(t, s[2], s[2] + 0.5);
        const double size = h * 0.28 * std::sin(kPi * life);
        sparkle(cr, w * s[0], h * s[1], size, kGoldLight, life * 1.2);
    }
}

void crownGlint(cairo_t* cr, double t, int w, int h) {
    const double life = std::sin(kPi * t);
    const double cx = w / 2.0, cy = h / 2.0;
    glow(cr, cx, cy, w * 0.35 * life, kGoldLight.withAlpha(0.7 * life));
    // A quarter turn brings a four-pointed star back onto itself. The smaller star below is an
    // eighth of a turn ahead, filling the gaps between the long points.
    sparkle(cr, cx, cy, w * 0.46 * life, kWhite.withAlpha(life), t * kPi / 2);
    sparkle(cr, cx, cy, w * 0.22 * life, kWhite.withAlpha(life), kPi / 4 + t * kPi / 2);
}

// Holds what differs between the two banners, so both share springBanner's timing. The captions
// are views of string literals and need no owner.
struct BannerLook {
    std::string_view caption;
    std::string_view englishCaption;
    Rgba ribbon, ribbonDark, glowColour, petal;
    double shake;  // caption wobble in radians at its strongest
};

// Spring: a red ribbon with plum blossoms; anti-spring: a night-blue ribbon
// whose caption lands with a jolt, the turn of fortune.
const BannerLook kSpringLook{"春天", "Spring", kRed, kRedDark, kGoldLight, hex(0xff9fc0), 0.0};
const BannerLook kAntiSpringLook{"反春", "Anti-spring", kSkyDark, hex(0x0b2a55), hex(0xbfe3ff), hex(0xd8c8ff), 0.12};

// The ribbon unfurls from the centre (first third), the caption pops in over
// it (second third) and petals drift out while the banner settles.
void springBanner(cairo_t* cr, double t, int w, int h, const BannerLook& look) {
    const double cx = w / 2.0, cy = h / 2.0;
    // The stages overlap: the caption starts at 0.25 while the ribbon is still opening until 0.35,
    // so the motion has no pause.
    const double unfurl = smooth(ramp(t, 0, 0.35));
    const double pop = ramp(t, 0.25, 0.6);
    const double settle = ramp(t, 0.6, 1);
    glow(cr, cx, cy, w * 0.45 * unfurl, look.glowColour.withAlpha(0.35 * unfurl));
    const double halfW = w * 0.44 * unfurl, bandH = h * 0.42;
    if (halfW > 2) {
        for (int side = -1; side <= 1; side += 2) {  // the folded tails behind the band
            // side mirrors the tail to the left and right. The point at 0.025 w cuts a notch into
            // its outer edge, and the band drawn afterwards covers the inner edge.
            const double x = cx + side * halfW;
            cairo_move_to(cr, x, cy - bandH * 0.3);
            cairo_line_to(cr, x + side * w * 0.05, cy - bandH * 0.3);
            cairo_line_to(cr, x + side * w * 0.025, cy + bandH * 0.1);
            cairo_line_to(cr, x + side * w * 0.05, cy + bandH * 0.5);
            cairo_line_to(cr, x, cy + bandH * 0.5);
            cairo_close_path(cr);
            setColor(cr, look.ribbonDark);
            cairo_fill(cr);
        }
        roundedRect(cr, cx - halfW, cy - bandH / 2, halfW * 2, bandH, 6);
        fillVertical(cr, cy - bandH / 2, cy + bandH / 2, look.ribbon.mixed(kWhite, 0.15), look.ribbon);
        strokeWith(cr, 3, kGold);
        cairo_new_path(cr);
        roundedRect(cr, cx - halfW + 6, cy - bandH / 2 + 6, halfW * 2 - 12, bandH - 12, 4);
        strokeWith(cr, 1.5, kGoldLight.withAlpha(0.7));
        cairo_new_path(cr);
    }
    if (pop > 0) {
        // Overshoots to 1.25 and comes back to 1, like the other captions.
        const double scale =
            pop < 0.6 ? lerp(0.2, 1.25, smooth(pop / 0.6)) : lerp(1.25, 1.0, smooth((pop - 0.6) / 0.4));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // One and a half swings that are zero when pop is 0 or 1, so the caption ends upright. A
        // shake of 0.12 is about 7 degrees; 0 leaves the caption still.
        cairo_rotate(cr, look.shake * std::sin(pop * 3 * kPi) * (1 - settle));
        // Scaling after the move to the centre makes the caption grow from its middle.
        cairo_scale(cr, scale, scale);
        TextDef def{Font::Cjk, h * 0.5, kGoldLight};
        def.fillBottom = kGold;
        def.outline = look.ribbonDark;
        def.outlineWidth = 6;
        def.shadow = kInk.withAlpha(0.5);
        def.shadowOffset = 4;
        const std::string_view caption = englishCaptions() ? look.englishCaption : look.caption;
        // Set the outline width before this call, since the fit counts it. The fit is for scale 1:
        // at the overshoot of 1.25, a width of 0.6 w becomes 0.75 w, still inside the full ribbon
        // of 0.88 w.
        def.size = fitTextSize(cr, caption, def, w * 0.6, h * 0.55);
        drawText(cr, caption, 0, 0, def);
        cairo_restore(cr);
    }
    for (int i = 0; i < 10; ++i) {
        // Petals leave one after another, from t = 0.4 to 0.67, and all arrive at t = 1.
        const double life = ramp(t, 0.4 + 0.03 * i, 1);
        if (life <= 0) continue;
        const double a = hashUnit(211, i) * 2 * kPi;
        const double reach = w * (0.18 + 0.22 * hashUnit(223, i)) * smooth(life);
        const double x = cx + std::cos(a) * reach, y = cy + std::sin(a) * reach * 0.45 + h * 0.12 * life;
        // Alpha falls only to one half, so the petals are still visible in the last frame.
        flowerPetals(cr, x, y, h * 0.045, 5, a + life * 2, kWhite, look.petal, 1 - 0.5 * life);
    }
    // One sparkle accompanies the caption's arrival and the other the settling; both have shrunk
    // away by the end.
    sparkle(cr, cx - w * 0.3, cy - h * 0.3, h * 0.1 * std::sin(kPi * pop), kGoldLight);
    sparkle(cr, cx + w * 0.32, cy + h * 0.28, h * 0.08 * std::sin(kPi * settle), kGoldLight);
}

// index counts from 0 within the animation, whatever number its first file has.
void drawEffectFrame(cairo_t* cr, const AnimationSpec& spec, int index) {
    const int count = frameCount(spec);
    // Spreads the frames so that the first is t = 0 and the last t = 1: five frames give 0, 0.25,
    // 0.5, 0.75 and 1. A single frame gets t = 1 and avoids division by zero.
    const double t = count > 1 ? static_cast<double>(index) / (count - 1) : 1.0;
    // Five frames give 0 to 0.8: the next step would be 1, which is the first frame again, so the
    // loop does not show it twice.
    const double phase = static_cast<double>(index) / count;  // for loops: never reaches 1
    const int w = spec.frameWidth, h = spec.frameHeight;
    switch (spec.art) {
        case AnimationArt::RocketGlow: rocketGlow(cr, t, w, h); break;
        case AnimationArt::RocketFlash: rocketFlash(cr, t, w, h); break;
        case AnimationArt::RocketImpact: rocketImpact(cr, t, w, h); break;
        case AnimationArt::RocketSmokeRing: rocketSmokeRing(cr, t, w, h); break;
        case AnimationArt::BombExplosion: bombExplosion(cr, t, w, h); break;
        case AnimationArt::BombFuse: bombFuse(cr, phase, w, h); break;
        case AnimationArt::StraightBurst: straightBurst(cr, t, w, h); break;
        case AnimationArt::TrioFlower: trioFlower(cr, t, w, h); break;
        case AnimationArt::TrioBurst: trioBurst(cr, t, w, h); break;
        case AnimationArt::LandlordFlash: landlordFlash(cr, t, w, h); break;
        case AnimationArt::LandlordFireworks: landlordFireworks(cr, t, w, h); break;
        case AnimationArt::LoseStormCloud: loseStormCloud(cr, t, w, h); break;
        case AnimationArt::LoseLightning: loseLightning(cr, t, w, h); break;
        case AnimationArt::WinRainbow: winRainbow(cr, t, w, h); break;
        case AnimationArt::WinSparkles: winSparkles(cr, t, w, h); break;
        case AnimationArt::CrownGlint: crownGlint(cr, t, w, h); break;
        case AnimationArt::SpringBanner: springBanner(cr, t, w, h, kSpringLook); break;
        case AnimationArt::AntiSpringBanner: springBanner(cr, t, w, h, kAntiSpringLook); break;
        // Draws nothing; addEffectJobs leaves this art out before any canvas is made.
        case AnimationArt::Gesture: break;
    }
}

}  // namespace

void drawExplosionFlash(cairo_t* cr, int w, int h) {
    // The spark of the first instant, no larger than the explosion's first frame
    // so the frames that follow grow out of it without a jump.
    glow(cr, w / 2.0, h * 0.55, w * 0.14, kGoldLight);
    // Both glows are centred where bombExplosion has its centre, at 0.5 w and 0.55 h; move them
    // together.
    glow(cr, w / 2.0, h * 0.55, w * 0.06, kWhite);
}

void drawRocket(cairo_t* cr, int w, int h, std::string_view caption) {
    const double cx = w / 2.0;
    // Flame below, fins, body with a window, and a red nose cone on top.
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.86);
    // Halves the width of the flame's glows. Its radius of 0.14 h around 0.86 h ends exactly at
    // the bottom edge.
    cairo_scale(cr, 0.5, 1.0);
    glow(cr, 0, 0, h * 0.14, kOrange);
    glow(cr, 0, -h * 0.02, h * 0.07, kGoldLight);
    cairo_restore(cr);
    // The fins are mirrored by side and painted before the body, which then covers their inner
    // edges.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * w * 0.2, h * 0.52);
        cairo_line_to(cr, cx + side * w * 0.48, h * 0.8);
        cairo_line_to(cr, cx + side * w * 0.2, h * 0.76);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.5, h * 0.8, kRed, kRedDark);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx, h * 0.03);
    cairo_curve_to(cr, cx + w * 0.32, h * 0.18, cx + w * 0.26, h * 0.6, cx + w * 0.2, h * 0.78);
    cairo_line_to(cr, cx - w * 0.2, h * 0.78);
    cairo_curve_to(cr, cx - w * 0.26, h * 0.6, cx - w * 0.32, h * 0.18, cx, h * 0.03);
    cairo_close_path(cr);
    // A horizontal gradient with its brightest point left of the middle makes the flat outline
    // look round.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - w * 0.3, 0, cx + w * 0.3, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.78, 0.82);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.58, 0.64);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, 2, kGreyDark);
    cairo_new_path(cr);
    // Starts at the same tip as the body, over which it is painted, so the two outlines meet
    // there.
    cairo_move_to(cr, cx, h * 0.03);
    cairo_curve_to(cr, cx + w * 0.2, h * 0.1, cx + w * 0.26, h * 0.18, cx + w * 0.28, h * 0.22);
    cairo_line_to(cr, cx - w * 0.28, h * 0.22);
    cairo_curve_to(cr, cx - w * 0.26, h * 0.18, cx - w * 0.2, h * 0.1, cx, h * 0.03);
    cairo_close_path(cr);
    fillVertical(cr, 0, h * 0.22, hex(0xff6a55), kRedDark);
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.36, w * 0.13, 0, 2 * kPi);
    fillRadial(cr, cx - 3, h * 0.35, w * 0.16, kWhite, kSky);
    strokeWith(cr, 3, kGoldDark);
    cairo_new_path(cr);
    // The size is a fixed share of the width and nothing shrinks it, so the caption has to be
    // short. The caller chooses the wording; the face still follows the thread's English switch.
    drawText(cr, caption, cx, h * 0.58, TextDef{Font::Cjk, w * 0.34, kRed});
}

void drawFireworksLaunch(cairo_t* cr, int w, int h) {
    // The first shell rising towards where the animation bursts it.
    const double x = w * kBursts[0][0], y = h * kBursts[0][1];
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x, y + h * 0.08);
    // Runs upwards from transparent at the bottom edge, so the trail is brightest near the shell.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, y);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.5, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0.9);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    glow(cr, x, y + h * 0.08, 8, kGoldLight);
}

// The radius is half the shorter side, so the puff fades to nothing before any edge and the
// texture shows no border.
void drawSmokePuff(cairo_t* cr, int w, int h) { glow(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, hex(0xffffff, 0.9)); }

void drawRaindrop(cairo_t* cr, int w, int h) {
    // Particles are drawn as squares, so the streak sits upright in a square.
    const double x = w / 2.0, top = h * 0.05, bottom = h * 0.95, r = w * 0.12;
    // Pointed at the top and round at the bottom: both sides meet at the tip, while the lower
    // control points lie level with the end and make the base flat and smooth there.
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + r, h * 0.6, x + r * 1.2, bottom, x, bottom);
    cairo_curve_to(cr, x - r * 1.2, bottom, x - r, h * 0.6, x, top);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, hex(0xbfe6ff, 0.15), hex(0xeaf7ff, 0.95));
    cairo_new_path(cr);
}

// ---- Jobs -------------------------------------------------------------------

// One job per frame, so the large 3x frames spread over the whole pool.
namespace {

// The effects whose frames carry a word, drawn once more in English.
bool carriesText(AnimationArt art) {
    // An art whose routine draws words has to be listed here, or no English frames are queued for
    // it.
    return art == AnimationArt::SpringBanner || art == AnimationArt::AntiSpringBanner;
}

}  // namespace

// Queues the frames without drawing any: each job decides, for the output it is given, whether to
// draw its picture or leave it to the set below.
void addEffectJobs(Jobs& jobs) {
    for (const AnimationSpec& spec : animationCatalogue()) {
        if (spec.art == AnimationArt::Gesture) continue;
        // The jobs keep this pointer, so the catalogue's entries must stay in place for as long as
        // the jobs can run.
        const AnimationSpec* s = &spec;
        // Both ends are included. File names use n while the drawing gets n - firstFrame: with
        // files 3 to 7, frame 3 is index 0.
        for (int n = s->firstFrame; n <= s->lastFrame; ++n) {
            jobs.push_back({std::string(s->name) + " frame " + std::to_string(n), [s, n](const Output& out) {
                                const std::string path = "animation/" + animationFrameFile(*s, n);
                                // Tested before the canvas is made, so a picture left to the set
                                // below costs no surface or drawing.
                                if (isLeftToSetBelow(s->magnification, s->edge, out.scale)) {
                                    return leaveToSetBelow(out, path);
                                }
                                // The canvas keeps the design size and takes the density
                                // separately, so the frame routines see the same w and h at every
                                // scale.
                                Canvas canvas(s->frameWidth, s->frameHeight, frameDensity(*s, out.scale));
                                drawEffectFrame(canvas.cr(), *s, n - s->firstFrame);
                                return savePicture(canvas, out, path, s->look);
                            }});
            if (!carriesText(s->art)) continue;
            const std::string englishPath =
                std::string(kEnglishPictureFolder) + "/animation/" + animationFrameFile(*s, n);
            // The path is captured by value because the local string ends with this turn of the
            // loop. It also serves as the job's name, which tells it apart from the first job for
            // this frame.
            jobs.push_back({englishPath, [s, n, englishPath](const Output& out) {
                                if (isLeftToSetBelow(s->magnification, s->edge, out.scale)) {
                                    return leaveToSetBelow(out, englishPath);
                                }
                                Canvas canvas(s->frameWidth, s->frameHeight, frameDensity(*s, out.scale));
                                // The switch is thread-local, so it has to be set inside the job,
                                // on the thread that draws. It lasts until the lambda returns and
                                // then gives the thread its former setting back for the next job.
                                const EnglishCaptions inEnglish;
                                drawEffectFrame(canvas.cr(), *s, n - s->firstFrame);
                                return savePicture(canvas, out, englishPath, s->look);
                            }});
        }
    }
}

}  // namespace assetgen
