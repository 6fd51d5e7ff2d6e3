// The three opponents, each drawn from one parametric rig: a Pose (body bounce
// and lean, head tilt, arm angles, face) is interpolated between a gesture's
// key poses, so the frames of a gesture read as one motion at 0.17 s a frame,
// and every gesture of a character shares its look (Look) exactly.
//
// Index: looks; poses and gestures; rig drawing; jobs.

#include <cmath>
#include <string>
#include <vector>

#include "AnimationCatalogue.h"
#include "Draw.h"
#include "Jobs.h"

using namespace tolvane::game;

namespace assetgen {

using namespace palette;

namespace {

// ---- Looks ------------------------------------------------------------------

enum class Hair { LongWithBun, SkullCap, Spiky };

// The fixed colours and shape switches of one character. The drawing functions take everything
// that tells the characters apart from here, while movement comes only from Pose, so a gesture
// cannot change who is shown.
struct Look {
    Rgba skin, skinShade, hair, clothes, clothesShade, trim;
    Hair hairStyle;
    bool moustache;
    bool earrings;
};

// The braces fill Look by position. Six neighbouring members share the type Rgba, so reordering
// them in the struct would still compile and would swap colours, such as skin with clothes, unless
// all three lists here follow.
Look lookOf(AvatarFigure figure) {
    switch (figure) {
        case AvatarFigure::Woman:
            return {hex(0xffe3cf), hex(0xf1b894),     hex(0x2a1a14), hex(0xe0304a), hex(0x9c1830),
                    kGold,         Hair::LongWithBun, false,         true};
        case AvatarFigure::Man:
            return {hex(0xf6d2ae), hex(0xdca27a),  hex(0x3b2a1e), hex(0x7a4a1e), hex(0x4e2c10),
                    kGold,         Hair::SkullCap, true,          false};
        // Youth and None leave the switch together and take the look below it, so a figure of None
        // is still drawn, as the youth.
        case AvatarFigure::Youth:
        case AvatarFigure::None: break;
    }
    return {hex(0xffdcc0), hex(0xeaaa82), hex(0x6a3a1a), hex(0x2f86d8), hex(0x1a4f8c),
            kWhite,        Hair::Spiky,   false,         false};
}

// ---- Poses and gestures -----------------------------------------------------

struct Pose {
    double bodyY = 0;                 // pixels, negative is up
    double lean = 0;                  // radians, whole body
    double headTilt = 0;              // radians
    double headY = 0;                 // pixels, nod
    double armL = 0.35, armR = 0.35;  // upper arm from straight down, outwards positive
    double foreL = 1.9, foreR = 1.9;  // elbow bend added to the upper arm
    double mouth = 0;                 // 0 closed .. 1 wide open
    double smile = 0.4;               // -1 frown .. 1 grin
    double eyes = 1;                  // 0 shut .. 1 open .. 1.4 wide
    double happyEyes = 0;             // 0..1 blend to closed smiling arcs
    double brow = 0;                  // -1 sad .. 1 raised
    // Scales the opacity of the cheek glow: the default 0.3 gives 0.5 * 0.3 = 0.15, and 0 leaves
    // the cheeks plain.
    double blush = 0.3;
    // Sets both the length and the opacity of the tear streaks, so they run down as the value
    // grows.
    double tears = 0;
    // The opacity of the drop only; its size and place stay the same.
    double sweat = 0;
    double fan = 1;    // the fan of cards held in the left hand
    double card = 0;   // one card held up in the right hand
    double stars = 0;  // celebration stars around the head
    double crown = 0;  // 0 absent .. 1 sitting on the head
    double shake = 0;  // sideways head offset, pixels
};

// Blends all fields alike by walking both poses as arrays of doubles from bodyY on. This holds
// only while every member of Pose is a double and bodyY is the first: 21 members now give a count
// of 21. A new double is blended without a change here, but a member of another type would break
// the walk.
Pose lerpPose(const Pose& a, const Pose& b, double t) {
    Pose p;
    const double* pa = &a.bodyY;
    const double* pb = &b.bodyY;
    double* out = &p.bodyY;
    constexpr int kFields = sizeof(Pose) / sizeof(double);
    for (int i = 0; i < kFields; ++i) out[i] = lerp(pa[i], pb[i], t);
    return p;
}

// A pose and the moment it is reached, as a fraction of the whole gesture rather than in seconds,
// so the same keys serve any number of frames.
struct Key {
    double t;
    Pose pose;
};

// The pose at time t (0..1) through the gesture's keys, eased between them.
Pose poseAt(const std::vector<Key>& keys, double t) {
    // Needs at least one key, in rising order of t. Times outside the keys hold the first or the
    // last pose.
    if (t <= keys.front().t) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            // Two neighbouring keys must not share a time, or this divides by zero. In Play, t =
            // 0.5 lies between the keys at 0.35 and 0.65, so local is 0.15 / 0.30 = 0.5, which is
            // then eased.
            const double local = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
            return lerpPose(keys[i - 1].pose, keys[i].pose, smooth(local));
        }
    }
    return keys.back().pose;
}

