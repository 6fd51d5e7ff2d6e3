// The table family: felt, start screen, corner ornaments, the tumbler figure,
// clock, crown, landlord badge, card back, card counter strip and coins. Also
// the dispatcher that draws every entry of the picture catalogue.

#include <cmath>
#include <string>

#include "ContentManifest.h"
#include "Families.h"
#include "Jobs.h"

namespace assetgen {

using namespace palette;
using tolvane::game::kEnglishPictureFolder;

namespace {

// Diagonal lines both ways across a w x h area, spacing apart: the weave of
// the felt and the lattice of the card back.
void crossHatchPath(cairo_t* cr, int w, int h, int spacing) {
    for (int x = -h; x < w + h; x += spacing) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + h, h);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
}

}  // namespace

namespace {

// The backgrounds are composed for the middle 1280 x 800 of their picture,
// which covers a 16:9 window at the scale the screens show them; wider and
// taller pictures only continue the composition outwards (their gradients
// pad with the outer colour), so every aspect from 4:3 to 32:9 is covered and
// a 16:9 window sees the same picture.
constexpr double kComposedWidth = 1280;
constexpr double kComposedHeight = 800;

// Moves the origin so the composition sits in the middle of a w x h picture.
void centreComposition(cairo_t* cr, int w, int h) {
    cairo_translate(cr, (w - kComposedWidth) / 2, (h - kComposedHeight) / 2);
}

// The whole w x h picture, in the composition's coordinates.
void wholePicture(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, -(w - kComposedWidth) / 2, -(h - kComposedHeight) / 2, w, h);
}

}  // namespace

void drawFelt(cairo_t* cr, int pictureW, int pictureH) {
    const double w = kComposedWidth, h = kComposedHeight;
    cairo_save(cr);
    centreComposition(cr, pictureW, pictureH);
    wholePicture(cr, pictureW, pictureH);
    fillRadial(cr, w / 2.0, h * 0.45, w * 0.7, kFeltLight, kFeltDark);
    cairo_new_path(cr);
    // A fine woven diamond texture, barely visible, across the whole picture.
    cairo_save(cr);
    cairo_translate(cr, -(pictureW - w) / 2, -(pictureH - h) / 2);
    cairo_set_line_width(cr, 1);
    setColor(cr, kWhite.withAlpha(0.035));
    crossHatchPath(cr, pictureW, pictureH, 18);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The table's playing oval, traced in gold.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.5);
    cairo_scale(cr, w * 0.40, h * 0.30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    strokeWith(cr, 3, kGold.withAlpha(0.22));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.5);
    cairo_scale(cr, w * 0.41, h * 0.31);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    strokeWith(cr, 1.2, kGold.withAlpha(0.15));
    cairo_new_path(cr);
    // Vignette towards the edges.
    wholePicture(cr, pictureW, pictureH);
    fillRadial(cr, w / 2.0, h / 2.0, w * 0.75, kInk.withAlpha(0), kInk.withAlpha(0.45));
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace {

void lantern(cairo_t* cr, double cx, double top, double size) {
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, top);
    strokeWith(cr, 2, kGoldDark);
    cairo_new_path(cr);
    roundedRect(cr, cx - size * 0.3, top, size * 0.6, size * 0.12, 2);
    setColor(cr, kGold);
    cairo_fill(cr);
    const double cy = top + size * 0.12 + size * 0.38;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size * 0.5, size * 0.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillRadial(cr, cx - size * 0.1, cy - size * 0.1, size * 0.55, hex(0xff6b5a), kRedDark);
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, size * 0.5 * (1 - std::abs(i) * 0.5) + 0.01, size * 0.4);
        cairo_arc(cr, 0, 0, 1, -kPi / 2, kPi / 2);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, size * 0.5 * (1 - std::abs(i) * 0.5) + 0.01, size * 0.4);
        cairo_arc(cr, 0, 0, 1, kPi / 2, 3 * kPi / 2);
        cairo_restore(cr);
    }
    strokeWith(cr, 1.2, kGold.withAlpha(0.7));
    cairo_new_path(cr);
    glow(cr, cx, cy, size * 0.6, hex(0xffc060, 0.25));
    drawText(cr, "福", cx, cy, TextDef{Font::Cjk, size * 0.38, kGold});
    const double bottom = cy + size * 0.4;
    roundedRect(cr, cx - size * 0.22, bottom - 2, size * 0.44, size * 0.1, 2);
    setColor(cr, kGold);
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * size * 0.05, bottom + size * 0.08);
        cairo_line_to(cr, cx + i * size * 0.07, bottom + size * 0.42);
    }
    strokeWith(cr, 2, kRed);
    cairo_new_path(cr);
}

