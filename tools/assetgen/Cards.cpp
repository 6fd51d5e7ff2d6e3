// The card atlases: the classic deck's 54 faces in one texture with a property
// list of frames, and for each other deck (CardDecks.h) the faces it draws
// otherwise, in an atlas of their own under the same frame names.
//
// Suits by code % 4: 0 spades, 1 hearts, 2 clubs, 3 diamonds, so neighbouring
// codes alternate black and red in the classic deck. Ranks by code / 4:
// 3 4 5 6 7 8 9 10 J Q K A 2. Codes 52 and 53 are the small (black) and big
// (coloured) jokers. Each suit's ink is the deck's; a court figure wears the
// classic robe where its suit keeps the classic ink and a robe of its own ink
// otherwise. Cards are drawn at 160 x 200: the hand shows them at 0.8 with
// about 49 design units of each card visible, so the corner index sits inside
// the left 40 pixels; the large index takes the left 50 (an open hand at the
// end of a round shows about that much of each card) over a centre drawn at
// two thirds of its size.

#include <cmath>
#include <string>
#include <vector>

#include "CardDecks.h"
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
constexpr double kLargeCentreScale = 2.0 / 3;

bool isRed(Suit s) { return s == Suit::Heart || s == Suit::Diamond; }

std::uint32_t inkOf(const CardDeckSpec& deck, Suit s) { return deck.suitInk[static_cast<std::size_t>(s)]; }

// The classic deck's black and red, which the jokers wear in every deck.
const Rgba kCardBlack = hex(inkOf(cardDeckSpec(CardDeck::Classic), Suit::Spade));
const Rgba kCardRed = hex(inkOf(cardDeckSpec(CardDeck::Classic), Suit::Heart));

// How one suit of a deck is drawn.
struct SuitLook {
    Suit suit = Suit::Spade;
    Rgba ink;      // pips and index
    Rgba robe;     // the court figures' robe
    Rgba aceGlow;  // the halo behind the ace's pip
};

SuitLook lookOf(const CardDeckSpec& deck, Suit s) {
    const Rgba ink = hex(inkOf(deck, s));
    if (inkOf(deck, s) != inkOf(cardDeckSpec(CardDeck::Classic), s)) return {s, ink, ink.mixed(kInk, 0.12), ink};
    return {s, ink, isRed(s) ? hex(0xc8283a) : hex(0x2a4a8c), isRed(s) ? ink : kGold};
}

void suitPath(cairo_t* cr, Suit s, double cx, double cy, double size) {
    switch (s) {
        case Suit::Spade: spadePath(cr, cx, cy, size); break;
        case Suit::Heart: heartPath(cr, cx, cy, size); break;
        case Suit::Club: clubPath(cr, cx, cy, size); break;
        case Suit::Diamond: diamondPath(cr, cx, cy, size); break;
    }
}

void pip(cairo_t* cr, const SuitLook& look, double cx, double cy, double size, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) cairo_rotate(cr, kPi);
    cairo_new_path(cr);
    suitPath(cr, look.suit, 0, 0, size);
    setColor(cr, look.ink);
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

// Where the index stands in the top-left corner: the rank's box and the pip under it. A condensed
// index keeps the height of its glyphs and narrows a rank too wide for the box ("10") instead of
// drawing it smaller.
struct IndexPlace {
    double x, rankY, rankWidth, rankHeight, fontSize, pipY, pipSize;
    bool condensed = false;
};
constexpr IndexPlace kIndex{22, 26, 36, 40, 34, 58, 24};
constexpr IndexPlace kLargeIndex{27, 36, 44, 54, 54, 86, 34, true};

void drawRank(cairo_t* cr, const char* rank, const Rgba& ink, const IndexPlace& at) {
    TextDef def{Font::LatinBold, at.fontSize, ink};
    if (!at.condensed) {
        def.size = fitTextSize(cr, rank, def, at.rankWidth, at.rankHeight);
        drawText(cr, rank, at.x, at.rankY, def);
        return;
    }
    def.size = fitTextSize(cr, rank, def, 1e9, at.rankHeight);
    double width = 0, height = 0;
    measureText(cr, rank, def, &width, &height);
    const double narrowing = width > at.rankWidth ? at.rankWidth / width : 1;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.rankY);
    cairo_scale(cr, narrowing, 1);
    drawText(cr, rank, 0, 0, def);
    cairo_restore(cr);
}

// Rank and suit in the top-left corner, and the same turned round bottom-right.
void cornerIndex(cairo_t* cr, const char* rank, const SuitLook& look, const IndexPlace& at) {
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            cairo_translate(cr, kW, kH);
            cairo_rotate(cr, kPi);
        }
        drawRank(cr, rank, look.ink, at);
        pip(cr, look, at.x, at.pipY, at.pipSize, false);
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

void numberCentre(cairo_t* cr, int count, const SuitLook& look) {
    PipAt at[10];
    const int n = pipLayout(count, at);
    const double x0 = 56, x1 = 104, y0 = 40, y1 = 160;
    for (int i = 0; i < n; ++i) {
        const double y = lerp(y0, y1, at[i].y);
        pip(cr, look, lerp(x0, x1, at[i].x), y, 27, at[i].y > 0.55);
    }
}

void aceCentre(cairo_t* cr, const SuitLook& look) {
    glow(cr, kW / 2.0, kH / 2.0, 56, look.aceGlow.withAlpha(0.18));
    pip(cr, look, kW / 2.0, kH / 2.0, 74, false);
}

// J, Q and K: a framed half-length figure with the headgear of its rank.
void courtCentre(cairo_t* cr, int rankStep, const SuitLook& look) {
    const Rgba robe = look.robe;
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
    pip(cr, look, fx + 12, fy + 14, 16, false);
    pip(cr, look, fx + fw - 12, fy + fh - 14, 16, true);
}