// The resting pose is simply the default values of Pose, so changing one of those defaults shifts
// every key that does not set the field itself.
Pose base() { return Pose{}; }

// Each key pose starts as a copy of rest, or of an earlier key, and sets only what differs. Every
// list begins with rest at 0 and ends at 1, which lets poseAt cover the whole gesture; the pose at
// 1 is the one left standing when the gesture ends.
std::vector<Key> gestureKeys(AvatarGesture gesture) {
    Pose rest = base();
    switch (gesture) {
        case AvatarGesture::Deal: {
            // Deals two cards with the right hand, glancing at the fan.
            Pose out = rest, in = rest;
            // The reach and the pull back alternate twice, once for each card. The card is fully
            // visible in all four middle keys and fades in and out only next to the resting ones,
            // so the gesture ends exactly as it began.
            out.armR = 0.9, out.foreR = 1.2, out.card = 1, out.lean = 0.04, out.headTilt = 0.08;
            in.armR = 0.2, in.foreR = 2.3, in.card = 1, in.headTilt = -0.04;
            return {{0, rest}, {0.2, out}, {0.4, in}, {0.6, out}, {0.8, in}, {1, rest}};
        }
        case AvatarGesture::Play: {
            Pose lift = rest, slap = rest, end = rest;
            lift.armR = 1.6, lift.foreR = 1.0, lift.card = 1, lift.smile = 0.7, lift.bodyY = -4;
            lift.brow = 0.4;
            // The card is already down to 0.3 at the slap and reaches 0 in the end pose, so it
            // fades from the hand as it is played.
            slap.armR = 0.9, slap.foreR = 0.2, slap.card = 0.3, slap.mouth = 0.45, slap.smile = 0.9;
            slap.lean = 0.06, slap.bodyY = 2;
            end.smile = 0.7;
            return {{0, rest}, {0.35, lift}, {0.65, slap}, {1, end}};
        }
        case AvatarGesture::Pass: {
            Pose wave1 = rest, wave2 = rest, end = rest;
            wave1.armR = 1.9, wave1.foreR = 0.5, wave1.shake = -6, wave1.smile = -0.2;
            wave1.eyes = 0.6, wave1.brow = -0.3;
            // The copy must come before the two changes, since it overwrites the whole pose. Only
            // the forearm and the sideways head offset differ, so the upper arm stays still while
            // the hand waves and the head swings 12 pixels, from -6 to 6.
            wave2 = wave1, wave2.foreR = 1.1, wave2.shake = 6;
            end.smile = -0.1, end.eyes = 0.8;
            return {{0, rest}, {0.3, wave1}, {0.55, wave2}, {0.8, wave1}, {1, end}};
        }
        case AvatarGesture::Surprised: {
            Pose jump = rest, hold = rest;
            jump.bodyY = -14, jump.eyes = 1.45, jump.brow = 1, jump.mouth = 0.9, jump.smile = 0;
            jump.armL = 1.2, jump.armR = 1.2, jump.foreL = 1.2, jump.foreR = 1.2, jump.sweat = 1;
            jump.fan = 0.6;
            // The hold keeps the wide eyes and raised arms and only settles lower, so this gesture
            // ends still startled instead of going back to rest.
            hold = jump, hold.bodyY = -4, hold.mouth = 0.7;
            return {{0, rest}, {0.35, jump}, {1, hold}};
        }
        case AvatarGesture::Lose: {
            Pose slump = rest, cry = rest;
            slump.bodyY = 8, slump.headY = 10, slump.headTilt = -0.12, slump.smile = -0.8;
            slump.brow = -1, slump.eyes = 0.6, slump.armL = 0.1, slump.armR = 0.1;
            // With fan at 0 the cards have faded by the time the slump is reached, which suits the
            // hanging arms.
            slump.foreL = 0.4, slump.foreR = 0.4, slump.fan = 0, slump.blush = 0;
            // Tears are 0 in the slump and 1 here, so they start only after 0.4 of the gesture and
            // grow until its end.
            cry = slump, cry.tears = 1, cry.headTilt = 0.1, cry.mouth = 0.35, cry.eyes = 0.2;
            return {{0, rest}, {0.4, slump}, {1, cry}};
        }
        case AvatarGesture::Win: {
            Pose up = rest, down = rest;
            // An upper arm of 2.6 is past a quarter turn (about 1.57), so its cosine is negative
            // and the elbows rise above the shoulders.
            up.bodyY = -16, up.armL = 2.6, up.armR = 2.6, up.foreL = 0.3, up.foreR = 0.3;
            up.smile = 1, up.mouth = 0.7, up.happyEyes = 1, up.stars = 1, up.fan = 0, up.blush = 0.8;
            down = up, down.bodyY = -2, down.armL = 2.2, down.armR = 2.2, down.foreL = 0.7;
            down.foreR = 0.7;
            return {{0, rest}, {0.3, up}, {0.6, down}, {1, up}};
        }
        case AvatarGesture::Landlord: {
            Pose proud = rest;
            proud.crown = 1, proud.smile = 0.9, proud.brow = 0.5, proud.headTilt = 0.1;
            proud.armR = 0.6, proud.foreR = 2.5, proud.blush = 0.6, proud.bodyY = -3;
            Pose arrive = rest;
            // Half a crown is drawn half transparent and 20 pixels above its final place, so
            // between this key and the next it settles onto the head.
            arrive.crown = 0.5, arrive.eyes = 1.3, arrive.brow = 0.8;
            return {{0, rest}, {0.45, arrive}, {1, proud}};
        }
        case AvatarGesture::None: break;
    }
    // Two equal keys give a still figure at any t, and keep the list non-empty as poseAt requires.
    return {{0, rest}, {1, rest}};
}

