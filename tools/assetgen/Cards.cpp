// The card atlas: 54 card faces in one texture with a property list of frames.
//
// Suits by code % 4: 0 spades, 1 hearts, 2 clubs, 3 diamonds, so neighbouring
// codes alternate black and red. Ranks by code / 4: 3 4 5 6 7 8 9 10 J Q K A 2.
// Codes 52 and 53 are the small (black) and big (coloured) jokers.
// Cards are drawn at 160 x 200: the hand shows them at 0.8 with about 49 design
// units of each card visible, so the corner index sits inside the left 40 pixels.

#include <cmath>
#include <string>

#include "Draw.h"
#include "Jobs.h"
#include "PictureCatalogue.h"

using namespace tolvane::game;

namespace assetgen {

namespace {

using namespace palette;

constexpr int kW = kCardWidth;
constexpr int kH = kCardHeight;
constexpr int kPad = 2;  // transparent gap between atlas cells against filtering bleed
constexpr int kColumns = 9;
constexpr int kRows = 6;

enum class Suit { Spade, Heart, Club, Diamond };

constexpr const char* kRankText[13] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
constexpr Rgba kCardRed = hex(0xd11f2f);
constexpr Rgba kCardBlack = hex(0x1b1b22);

bool isRed(Suit s) { return s == Suit::Heart || s == Suit::Diamond; }

void suitPath(cairo_t* cr, Suit s, double cx, double cy, double size) {
    switch (s) {
        case Suit::Spade: spadePath(cr, cx, cy, size); break;
        case Suit::Heart: heartPath(cr, cx, cy, size); break;
        case Suit::Club: clubPath(cr, cx, cy, size); break;
        case Suit::Diamond: diamondPath(cr, cx, cy, size); break;
    }
}

void pip(cairo_t* cr, Suit s, double cx, double cy, double size, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) cairo_rotate(cr, kPi);
    cairo_new_path(cr);
    suitPath(cr, s, 0, 0, size);
    setColor(cr, isRed(s) ? kCardRed : kCardBlack);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The border is a two-pixel hairline at every density, its outer edge half a design unit in: a border as
// wide as the card's design would spread the card's edge over five pixels of a 3x set.
void faceBase(cairo_t* cr) {
    const double line = pixelLength(cr, 2), inset = 0.5 + line / 2;
    cairo_new_path(cr);
    roundedRect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, 14 - line / 2);
    fillVertical(cr, 0, kH, kWhite, hex(0xf3f1ea));
    strokeWith(cr, line, hex(0xb9b6ad));
    cairo_new_path(cr);
}

// Rank and suit in the top-left corner, and the same turned round bottom-right.
void cornerIndex(cairo_t* cr, const char* rank, Suit s) {
    const Rgba ink = isRed(s) ? kCardRed : kCardBlack;
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            cairo_translate(cr, kW, kH);
            cairo_rotate(cr, kPi);
        }
        TextDef def{Font::LatinBold, 34, ink};
        def.size = fitTextSize(cr, rank, def, 36, 40);
        drawText(cr, rank, 22, 26, def);
        pip(cr, s, 22, 58, 24, false);
        cairo_restore(cr);
    }
}

// Pip positions of the number cards, in the unit square of the centre area.
struct PipAt {
    double x, y;
};

int pipLayout(int count, PipAt* out) {
    int n = 0;
    auto add = [&](double x, double y) { out[n++] = {x, y}; };
    const bool corners = count >= 4;
    if (corners) {
        add(0, 0), add(1, 0), add(0, 1), add(1, 1);
    }
    switch (count) {
        case 2: add(0.5, 0), add(0.5, 1); break;
        case 3: add(0.5, 0), add(0.5, 0.5), add(0.5, 1); break;
        case 5: add(0.5, 0.5); break;
        case 6: add(0, 0.5), add(1, 0.5); break;
        case 7: add(0, 0.5), add(1, 0.5), add(0.5, 0.25); break;
        case 8: add(0, 0.5), add(1, 0.5), add(0.5, 0.25), add(0.5, 0.75); break;
        case 9: add(0, 1.0 / 3), add(1, 1.0 / 3), add(0, 2.0 / 3), add(1, 2.0 / 3), add(0.5, 0.5); break;
        case 10:
            add(0, 1.0 / 3), add(1, 1.0 / 3), add(0, 2.0 / 3), add(1, 2.0 / 3);
            add(0.5, 1.0 / 6), add(0.5, 5.0 / 6);
            break;
        default: break;
    }
    return n;
}