// A row of stylised cloud scrolls along the top edge.
void cloudBand(cairo_t* cr, double w, double y, double r, const Rgba& c) {
    for (double x = r; x < w + r; x += r * 2.2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, kPi, 2 * kPi);
        cairo_arc_negative(cr, x + r * 0.45, y, r * 0.45, 0, kPi);
    }
    strokeWith(cr, 2.5, c);
    cairo_new_path(cr);
}

}  // namespace

void drawStartBackground(cairo_t* cr, int pictureW, int pictureH) {
    // The scene shows this picture at 1.1 about its centre, so a 640-high
    // window cuts `hidden` pixels off the top and the bottom; the decoration
    // keeps clear of that band (and shows more on taller windows).
    const double w = kComposedWidth, h = kComposedHeight;
    const double hidden = h / 2.0 - 320 / 1.1;
    cairo_save(cr);
    centreComposition(cr, pictureW, pictureH);
    wholePicture(cr, pictureW, pictureH);
    fillRadial(cr, w / 2.0, h * 0.42, w * 0.75, hex(0xe8452f), hex(0x6e0d18));
    cairo_new_path(cr);
    // Sun rays from behind the logo, long enough to reach the widest picture's corners.
    const double reach = std::hypot(pictureW, pictureH);
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * 2 * kPi / 24, a1 = a0 + kPi / 24;
        cairo_move_to(cr, w / 2.0, h * 0.38);
        cairo_line_to(cr, w / 2.0 + std::cos(a0) * reach, h * 0.38 + std::sin(a0) * reach);
        cairo_line_to(cr, w / 2.0 + std::cos(a1) * reach, h * 0.38 + std::sin(a1) * reach);
        cairo_close_path(cr);
    }
    setColor(cr, kGold.withAlpha(0.08));
    cairo_fill(cr);
    glow(cr, w / 2.0, h * 0.38, h * 0.55, kGoldLight.withAlpha(0.35));
    // A fan of cards rising from the bottom-right corner, clear of the centre
    // where the start screen puts its button and tagline.
    for (int i = -3; i <= 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.83, h - hidden + 110);
        cairo_rotate(cr, i * 0.17 - 0.1);
        roundedRect(cr, -62, -300, 124, 300, 12);
        fillVertical(cr, -300, 0, kWhite, kCream);
        strokeWith(cr, 2.5, kGoldDark);
        cairo_new_path(cr);
        // The corner index is what stays visible of each card in the fan.
        const char* ranks[7] = {"10", "J", "Q", "K", "A", "2", "A"};
        const Rgba ink = i % 2 == 0 ? kRed : kInk;
        drawText(cr, ranks[i + 3], -36, -268, TextDef{Font::LatinBold, 30, ink});
        if (i % 2 == 0) {
            heartPath(cr, -36, -232, 28);
        } else {
            spadePath(cr, -36, -232, 28);
        }
        setColor(cr, ink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);  // the cloud band runs across the whole picture
    cairo_translate(cr, -(pictureW - w) / 2, 0);
    cloudBand(cr, pictureW, hidden + 30, 26, kGold.withAlpha(0.3));
    cairo_restore(cr);
    // Lanterns hang on the right: the start screen puts its logo top left.
    lantern(cr, w * 0.7, hidden + 40, 100);
    lantern(cr, w * 0.84, hidden + 70, 120);
    wholePicture(cr, pictureW, pictureH);
    fillRadial(cr, w / 2.0, h / 2.0, w * 0.8, kInk.withAlpha(0), kInk.withAlpha(0.35));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A roly-poly tumbler doll: it rocks about the middle of its bottom edge, which