// ---- Rig drawing ------------------------------------------------------------

constexpr double kW = kAvatarFrameWidth;
constexpr double kH = kAvatarFrameHeight;
constexpr double kHeadR = 58;
// Short enough that a hand never leaves the frame in any pose.
constexpr double kUpperArm = 38;
constexpr double kForearm = 34;
constexpr double kShoulder = 46;

// cairo_fill clears the path, so callers can begin the next shape at once. strokeWith leaves the
// path in place, which is why its calls are followed by cairo_new_path or by another use of the
// same path.
void fillColour(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

void cardFan(cairo_t* cr, double x, double y, double alpha, double scale) {
    if (alpha <= 0.01) return;
    // Each card is turned about the middle of its bottom edge, which lies at (x, y), by -0.5, -0.2
    // and 0.1 radians, so the three spread from one point in the hand. The save and restore around
    // each card keep the turns from adding up.
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.3 - 0.2);
        cairo_scale(cr, scale, scale);
        roundedRect(cr, -11, -30, 22, 30, 3);
        setColor(cr, kWhite.withAlpha(alpha));
        cairo_fill_preserve(cr);
        strokeWith(cr, 1, kGreyDark.withAlpha(alpha));
        cairo_new_path(cr);
        roundedRect(cr, -8, -27, 16, 24, 2);
        setColor(cr, hex(0x2b5fb8, alpha));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void heldCard(cairo_t* cr, double x, double y, double angle, double alpha) {
    if (alpha <= 0.01) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The bottom edge lies on the origin, so the card turns about the point where the hand holds
    // it.
    roundedRect(cr, -13, -36, 26, 36, 3);
    setColor(cr, kWhite.withAlpha(alpha));
    cairo_fill_preserve(cr);
    strokeWith(cr, 1, kGreyDark.withAlpha(alpha));
    cairo_new_path(cr);
    heartPath(cr, 0, -18, 14);
    setColor(cr, kRed.withAlpha(alpha));
    cairo_fill(cr);
    cairo_restore(cr);
}

// One arm from the shoulder; side -1 is the picture's left. Returns the hand centre.
void arm(cairo_t* cr, const Look& look, double sx, double sy, int side, double upper, double bend, double* hx,
         double* hy) {
    // Angles are measured from straight down, so sine goes outwards and cosine downwards, and side
    // mirrors x alone. At rest, 0.35 and 1.9 put the elbow about 13 out and 36 down, then the
    // forearm at 2.25 brings the hand to about 40 out and 14 below the shoulder.
    const double a1 = upper, a2 = upper + bend;
    const double ex = sx + side * std::sin(a1) * kUpperArm, ey = sy + std::cos(a1) * kUpperArm;
    *hx = ex + side * std::sin(a2) * kForearm;
    *hy = ey + std::cos(a2) * kForearm;
    // The round join closes the elbow at any bend. Both settings stay on the context until
    // drawAvatar restores it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, *hx, *hy);
    // The same path is stroked twice, wide in the shade and then narrower in the main colour,
    // which leaves an edge of (27 - 22) / 2 = 2.5 on each side of the sleeve.
    strokeWith(cr, 27, look.clothesShade);
    strokeWith(cr, 22, look.clothes);
    // Without this the arc of the hand would be joined to the arm's path by a line.
    cairo_new_path(cr);
    cairo_arc(cr, *hx, *hy, 11, 0, 2 * kPi);
    setColor(cr, look.skin);
    cairo_fill_preserve(cr);
    strokeWith(cr, 1.5, look.skinShade);
    cairo_new_path(cr);
}

void torso(cairo_t* cr, const Look& look, double cx, double top) {
    // The lower corners hang from kH, not from top, and lie 10 below the frame. When bodyY lifts
    // the figure the torso stretches instead of leaving a gap, and its bottom outline stays out of
    // sight.
    cairo_move_to(cr, cx - 70, kH + 10);
    cairo_curve_to(cr, cx - 70, top + 30, cx - 52, top, cx, top - 4);
    cairo_curve_to(cr, cx + 52, top, cx + 70, top + 30, cx + 70, kH + 10);
    cairo_close_path(cr);
    fillVertical(cr, top, kH, look.clothes.mixed(kWhite, 0.12), look.clothesShade);
    strokeWith(cr, 2, look.clothesShade.mixed(kInk, 0.3));
    cairo_new_path(cr);
    // Collar and a line of trim down the front.
    cairo_move_to(cr, cx - 22, top + 2);
    cairo_curve_to(cr, cx - 10, top + 22, cx + 10, top + 22, cx + 22, top + 2);
    strokeWith(cr, 6, look.trim);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top + 18);
    cairo_line_to(cr, cx, kH);
    strokeWith(cr, 3, look.trim.withAlpha(0.8));
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, cx, top + 36 + i * 22, 3.5, 0, 2 * kPi);
        fillColour(cr, look.trim);
    }
}