void numberCentre(cairo_t* cr, int count, Suit s) {
    PipAt at[10];
    const int n = pipLayout(count, at);
    const double x0 = 56, x1 = 104, y0 = 40, y1 = 160;
    for (int i = 0; i < n; ++i) {
        const double y = lerp(y0, y1, at[i].y);
        pip(cr, s, lerp(x0, x1, at[i].x), y, 27, at[i].y > 0.55);
    }
}

void aceCentre(cairo_t* cr, Suit s) {
    glow(cr, kW / 2.0, kH / 2.0, 56, (isRed(s) ? kCardRed : kGold).withAlpha(0.18));
    pip(cr, s, kW / 2.0, kH / 2.0, 74, false);
}

// J, Q and K: a framed half-length figure with the headgear of its rank.
void courtCentre(cairo_t* cr, int rankStep, Suit s) {
    const Rgba robe = isRed(s) ? hex(0xc8283a) : hex(0x2a4a8c);
    const double fx = 42, fy = 36, fw = 76, fh = 128;
    cairo_new_path(cr);
    roundedRect(cr, fx, fy, fw, fh, 8);
    fillVertical(cr, fy, fy + fh, hex(0xfff4d2), hex(0xf6dc9a));
    strokeWith(cr, 2.5, kGoldDark);
    cairo_new_path(cr);
    cairo_save(cr);
    roundedRect(cr, fx, fy, fw, fh, 8);
    cairo_clip(cr);
    const double cx = fx + fw / 2;
    // Robe with a gold collar.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, fy + fh);
    cairo_curve_to(cr, cx - 32, fy + 96, cx - 22, fy + 84, cx, fy + 82);
    cairo_curve_to(cr, cx + 22, fy + 84, cx + 32, fy + 96, cx + 34, fy + fh);
    cairo_close_path(cr);
    fillVertical(cr, fy + 80, fy + fh, robe.mixed(kWhite, 0.15), robe.mixed(kInk, 0.3));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, fy + 84);
    cairo_line_to(cr, cx, fy + 100);
    cairo_line_to(cr, cx + 16, fy + 84);
    strokeWith(cr, 5, kGold);
    cairo_new_path(cr);
    // Head.
    const double hy = fy + 62;
    cairo_arc(cr, cx, hy, 17, 0, 2 * kPi);
    fillRadial(cr, cx - 4, hy - 5, 22, hex(0xffe2c4), hex(0xf0b98e));
    strokeWith(cr, 1.5, hex(0x9a6a48));
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * 6, hy - 2, 2.2, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, hy + 5, 6, 0.2 * kPi, 0.8 * kPi);
    strokeWith(cr, 1.8, hex(0xa0303a));
    cairo_new_path(cr);
    // Headgear by rank: J a cap with a feather, Q a tiara, K a crown and beard.
    if (rankStep == 8) {
        cairo_move_to(cr, cx - 19, hy - 8);
        cairo_curve_to(cr, cx - 18, hy - 30, cx + 18, hy - 30, cx + 19, hy - 8);
        cairo_close_path(cr);
        setColor(cr, robe);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 10, hy - 20);
        cairo_curve_to(cr, cx + 26, hy - 40, cx + 34, hy - 30, cx + 36, hy - 44);
        strokeWith(cr, 4, kGold);
        cairo_new_path(cr);
    } else if (rankStep == 9) {
        cairo_move_to(cr, cx - 20, hy - 4);
        cairo_curve_to(cr, cx - 26, hy + 26, cx - 14, hy + 22, cx - 18, hy + 34);
        cairo_line_to(cr, cx - 14, hy - 10);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + 20, hy - 4);
        cairo_curve_to(cr, cx + 26, hy + 26, cx + 14, hy + 22, cx + 18, hy + 34);
        cairo_line_to(cr, cx + 14, hy - 10);
        cairo_close_path(cr);
        setColor(cr, hex(0x5a3218));
        cairo_fill(cr);
        starPath(cr, cx, hy - 20, 9, 4, 5);
        cairo_move_to(cr, cx - 15, hy - 14);
        cairo_line_to(cr, cx + 15, hy - 14);
        cairo_line_to(cr, cx + 11, hy - 18);
        cairo_line_to(cr, cx - 11, hy - 18);
        cairo_close_path(cr);
        setColor(cr, kGold);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, cx - 15, hy + 8);
        cairo_curve_to(cr, cx - 12, hy + 26, cx + 12, hy + 26, cx + 15, hy + 8);
        cairo_curve_to(cr, cx + 6, hy + 14, cx - 6, hy + 14, cx - 15, hy + 8);
        setColor(cr, hex(0x6b4a2a));
        cairo_fill(cr);
        cairo_move_to(cr, cx - 17, hy - 12);
        cairo_line_to(cr, cx - 19, hy - 34);
        cairo_line_to(cr, cx - 9, hy - 22);
        cairo_line_to(cr, cx, hy - 38);
        cairo_line_to(cr, cx + 9, hy - 22);
        cairo_line_to(cr, cx + 19, hy - 34);
        cairo_line_to(cr, cx + 17, hy - 12);
        cairo_close_path(cr);
        fillVertical(cr, hy - 38, hy - 12, kGoldLight, kGold);
        strokeWith(cr, 1.5, kGoldDark);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    pip(cr, s, fx + 12, fy + 14, 16, false);
    pip(cr, s, fx + fw - 12, fy + fh - 14, 16, true);
}