// is where the table pivots it.
void drawSwayingFigure(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double bodyR = w * 0.42;
    const double bodyY = h - bodyR - 2;
    cairo_arc(cr, cx, bodyY, bodyR, 0, 2 * kPi);
    fillRadial(cr, cx - bodyR * 0.3, bodyY - bodyR * 0.3, bodyR * 1.4, hex(0xff6a55), kRedDark);
    strokeWith(cr, 2, kGoldDark);
    cairo_new_path(cr);
    // Gold cloud belly pattern and the word for luck.
    cairo_arc(cr, cx, bodyY + bodyR * 0.15, bodyR * 0.55, 0, 2 * kPi);
    setColor(cr, kGold);
    cairo_fill(cr);
    drawText(cr, "福", cx, bodyY + bodyR * 0.15, TextDef{Font::Cjk, bodyR * 0.7, kRedDark});
    const double headR = w * 0.3;
    const double headY = bodyY - bodyR - headR * 0.55;
    cairo_arc(cr, cx, headY, headR, 0, 2 * kPi);
    fillRadial(cr, cx - headR * 0.3, headY - headR * 0.3, headR * 1.3, hex(0xfff0e0), hex(0xf4c9a0));
    strokeWith(cr, 1.5, hex(0xa06a40));
    cairo_new_path(cr);
    // Black hair cap.
    cairo_arc(cr, cx, headY, headR, kPi * 1.05, kPi * 1.95);
    cairo_close_path(cr);
    setColor(cr, kInk);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * headR * 0.38, headY + headR * 0.05, headR * 0.11, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * headR * 0.55, headY + headR * 0.4, headR * 0.16, 0, 2 * kPi);
        setColor(cr, hex(0xff7a8a, 0.6));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, headY + headR * 0.35, headR * 0.28, 0.1 * kPi, 0.9 * kPi);
    strokeWith(cr, 2.5, kRedDark);
    cairo_new_path(cr);
}

void drawCornerOrnament(cairo_t* cr, int w, int h) {
    // Symmetric, because the same picture hangs in both top corners. The table
    // writes its score and multiplier on the left one and the time and battery
    // on the right one, so the upper part (the 81 units TableLayout calls the
    // plaque) is a calm cream plaque that keeps brown text readable; the
    // decoration hangs below it.
    const double plaqueBottom = h * 0.54;
    lantern(cr, w / 2.0, plaqueBottom + 4, h - plaqueBottom - 8);  // its cord runs behind the plaque
    cairo_rectangle(cr, 0, 0, w, 8);
    fillVertical(cr, 0, 8, kWoodLight, kWood);
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, w - 8, plaqueBottom - 4, 10);
    fillVertical(cr, 4, plaqueBottom, kWood, kWood.mixed(kInk, 0.35));
    cairo_new_path(cr);
    roundedRect(cr, 9, 8, w - 18, plaqueBottom - 13, 7);
    fillVertical(cr, 8, plaqueBottom - 5, kCream, kCream.mixed(kGoldLight, 0.5));
    strokeWith(cr, 2, kGold);
    cairo_new_path(cr);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 22 : w - 22;
        cairo_move_to(cr, x, plaqueBottom);
        cairo_line_to(cr, x, plaqueBottom + 22);
        strokeWith(cr, 2, kGoldDark);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 5, plaqueBottom + 22);
        cairo_line_to(cr, x + 5, plaqueBottom + 22);
        cairo_line_to(cr, x, plaqueBottom + 40);
        cairo_close_path(cr);
        setColor(cr, kRed);
        cairo_fill(cr);
    }
}

void drawTurnClock(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 2, r = std::min(w, h) * 0.40;
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.72, cy - r * 0.88, r * 0.32, 0, 2 * kPi);
        fillRadial(cr, cx + side * r * 0.72, cy - r, r * 0.4, kGoldLight, kGoldDark);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * r * 0.6, cy + r * 0.8);
        cairo_line_to(cr, cx + side * r * 0.8, cy + r * 1.1);
        strokeWith(cr, 4, kGoldDark);
        cairo_new_path(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xff7a4a), kRedDark);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.2, r, kWhite, kCream);
    strokeWith(cr, 1.5, kGoldDark);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.76, cy + std::sin(a) * r * 0.76);
    }
    strokeWith(cr, 2, kGreyDark);
    cairo_new_path(cr);
}