void backHair(cairo_t* cr, const Look& look, double hx, double hy) {
    // Only this style has hair behind the body; the others are drawn wholly by frontHair.
    if (look.hairStyle != Hair::LongWithBun) return;
    cairo_move_to(cr, hx - kHeadR - 4, hy - 10);
    cairo_curve_to(cr, hx - kHeadR - 14, hy + 60, hx - kHeadR + 4, hy + 96, hx - 30, hy + 104);
    cairo_line_to(cr, hx + 30, hy + 104);
    cairo_curve_to(cr, hx + kHeadR - 4, hy + 96, hx + kHeadR + 14, hy + 60, hx + kHeadR + 4, hy - 10);
    cairo_close_path(cr);
    fillColour(cr, look.hair);
}

// Runs after face, so the hair covers the top of the head and the forehead.
void frontHair(cairo_t* cr, const Look& look, double hx, double hy) {
    const double r = kHeadR;
    switch (look.hairStyle) {
        case Hair::LongWithBun:
            cairo_arc(cr, hx, hy - r - 6, 22, 0, 2 * kPi);
            fillColour(cr, look.hair);
            cairo_move_to(cr, hx - r - 2, hy + 6);
            cairo_curve_to(cr, hx - r, hy - r * 1.2, hx + r, hy - r * 1.2, hx + r + 2, hy + 6);
            cairo_curve_to(cr, hx + r * 0.6, hy - r * 0.5, hx + r * 0.1, hy - r * 0.6, hx - 6, hy - r * 0.45);
            cairo_curve_to(cr, hx - r * 0.4, hy - r * 0.5, hx - r * 0.8, hy - r * 0.3, hx - r - 2, hy + 6);
            cairo_close_path(cr);
            fillColour(cr, look.hair);
            // A red flower pinned beside the bun.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5;
                cairo_arc(cr, hx + 24 + std::cos(a) * 7, hy - r - 2 + std::sin(a) * 7, 6, 0, 2 * kPi);
                fillColour(cr, kRed);
            }
            cairo_arc(cr, hx + 24, hy - r - 2, 4, 0, 2 * kPi);
            fillColour(cr, kGold);
            break;
        case Hair::SkullCap:
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, hx + side * (r - 2), hy - 4);
                cairo_curve_to(cr, hx + side * (r + 8), hy - 20, hx + side * (r + 2), hy - 34, hx + side * (r - 16),
                               hy - 30);
                cairo_close_path(cr);
                fillColour(cr, look.hair);
            }
            // The round skullcap of a wealthy elder, with its red knob.
            cairo_arc(cr, hx, hy - r * 0.35, r * 0.92, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillVertical(cr, hy - r * 1.3, hy - r * 0.35, hex(0x2a2a36), kInk);
            cairo_new_path(cr);
            cairo_move_to(cr, hx - r * 0.92, hy - r * 0.35);
            cairo_line_to(cr, hx + r * 0.92, hy - r * 0.35);
            strokeWith(cr, 6, kGoldDark);
            cairo_new_path(cr);
            // The cap's dome tops out at 0.35 + 0.92 = 1.27 radii above the head's centre, so at
            // 1.28 the knob sits on its peak; the three factors belong together.
            cairo_arc(cr, hx, hy - r * 1.28, 8, 0, 2 * kPi);
            fillColour(cr, kRed);
            break;
        case Hair::Spiky: {
            // Tufts standing up from the crown, then a cap of hair with a jagged fringe.
            cairo_new_path(cr);
            for (int i = 0; i < 7; ++i) {
                // The seven angles run from 1.12 to about 1.88 half turns, the fourth pointing
                // almost straight up. Tips alternate between 74 and 82 from the centre, while the
                // bases at 54 stay hidden under the cap of radius 61.
                const double a = kPi * (1.12 + i * 0.127);
                const double tip = r + 16 + (i % 2) * 8;
                cairo_move_to(cr, hx + std::cos(a - 0.16) * (r - 4), hy + std::sin(a - 0.16) * (r - 4));
                cairo_line_to(cr, hx + std::cos(a) * tip, hy + std::sin(a) * tip);
                cairo_line_to(cr, hx + std::cos(a + 0.16) * (r - 4), hy + std::sin(a + 0.16) * (r - 4));
                cairo_close_path(cr);
            }
            // Starts the cap as a separate outline in the same path. The tufts are kept, so one
            // gradient fills them all, and no line is drawn from the last tuft to the arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, hy, r + 3, kPi * 0.97, kPi * 2.03);
            const int teeth = 6;
            for (int i = 0; i <= teeth * 2; ++i) {
                // Walks back from right to left, since the arc ended on the right: 13 points, 10
                // apart, from hx + 60 to hx - 60. Even points hang lower than odd ones, and both
                // ends are even, so the fringe meets the sides low.
                const double x = hx + r + 2 - i * (2 * r + 4) / (teeth * 2);
                const double y = hy - r * (i % 2 == 0 ? 0.36 : 0.6);
                cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            fillVertical(cr, hy - r * 1.5, hy, look.hair.mixed(kOrange, 0.35), look.hair);
            cairo_new_path(cr);
            break;
        }
    }
}