// The joker's name under its face. The card is shown at 0.45 on the table and 0.33 in the corner,
// where the filter takes one texel in two or three: a glyph's strokes as thin as the font draws them
// (two texels at 1x) fall between the samples, and the upright of 王 vanishes (it reads 三). The name
// is drawn large and thickened by a fixed number of texels, so every stroke spans a sample at each set.
void jokerName(cairo_t* cr, const char* name, double cx, double cy, const Rgba& ink) {
    TextDef def{Font::Cjk, 27, ink};
    def.outline = ink;
    def.outlineWidth = pixelLength(cr, 2);
    drawText(cr, name, cx, cy, def);
}

// JOKER spelt downwards in both corners; the big joker wears a coloured cap and
// grins, the small one is a black silhouette with a star, so they differ in shape.
void jokerCard(cairo_t* cr, bool big) {
    const Rgba ink = big ? kCardRed : kCardBlack;
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            cairo_translate(cr, kW, kH);
            cairo_rotate(cr, kPi);
        }
        const char* letters[5] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i) {
            drawText(cr, letters[i], 18, 20 + i * 19, TextDef{Font::LatinBold, 18, ink});
        }
        cairo_restore(cr);
    }
    const double cx = kW / 2.0, cy = kH / 2.0 + 8;
    if (big) glow(cr, cx, cy - 10, 70, kGold.withAlpha(0.35));
    // Three-pointed jester cap with bells.
    const Rgba caps[3] = {big ? kRed : kCardBlack, big ? kPurple : kGreyDark, big ? kSky : kCardBlack};
    const double tips[3][2] = {{cx - 38, cy - 46}, {cx, cy - 66}, {cx + 38, cy - 46}};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 26 + i * 17, cy - 14);
        cairo_curve_to(cr, cx - 30 + i * 22, cy - 40, tips[i][0], tips[i][1] + 10, tips[i][0], tips[i][1]);
        cairo_curve_to(cr, tips[i][0] + 6, tips[i][1] + 18, cx - 10 + i * 17, cy - 30, cx - 8 + i * 17, cy - 14);
        cairo_close_path(cr);
        setColor(cr, caps[i]);
        cairo_fill(cr);
        cairo_arc(cr, tips[i][0], tips[i][1], 5, 0, 2 * kPi);
        setColor(cr, big ? kGold : kGrey);
        cairo_fill(cr);
    }
    if (big) {
        cairo_arc(cr, cx, cy + 8, 24, 0, 2 * kPi);
        fillRadial(cr, cx - 6, cy, 30, hex(0xffe6cc), hex(0xf2b88c));
        strokeWith(cr, 1.5, hex(0x9a6a48));
        cairo_new_path(cr);
        for (int side = -1; side <= 1; side += 2) {
            starPath(cr, cx + side * 9, cy + 2, 5, 2, 4);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy + 12, 11, 0.15 * kPi, 0.85 * kPi);
        cairo_close_path(cr);
        setColor(cr, kRedDark);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy + 8, 5, 0, 2 * kPi);
        setColor(cr, kRed);
        cairo_fill(cr);
        jokerName(cr, "大王", cx, cy + 58, kCardRed);
    } else {
        cairo_arc(cr, cx, cy + 8, 24, 0, 2 * kPi);
        setColor(cr, kCardBlack);
        cairo_fill(cr);
        starPath(cr, cx, cy + 8, 15, 6, 5);
        setColor(cr, kWhite);
        cairo_fill(cr);
        jokerName(cr, "小王", cx, cy + 58, kCardBlack);
    }
}