void drawCrown(cairo_t* cr, int w, int h) {
    const double left = w * 0.08, right = w * 0.92, base = h * 0.9, band = h * 0.55;
    cairo_move_to(cr, left, base);
    cairo_line_to(cr, left - 2, h * 0.22);
    cairo_line_to(cr, w * 0.3, band - 4);
    cairo_line_to(cr, w * 0.5, h * 0.06);
    cairo_line_to(cr, w * 0.7, band - 4);
    cairo_line_to(cr, right + 2, h * 0.22);
    cairo_line_to(cr, right, base);
    cairo_close_path(cr);
    fillVertical(cr, 0, base, kGoldLight, kGold.mixed(kGoldDark, 0.4));
    strokeWith(cr, 2.5, kGoldDark);
    cairo_new_path(cr);
    roundedRect(cr, left - 4, base - h * 0.2, right - left + 8, h * 0.2, 5);
    fillVertical(cr, base - h * 0.2, base, kGold, kGoldDark);
    strokeWith(cr, 1.5, kGoldDark.mixed(kInk, 0.3));
    cairo_new_path(cr);
    const double tips[3][2] = {{left - 2, h * 0.22}, {w * 0.5, h * 0.06}, {right + 2, h * 0.22}};
    const Rgba gems[3] = {kSky, kRed, kSky};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, tips[i][0], tips[i][1], h * 0.07, 0, 2 * kPi);
        fillRadial(cr, tips[i][0] - 2, tips[i][1] - 2, h * 0.09, kWhite, gems[i]);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, left + (right - left) * (i + 0.5) / 5, base - h * 0.1, h * 0.035, 0, 2 * kPi);
        setColor(cr, i % 2 ? kRed : kWhite);
        cairo_fill(cr);
    }
}

void drawLandlordBadge(cairo_t* cr, int w, int h, std::string_view caption) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, hex(0xff5a4a), kRedDark);
    strokeWith(cr, 2.5, kGold);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
    strokeWith(cr, 1, kGold.withAlpha(0.7));
    cairo_new_path(cr);
    TextDef def{Font::Cjk, r * 0.72, kGoldLight};
    def.fillBottom = kGold;
    def.outline = kRedDark;
    def.outlineWidth = 2;
    def.size = fitTextSize(cr, caption, def, r * 1.5, r * 1.2);  // inside the inner ring
    drawText(cr, caption, cx, cy, def);
}

void drawCardBack(cairo_t* cr, int w, int h) {
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5);
    setColor(cr, kWhite);
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, 3.5);
    fillVertical(cr, 3, h - 3, hex(0x2b5fb8), hex(0x163a7a));
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, kGold.withAlpha(0.55));
    crossHatchPath(cr, w, h, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    diamondPath(cr, w / 2.0, h / 2.0, 26);
    setColor(cr, kGold);
    cairo_fill_preserve(cr);
    strokeWith(cr, 1, kWhite);
    cairo_new_path(cr);
    starPath(cr, w / 2.0, h / 2.0, 6, 2.5, 5);
    setColor(cr, kRed);
    cairo_fill(cr);
}

void drawCounterStrip(cairo_t* cr, int w, int h, std::string_view caption) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 12);
    fillVertical(cr, 0, h, hex(0x5a3214, 0.92), hex(0x2e1808, 0.92));
    strokeWith(cr, 2, kGold);
    cairo_new_path(cr);
    TextDef title{Font::Cjk, 17, kGoldLight};
    title.size = fitTextSize(cr, caption, title, 72, h - 8);  // left of the first column
    drawText(cr, caption, 40, h / 2.0, title);
    // Columns sit at the x positions where the table places the counts; the rank
    // names fill the upper half, the counts land in the lower half (h/2 - 18, y up).
    const bool english = englishCaptions();
    const char* ranks[15] = {
        "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2", english ? "SJ" : "小", english ? "BJ" : "大"};
    const double rankY = h * 0.28;
    for (int i = 0; i < 15; ++i) {
        const double x = i <= 12 ? 89 + 21 * i : (i == 13 ? 370 : 403);
        const double cellW = i <= 12 ? 19 : 28;
        roundedRect(cr, x - cellW / 2, 5, cellW, h - 9, 4);
        fillVertical(cr, 5, h - 4, kCream, hex(0xf2dfb4));
        cairo_new_path(cr);
        cairo_move_to(cr, x - cellW / 2 + 2, h * 0.5);
        cairo_line_to(cr, x + cellW / 2 - 2, h * 0.5);
        strokeWith(cr, 1, kGoldDark.withAlpha(0.5));
        cairo_new_path(cr);
        const bool joker = i >= 13;
        const Rgba ink = i == 14 ? kRed : kInk;
        TextDef def{joker ? Font::Cjk : Font::LatinBold, joker ? 16.0 : 13.0, ink};
        def.size = fitTextSize(cr, ranks[i], def, cellW - 3, 20);
        drawText(cr, ranks[i], x, rankY, def);
    }
}

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * kPi);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 1.5, kGoldLight, kGold.mixed(kGoldDark, 0.5));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * kPi);
    strokeWith(cr, r * 0.08, kGoldDark.withAlpha(0.7));
    cairo_new_path(cr);
    roundedRect(cr, cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44, r * 0.05);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.45, cy - r * 0.45, r * 0.12, 0, 2 * kPi);
    setColor(cr, kWhite.withAlpha(0.8));
    cairo_fill(cr);
}