// Painted from back to front: the head's disc hides the inner halves of the ears, and the features
// follow on top. Everything is placed relative to (hx, hy), so the caller moves and tilts the face
// as one.
void face(cairo_t* cr, const Look& look, const Pose& p, double hx, double hy) {
    const double r = kHeadR;
    // Ears, head.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, hx + side * r * 0.97, hy + 6, 11, 0, 2 * kPi);
        fillColour(cr, look.skinShade);
        if (look.earrings) {
            cairo_arc(cr, hx + side * r * 0.97, hy + 22, 4.5, 0, 2 * kPi);
            fillColour(cr, kGold);
        }
    }
    cairo_arc(cr, hx, hy, r, 0, 2 * kPi);
    fillRadial(cr, hx - r * 0.3, hy - r * 0.3, r * 1.4, look.skin.mixed(kWhite, 0.3), look.skin);
    strokeWith(cr, 2, look.skinShade.mixed(kInk, 0.2));
    cairo_new_path(cr);
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) {
        glow(cr, hx + side * r * 0.55, hy + r * 0.3, r * 0.22, hex(0xff6a7a, 0.5 * p.blush));
    }
    // Eyes: open ovals with a highlight, or happy arcs.
    const double eyeY = hy + 2;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = hx + side * r * 0.36;
        // Smiling closes the ovals as the arcs fade in: eyes of 1 with happyEyes of 0.5 leave
        // ovals of half height. The floor of 0.08 is below the 0.1 test, so shut eyes become a
        // line.
        const double open = std::max(0.08, p.eyes) * (1 - p.happyEyes);
        if (open > 0.1) {
            cairo_save(cr);
            cairo_translate(cr, ex, eyeY);
            // The squeeze shapes only the path. Restoring does not discard the path, so the fill
            // below still finds the oval, 8.5 wide and 8.5 * open high from its centre.
            cairo_scale(cr, 1, open);
            cairo_arc(cr, 0, 0, 8.5, 0, 2 * kPi);
            cairo_restore(cr);
            fillColour(cr, kInk);
            if (open > 0.4) {
                cairo_arc(cr, ex + 2.5, eyeY - 3 * open, 2.6, 0, 2 * kPi);
                fillColour(cr, kWhite);
            }
        } else {
            cairo_move_to(cr, ex - 8, eyeY);
            cairo_line_to(cr, ex + 8, eyeY);
            strokeWith(cr, 3, kInk);
            cairo_new_path(cr);
        }
        if (p.happyEyes > 0.05) {
            cairo_arc(cr, ex, eyeY + 4, 8.5, kPi * 1.15, kPi * 1.85);
            strokeWith(cr, 3.5, kInk.withAlpha(p.happyEyes));
            cairo_new_path(cr);
        }
        // Brows rise for surprise; when sad their outer ends droop, so they slant
        // up towards the middle. The path runs from the inner end to the outer one.
        const double by = eyeY - 18 - p.brow * 6;
        // Applied only to negative brows: -1 lowers the outer end by 4, while a raised brow keeps
        // both ends level.
        const double droop = p.brow < 0 ? -p.brow * 4 : 0;
        cairo_move_to(cr, ex - side * 10, by + 2);
        cairo_curve_to(cr, ex - side * 3, by - 3, ex + side * 3, by - 3, ex + side * 10, by + 2 + droop);
        strokeWith(cr, 3.5, look.hair);
        cairo_new_path(cr);
    }
    // Tears run down from the eyes.
    if (p.tears > 0.05) {
        for (int side = -1; side <= 1; side += 2) {
            const double ex = hx + side * r * 0.36;
            cairo_move_to(cr, ex, eyeY + 6);
            cairo_curve_to(cr, ex + side * 2, eyeY + 18, ex - side * 2, eyeY + 30, ex, eyeY + 6 + 34 * p.tears);
            strokeWith(cr, 5, hex(0x7ec8ff, 0.9 * p.tears));
            cairo_new_path(cr);
        }
    }
    // Nose.
    cairo_arc(cr, hx, hy + r * 0.2, 3.5, 0, 2 * kPi);
    fillColour(cr, look.skinShade);
    // Moustache.
    const double my = hy + r * 0.48;
    if (look.moustache) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, hx, my - 8);
            cairo_curve_to(cr, hx + side * 10, my - 14, hx + side * 24, my - 10, hx + side * 28, my - 2);
            cairo_curve_to(cr, hx + side * 20, my - 6, hx + side * 10, my - 4, hx, my - 4);
            cairo_close_path(cr);
            fillColour(cr, look.hair);
        }
    }
    // Mouth: a smile or frown curve that opens into a shape.
    const double width = 16 + 6 * std::max(0.0, p.smile);
    // With y pointing down, a positive curve pulls the middle down and the corners up. A smile of
    // 0.4 gives 3.6 and lifts the corners by about 1.1; -0.8 gives -7.2 and turns the line into a
    // frown.
    const double curve = p.smile * 9;
    const double open = p.mouth * 16;
    cairo_move_to(cr, hx - width, my - curve * 0.3);
    cairo_curve_to(cr, hx - width * 0.5, my + curve, hx + width * 0.5, my + curve, hx + width, my - curve * 0.3);
    // Above a mouth value of 1/16, a second curve runs back to the left corner with its control
    // points lower by open, turning the line into a shape. At 0.9 they are 14.4 lower.
    if (open > 1) {
        cairo_curve_to(cr, hx + width * 0.5, my + curve + open, hx - width * 0.5, my + curve + open, hx - width,
                       my - curve * 0.3);
        cairo_close_path(cr);
        setColor(cr, hex(0x8a1c2a));
        cairo_fill_preserve(cr);
        strokeWith(cr, 2.5, hex(0x5a1018));
    } else {
        strokeWith(cr, 3.5, hex(0x8a2a30));
    }
    cairo_new_path(cr);
    // A drop of sweat on the brow when startled.
    if (p.sweat > 0.05) {
        const double sx = hx + r * 0.75, sy = hy - r * 0.45;
        cairo_move_to(cr, sx, sy - 12);
        cairo_curve_to(cr, sx + 8, sy, sx + 7, sy + 9, sx, sy + 9);
        cairo_curve_to(cr, sx - 7, sy + 9, sx - 8, sy, sx, sy - 12);
        cairo_close_path(cr);
        setColor(cr, hex(0x9ad8ff, p.sweat));
        cairo_fill(cr);
    }
}