void drawCard(cairo_t* cr, int code) {
    faceBase(cr);
    if (code >= 52) {
        jokerCard(cr, code == 53);
        return;
    }
    const int step = code / 4;
    const Suit suit = static_cast<Suit>(code % 4);
    cornerIndex(cr, kRankText[step], suit);
    if (step == 11) {
        aceCentre(cr, suit);
    } else if (step >= 8 && step <= 10) {
        courtCentre(cr, step, suit);
    } else {
        numberCentre(cr, step == 12 ? 2 : step + 3, suit);
    }
}

// The frame rectangles are design units and the same in every set; each set's
// texture is the 1x layout drawn at its scale, so a rectangle times the scale
// cuts exactly one card.
bool writeAtlas(const Output& out) {
    Canvas atlas(kColumns * (kW + kPad), kRows * (kH + kPad), out.scale);
    std::string frames;
    for (int code = 0; code < kCardCodeCount; ++code) {
        const int x = (code % kColumns) * (kW + kPad);
        const int y = (code / kColumns) * (kH + kPad);
        cairo_save(atlas.cr());
        cairo_translate(atlas.cr(), x, y);
        drawCard(atlas.cr(), code);
        cairo_restore(atlas.cr());
        frames += "    <key>" + cardFrameName(code) + "</key>\n    <dict>\n" + "      <key>x</key><integer>" +
                  std::to_string(x) + "</integer>\n" + "      <key>y</key><integer>" + std::to_string(y) +
                  "</integer>\n" + "      <key>width</key><integer>" + std::to_string(kW) + "</integer>\n" +
                  "      <key>height</key><integer>" + std::to_string(kH) + "</integer>\n" + "    </dict>\n";
    }
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n" +
        frames + "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>texture</key><string>" +
        std::string(kCardAtlasTexture) + "</string>\n  </dict>\n</dict>\n</plist>\n";
    if (out.writesSharedFiles() && !writeTextFile(out.root + "/res/" + std::string(kCardAtlasFile), plist)) {
        return false;
    }
    return savePicture(atlas, out, "res/" + std::string(kCardAtlasTexture), PictureLook::HardEdged);
}

}  // namespace

void addCardJobs(Jobs& jobs) { jobs.push_back({"card atlas", writeAtlas}); }

}  // namespace assetgen