namespace {

// Draws p with `caption` on it (its own, or its English one); a button's tone is its own caption's.
void drawCataloguePicture(cairo_t* cr, const PictureSpec& p, std::string_view caption) {
    const int w = p.width, h = p.height;
    switch (p.art) {
        case PictureArt::TableFelt: drawFelt(cr, w, h); break;
        case PictureArt::StartBackground: drawStartBackground(cr, w, h); break;
        case PictureArt::SwayingFigure: drawSwayingFigure(cr, w, h); break;
        case PictureArt::CornerOrnament: drawCornerOrnament(cr, w, h); break;
        case PictureArt::TurnClock: drawTurnClock(cr, w, h); break;
        case PictureArt::Crown: drawCrown(cr, w, h); break;
        case PictureArt::LandlordBadge: drawLandlordBadge(cr, w, h, caption); break;
        case PictureArt::CardBack: drawCardBack(cr, w, h); break;
        case PictureArt::CounterStrip: drawCounterStrip(cr, w, h, caption); break;
        case PictureArt::Coin: drawCoin(cr, w / 2.0, h / 2.0 - 1, std::min(w, h) / 2.0 - 3); break;
        case PictureArt::ToastBackground: drawToastBackground(cr, w, h); break;
        case PictureArt::TableLabel: drawTableLabel(cr, w, h, caption); break;
        case PictureArt::ControlButton: drawControlButton(cr, w, h, caption, p.face, toneForCaption(p.caption)); break;
        case PictureArt::EffectCaption: drawEffectCaption(cr, w, h, caption); break;
        case PictureArt::Transparent: break;
        case PictureArt::StormCloud: drawStormCloud(cr, w / 2.0, h * kStormCloudCentre, w / 560.0 * 1.6, 1); break;
        case PictureArt::Airplane: drawAirplane(cr, w, h); break;
        case PictureArt::Bomb: drawBomb(cr, w, h); break;
        case PictureArt::ExplosionFlash: drawExplosionFlash(cr, w, h); break;
        case PictureArt::Rocket: drawRocket(cr, w, h, caption); break;
        case PictureArt::FireworksLaunch: drawFireworksLaunch(cr, w, h); break;
        case PictureArt::SmokePuff: drawSmokePuff(cr, w, h); break;
        case PictureArt::Raindrop: drawRaindrop(cr, w, h); break;
    }
}

}  // namespace

void addTableJobs(Jobs& jobs) {
    for (const PictureSpec& spec : pictureCatalogue()) {
        const PictureSpec* p = &spec;
        const std::string name(p->name);
        const std::string path = pictureFolder(name) + "/" + name;
        jobs.push_back({name, [p, path](const Output& out) {
                            if (isLeftToSetBelow(p->magnification, p->edge, out.scale)) {
                                return leaveToSetBelow(out, path);
                            }
                            Canvas canvas(p->width, p->height, pictureDensity(*p, out.scale));
                            drawCataloguePicture(canvas.cr(), *p, p->caption);
                            return savePicture(canvas, out, path, p->look);
                        }});
        if (p->englishCaption.empty()) continue;
        const std::string englishPath = std::string(kEnglishPictureFolder) + "/" + path;
        jobs.push_back({englishPath, [p, englishPath](const Output& out) {
                            if (isLeftToSetBelow(p->magnification, p->edge, out.scale)) {
                                return leaveToSetBelow(out, englishPath);
                            }
                            Canvas canvas(p->width, p->height, pictureDensity(*p, out.scale));
                            const EnglishCaptions inEnglishFace;
                            drawCataloguePicture(canvas.cr(), *p, p->englishCaption);
                            return savePicture(canvas, out, englishPath, p->look);
                        }});
    }
}

}  // namespace assetgen