void crownOnHead(cairo_t* cr, double hx, double hy, double amount, double lift) {
    if (amount <= 0.01) return;
    // One amount drives both fade and fall: at 0.5 the crown is 20 pixels too high and half
    // transparent, at 1 it is in place. The extra lift makes room for the skullcap.
    const double drop = (1 - amount) * 40;
    const double y = hy - kHeadR - 4 - drop - lift;
    cairo_move_to(cr, hx - 36, y + 10);
    cairo_line_to(cr, hx - 40, y - 26);
    cairo_line_to(cr, hx - 18, y - 8);
    cairo_line_to(cr, hx, y - 34);
    cairo_line_to(cr, hx + 18, y - 8);
    cairo_line_to(cr, hx + 40, y - 26);
    cairo_line_to(cr, hx + 36, y + 10);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 34, 0, y + 10);
    cairo_pattern_add_color_stop_rgba(p, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b, amount);
    cairo_pattern_add_color_stop_rgba(p, 1, kGold.r, kGold.g, kGold.b, amount);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one created
    // above; without it each crowned frame would leak a pattern.
    cairo_pattern_destroy(p);
    strokeWith(cr, 2, kGoldDark.withAlpha(amount));
    cairo_new_path(cr);
    cairo_arc(cr, hx, y - 2, 5, 0, 2 * kPi);
    setColor(cr, kRed.withAlpha(amount));
    cairo_fill(cr);
}