// The joker's name under its face. The card is shown at 0.45 on the table and 0.33 in the corner,
// where the filter takes one texel in two or three: a glyph's strokes as thin as the font draws them
// (two texels at 1x) fall between the samples, and the upright of 王 vanishes (it reads 三). The name
// is drawn large and thickened by a fixed number of texels, so every stroke spans a sample at each set.
void jokerName(cairo_t* cr, const char* name, double cx, double cy, const Rgba& ink) {
    TextDef def{Font::Cjk, 27, ink};
    def.outline = ink;
    def.outlineWidth = pixelLength(cr, 2);
    def.size = fitTextSize(cr, name, def, kW - 24, 40);  // across the face, inside its border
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
        jokerName(cr, englishCaptions() ? "BIG" : "大王", cx, cy + 58, kCardRed);
    } else {
        cairo_arc(cr, cx, cy + 8, 24, 0, 2 * kPi);
        setColor(cr, kCardBlack);
        cairo_fill(cr);
        starPath(cr, cx, cy + 8, 15, 6, 5);
        setColor(cr, kWhite);
        cairo_fill(cr);
        jokerName(cr, englishCaptions() ? "SMALL" : "小王", cx, cy + 58, kCardBlack);
    }
}

void drawCard(cairo_t* cr, int code, const CardDeckSpec& deck) {
    faceBase(cr);
    if (code >= 52) {
        jokerCard(cr, code == 53);
        return;
    }
    const int step = code / 4;
    const SuitLook look = lookOf(deck, static_cast<Suit>(code % 4));
    cornerIndex(cr, kRankText[step], look, deck.largeIndex ? kLargeIndex : kIndex);
    cairo_save(cr);
    if (deck.largeIndex) {
        cairo_translate(cr, kW / 2.0, kH / 2.0);
        cairo_scale(cr, kLargeCentreScale, kLargeCentreScale);
        cairo_translate(cr, -kW / 2.0, -kH / 2.0);
    }
    if (step == 11) {
        aceCentre(cr, look);
    } else if (step >= 8 && step <= 10) {
        courtCentre(cr, step, look);
    } else {
        numberCentre(cr, step == 12 ? 2 : step + 3, look);
    }
    cairo_restore(cr);
}

std::string frameEntry(int code, int x, int y) {
    return "    <key>" + cardFrameName(code) + "</key>\n    <dict>\n" + "      <key>x</key><integer>" +
           std::to_string(x) + "</integer>\n" + "      <key>y</key><integer>" + std::to_string(y) + "</integer>\n" +
           "      <key>width</key><integer>" + std::to_string(kW) + "</integer>\n" +
           "      <key>height</key><integer>" + std::to_string(kH) + "</integer>\n" + "    </dict>\n";
}

// The deck's own frames, packed in code order from the top-left cell. The frame rectangles are design
// units and the same in every set; each set's texture is the 1x layout drawn at its scale, so a rectangle
// times the scale cuts exactly one card.
bool writeAtlasOf(const Output& out, const CardDeckSpec& deck, const std::vector<int>& codes,
                  std::string_view atlasFile, std::string_view atlasTexture) {
    const int rows = (static_cast<int>(codes.size()) + kColumns - 1) / kColumns;
    Canvas atlas(kColumns * (kW + kPad), rows * (kH + kPad), out.scale);
    std::string frames;
    for (std::size_t cell = 0; cell < codes.size(); ++cell) {
        const int x = (static_cast<int>(cell) % kColumns) * (kW + kPad);
        const int y = (static_cast<int>(cell) / kColumns) * (kH + kPad);
        cairo_save(atlas.cr());
        cairo_translate(atlas.cr(), x, y);
        drawCard(atlas.cr(), codes[cell], deck);
        cairo_restore(atlas.cr());
        frames += frameEntry(codes[cell], x, y);
    }
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n" +
        frames + "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>texture</key><string>" +
        std::string(atlasTexture) + "</string>\n  </dict>\n</dict>\n</plist>\n";
    if (out.writesSharedFiles() && !writeTextFile(out.root + "/res/" + std::string(atlasFile), plist)) {
        return false;
    }
    return savePicture(atlas, out, "res/" + std::string(atlasTexture), PictureLook::HardEdged);
}

bool writeAtlas(const Output& out, const CardDeckSpec& deck) {
    std::vector<int> codes;
    for (int code = 0; code < kCardCodeCount; ++code) {
        if (drawsOwnFrame(deck, code)) codes.push_back(code);
    }
    return writeAtlasOf(out, deck, codes, deck.atlasFile, deck.atlasTexture);
}

// The jokers with their names in English, registered over every deck while the game speaks English.
bool writeEnglishJokers(const Output& out) {
    const EnglishCaptions inEnglish;
    return writeAtlasOf(out, cardDeckSpec(CardDeck::Classic), {kSmallJokerCode, kBigJokerCode}, kEnglishJokerAtlasFile,
                        kEnglishJokerAtlasTexture);
}

// The job's label: the classic atlas keeps its old one.
std::string jobLabel(const CardDeckSpec& deck) {
    switch (deck.deck) {
        case CardDeck::Classic: return "card atlas";
        case CardDeck::FourColour: return "card atlas (four colours)";
        case CardDeck::LargeIndex: return "card atlas (large index)";
    }
    return "card atlas";
}

}  // namespace

void addCardJobs(Jobs& jobs) {
    for (const CardDeckSpec& deck : cardDecks()) {
        jobs.push_back({jobLabel(deck), [&deck](const Output& out) { return writeAtlas(out, deck); }});
    }
    jobs.push_back({"card atlas (English jokers)", writeEnglishJokers});
}

}  // namespace assetgen