// The order of drawing gives the depth: back hair, torso, head, then arms and cards, so raised
// hands pass in front of the face. bodyY moves everything hung from top, while shake and headY
// move only the head and the stars around it.
void drawAvatar(cairo_t* cr, const Look& look, const Pose& p) {
    const double cx = kW / 2, top = 196 + p.bodyY;
    cairo_save(cr);
    // Lean about the middle of the bottom edge, where the figure sits.
    cairo_translate(cr, cx, kH);
    cairo_rotate(cr, p.lean);
    cairo_translate(cr, -cx, -kH);
    const double hx = cx + p.shake, hy = top - kHeadR + 6 + p.headY;
    cairo_save(cr);
    // The head tilts about the chin, so it stays on the neck. At rest top is 196 and hy is 144,
    // which puts the chin at 202, a little inside the torso.
    cairo_translate(cr, hx, hy + kHeadR);
    cairo_rotate(cr, p.headTilt);
    cairo_translate(cr, -hx, -(hy + kHeadR));
    backHair(cr, look, hx, hy);
    cairo_restore(cr);
    torso(cr, look, cx, top);
    // The same tilt again, because the torso had to be painted untilted between the back hair and
    // the face. The two blocks must stay alike, or the hair would come apart from the head.
    cairo_save(cr);
    cairo_translate(cr, hx, hy + kHeadR);
    cairo_rotate(cr, p.headTilt);
    cairo_translate(cr, -hx, -(hy + kHeadR));
    face(cr, look, p, hx, hy);
    frontHair(cr, look, hx, hy);
    crownOnHead(cr, hx, hy, p.crown, look.hairStyle == Hair::SkullCap ? 12 : 0);
    cairo_restore(cr);
    double lx, ly, rx, ry;
    arm(cr, look, cx - kShoulder, top + 22, -1, p.armL, p.foreL, &lx, &ly);
    cardFan(cr, lx, ly - 4, p.fan, 1.0);
    arm(cr, look, cx + kShoulder, top + 22, 1, p.armR, p.foreR, &rx, &ry);
    // The card turns at half the rate of the upper arm: -0.125 at rest and 0.5 when Play lifts it
    // to 1.6.
    heldCard(cr, rx, ry - 4, p.armR * 0.5 - 0.3, p.card);
    cairo_restore(cr);
    // Drawn after the restore, so the stars do not lean with the body. They spread 1.1 radians to
    // either side of straight up, on an arc stretched sideways by 1.3, and both their size and
    // opacity follow stars.
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + (i - 2) * 0.55;
        const double d = kHeadR + 30 + 8 * std::sin(i * 1.7);
        sparkle(cr, hx + std::cos(a) * d * 1.3, hy + std::sin(a) * d, 10 * p.stars, kGoldLight.withAlpha(p.stars),
                i * 0.3);
    }
}

// ---- Jobs -------------------------------------------------------------------

bool writeGestureFrame(const Output& out, const AnimationSpec& spec, int n) {
    const int count = frameCount(spec);
    // Dividing by count - 1 puts the last pose on the last frame: with 5 frames the third gets 2 /
    // 4 = 0.5. A single frame would divide by zero, so it takes the end pose at 1 instead.
    const double t = count > 1 ? static_cast<double>(n - spec.firstFrame) / (count - 1) : 1.0;
    // The canvas takes its size from the catalogue while the rig is laid out with kW and kH, so a
    // gesture's entry has to use the avatar frame size for the figure to fit.
    Canvas canvas(spec.frameWidth, spec.frameHeight, frameDensity(spec, out.scale));
    drawAvatar(canvas.cr(), lookOf(spec.figure), poseAt(gestureKeys(spec.gesture), t));
    return savePicture(canvas, out, "animation/" + animationFrameFile(spec, n), spec.look);
}

}  // namespace

// One job per frame: a 3x gesture is large enough that whole animations as
// jobs would leave the pool waiting on the last few.
void addAvatarJobs(Jobs& jobs) {
    for (const AnimationSpec& spec : animationCatalogue()) {
        if (spec.art != AnimationArt::Gesture) continue;
        // The jobs run later and keep this pointer, so the catalogue's entries must stay where
        // they are until the jobs are done.
        const AnimationSpec* s = &spec;
        for (int n = s->firstFrame; n <= s->lastFrame; ++n) {
            jobs.push_back({std::string(s->name) + " frame " + std::to_string(n),
                            [s, n](const Output& out) { return writeGestureFrame(out, *s, n); }});
        }
    }
}

}  // namespace assetgen
