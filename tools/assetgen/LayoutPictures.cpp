// Pictures named only by the layouts, read from assets/ui-pictures.txt:
//   NAME WIDTH HEIGHT KIND [CAPTION... [| ENGLISH CAPTION...]]
// Each line becomes one job drawing into the ui/ search folder, and one more
// drawing the English caption into the English folder of each set (in the
// round Latin face, shrunk to fit like the Chinese one). Icons and
// backgrounds get a picture of their own where the name says what they show
// (wheel, coin, calendar ...) and a gold emblem otherwise.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentManifest.h"
#include "Families.h"
#include "Jobs.h"
#include "base/Log.h"
#include "base/NumberParse.h"

namespace assetgen {

using namespace palette;
using tolvane::game::kEnglishPictureFolder;

namespace {

struct LayoutPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string kind;
    std::string caption;
    std::string chineseCaption;  // the game's own caption, which picks a button's tone and glyph
};

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The first match wins, so a name holding both suffixes counts as pressed.
ButtonFace faceFromName(const std::string& name) {
    if (contains(name, "-pressed")) return ButtonFace::Pressed;
    if (contains(name, "-disabled")) return ButtonFace::Disabled;
    return ButtonFace::Normal;
}

ButtonTone toneFromName(const LayoutPicture& p) {
    if (contains(p.name, "green")) return ButtonTone::Green;
    if (contains(p.name, "close")) return ButtonTone::Red;
    if (contains(p.name, "menu_") || contains(p.name, "blue")) return ButtonTone::Blue;
    return toneForCaption(p.chineseCaption);
}

// UTF-8 code points of `text`, one string each.
std::vector<std::string> characters(const std::string& text) {
    // The lead byte gives the length: "签" starts with 0xE7, so three bytes are taken. A stray
    // continuation byte (0x80 to 0xBF) counts as one character. substr stops at the end of the
    // text, so a cut-off sequence yields a shorter string and the loop still ends.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Splits at whitespace and treats a run of it as one break, so no element is empty and a blank
// line gives an empty list. Serves both the lines of the list and the prizes in a wheel's caption.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A gold star on a red disc, used wherever neither a caption nor a name picks a more specific
// picture.
void emblem(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, hex(0xff6a55), kRedDark);
    strokeWith(cr, std::max(1.5, r * 0.08), kGold);
    // Drops the disc's outline, so that the star starts a path of its own and the next fill covers
    // the star alone.
    cairo_new_path(cr);
    starPath(cr, cx, cy, r * 0.62, r * 0.26, 5);
    fillVertical(cr, cy - r * 0.6, cy + r * 0.6, kGoldLight, kGold);
    cairo_new_path(cr);
}

// Each prize takes one field, so the number of words in the caption sets the number of fields.
// Without prizes the wheel gets ten fields with neither text nor coins.
void wheel(cairo_t* cr, double cx, double cy, double r, const std::vector<std::string>& prizes) {
    const int n = prizes.empty() ? 10 : static_cast<int>(prizes.size());
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
    const double inner = r * 0.92;
    // One text size for every prize: the largest at which the longest fits the
    // field's chord where it is written.
    const double chord = 2 * inner * 0.62 * std::sin(kPi / n) * 0.9;
    TextDef def{Font::LatinBold, r * 0.12, kRedDark};
    // Each fitted size goes back into def before the next prize is measured, and the size left
    // after the last one is used for all. With r = 100 and ten prizes the chord is 2 * 92 * 0.62 *
    // sin(18°) * 0.9, about 31.7. It is taken at 0.62 of the inner radius, nearer the hub than the
    // text at 0.72, where the field is narrower.
    for (const std::string& prize : prizes) def.size = fitTextSize(cr, prize, def, chord, r * 0.13);
    for (int i = 0; i < n; ++i) {
        // Field 0 is centred at the top; fields follow clockwise.
        const double mid = -kPi / 2 + i * 2 * kPi / n;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, inner, mid - kPi / n, mid + kPi / n);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? kCream : hex(0xffd166));
        // Keeps the wedge as the current path, because the gold border is stroked along the same
        // outline.
        cairo_fill_preserve(cr);
        strokeWith(cr, 1.5, kGoldDark);
        cairo_new_path(cr);
        if (!prizes.empty()) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // Turns the field so that its outward direction is negative y. Field 0 gives -90° +
            // 90° = 0 and stays upright; with ten fields, field 1 is turned by 36°. Text and coin
            // can then use the same offsets in each field, the coin nearer the hub.
            cairo_rotate(cr, mid + kPi / 2);
            drawText(cr, prizes[static_cast<std::size_t>(i)], 0, -inner * 0.72, def);
            drawCoin(cr, 0, -inner * 0.45, r * 0.06);
            cairo_restore(cr);
        }
    }
    // The hub comes last because it covers the point where all the wedges meet.
    cairo_arc(cr, cx, cy, r * 0.16, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r * 0.2, kGoldLight, kGoldDark);
    cairo_new_path(cr);
}

// Draws a red band with twenty lamps, every second one lit. `odd` swaps lit and dark lamps, so the
// two pictures complement each other.
void lightsRing(cairo_t* cr, double cx, double cy, double r, bool odd) {
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * kPi);
    // Running the inner circle backwards cancels the winding of the outer one, so the fill leaves
    // the middle of the ring open under cairo's default fill rule.
    cairo_arc_negative(cr, cx, cy, r * 0.86, 2 * kPi, 0);
    fillVertical(cr, cy - r, cy + r, kRed, kRedDark);
    cairo_new_path(cr);
    for (int i = 0; i < 20; ++i) {
        const double a = i * 2 * kPi / 20;
        const double x = cx + std::cos(a) * r * 0.91, y = cy + std::sin(a) * r * 0.91;
        // With odd false lamps 0, 2, 4 and so on are lit; with odd true it is 1, 3, 5. Twenty is
        // even, so the pattern also alternates where lamp 19 meets lamp 0.
        const bool lit = (i % 2 == 0) != odd;
        if (lit) glow(cr, x, y, r * 0.1, kGoldLight);
        cairo_arc(cr, x, y, r * 0.045, 0, 2 * kPi);
        setColor(cr, lit ? kWhite : kGoldDark);
        cairo_fill(cr);
    }
}

// Chooses the glyph by the exact caption, apart from "calendar", which may stand anywhere in it.
// The glyph is centred on (cx, cy) and s is roughly its full width. A new caption without a branch
// here gets the emblem.
void menuGlyph(cairo_t* cr, const std::string& caption, double cx, double cy, double s) {
    if (caption == "签到" || contains(caption, "calendar")) {
        roundedRect(cr, cx - s * 0.5, cy - s * 0.42, s, s * 0.9, s * 0.1);
        setColor(cr, kWhite);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - s * 0.5, cy - s * 0.42, s, s * 0.25);
        setColor(cr, kRed);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.22, cy + s * 0.1);
        cairo_line_to(cr, cx - s * 0.02, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.05);
        strokeWith(cr, s * 0.1, kFelt);
        cairo_new_path(cr);
    } else if (caption == "商城") {
        drawCoin(cr, cx, cy, s * 0.45);
    } else if (caption == "排行") {
        // The cup's outline runs along the rim, down the right side to the foot and back up the
        // left, ending at its starting point.
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.4);
        cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.1, cx + s * 0.1, cy + s * 0.15, cx + s * 0.08, cy + s * 0.2);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.2);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.15, cx - s * 0.4, cy + s * 0.1, cx - s * 0.4, cy - s * 0.4);
        fillVertical(cr, cy - s * 0.4, cy + s * 0.45, kGoldLight, kGold);
        strokeWith(cr, 1.5, kGoldDark);
        cairo_new_path(cr);
    } else if (caption == "设置") {
        // Eight points with shallow notches (0.36 against 0.48) read as a gear. Its hole is
        // painted in the dark shade of the menu disc rather than cut out, so the two colours
        // belong together.
        starPath(cr, cx, cy, s * 0.48, s * 0.36, 8);
        setColor(cr, kWhite);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, s * 0.16, 0, 2 * kPi);
        setColor(cr, kSkyDark);
        cairo_fill(cr);
    } else if (caption == "记牌器") {
        // Fans three cards by -0.25, 0 and 0.25 radians. Each is drawn around its own origin, so
        // it turns about its middle. The right-hand card comes last and lies on top, which is why
        // it carries the heart.
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx + (i - 1) * s * 0.18, cy);
            cairo_rotate(cr, (i - 1) * 0.25);
            roundedRect(cr, -s * 0.22, -s * 0.32, s * 0.44, s * 0.64, s * 0.06);
            setColor(cr, kWhite);
            cairo_fill_preserve(cr);
            strokeWith(cr, 1, kGreyDark);
            cairo_new_path(cr);
            if (i == 2) {
                heartPath(cr, 0, 0, s * 0.3);
                setColor(cr, kRed);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    } else {
        emblem(cr, cx, cy, s * 0.45);
    }
}

// A round menu button: glyph on a coloured disc with the caption underneath.
void menuButton(cairo_t* cr, const LayoutPicture& p) {
    const ButtonFace face = faceFromName(p.name);
    const double w = p.width, h = p.height;
    const double r = std::min(w, h) * 0.36;
    const double cx = w / 2, cy = h * 0.4 + (face == ButtonFace::Pressed ? 2 : 0);
    cairo_arc(cr, cx, cy + 3, r, 0, 2 * kPi);
    setColor(cr, kInk.withAlpha(0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    const Rgba top = face == ButtonFace::Pressed ? kSkyDark : kSky;
    fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.5, top.mixed(kWhite, 0.35), kSkyDark);
    strokeWith(cr, 2.5, kGold);
    cairo_new_path(cr);
    menuGlyph(cr, p.chineseCaption, cx, cy, r * 1.1);
    TextDef def{Font::Cjk, h * 0.2, kWhite};
    def.outline = kSkyDark.mixed(kInk, 0.4);
    def.outlineWidth = 3;
    def.size = fitTextSize(cr, p.caption, def, w * 0.95, h * 0.22);
    drawText(cr, p.caption, cx, h * 0.86, def);
}

// The music glyph: two notes on a beam; muted, grey and struck through.
void musicNote(cairo_t* cr, double cx, double cy, double r, bool muted) {
    const Rgba ink = muted ? kGrey : kGold;
    cairo_arc(cr, cx - r * 0.3, cy + r * 0.45, r * 0.22, 0, 2 * kPi);
    cairo_arc(cr, cx + r * 0.45, cy + r * 0.3, r * 0.22, 0, 2 * kPi);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.1, cy + r * 0.45);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.65, cy + r * 0.3);
    strokeWith(cr, r * 0.14, ink);
    cairo_new_path(cr);
    if (!muted) return;
    cairo_move_to(cr, cx - r * 0.8, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.8, cy + r * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, r * 0.16, kRed);
    cairo_new_path(cr);
}

// The effects glyph: a speaker with two sound waves; muted, grey with a cross where the waves were.
void speaker(cairo_t* cr, double cx, double cy, double r, bool muted) {
    const Rgba ink = muted ? kGrey : kGold;
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.25);
    cairo_line_to(cr, cx - r * 0.35, cy - r * 0.25);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.65);
    cairo_line_to(cr, cx + r * 0.05, cy + r * 0.65);
    cairo_line_to(cr, cx - r * 0.35, cy + r * 0.25);
    cairo_line_to(cr, cx - r * 0.7, cy + r * 0.25);
    cairo_close_path(cr);
    setColor(cr, ink);
    cairo_fill(cr);
    if (muted) {
        const double x = cx + r * 0.5, d = r * 0.28;
        cairo_move_to(cr, x - d, cy - d);
        cairo_line_to(cr, x + d, cy + d);
        cairo_move_to(cr, x + d, cy - d);
        cairo_line_to(cr, x - d, cy + d);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeWith(cr, r * 0.14, kRed);
        cairo_new_path(cr);
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        cairo_arc(cr, cx + r * 0.1, cy, r * 0.3 * i, -0.9, 0.9);
        strokeWith(cr, r * 0.1, kGold);
        cairo_new_path(cr);
    }
}

// The computer seats' glyph: a small screen on a stand.
void computer(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r * 0.75, cy - r * 0.6, r * 1.5, r * 1.0, r * 0.12);
    setColor(cr, kGold);
    cairo_fill(cr);
    roundedRect(cr, cx - r * 0.6, cy - r * 0.47, r * 1.2, r * 0.74, r * 0.06);
    setColor(cr, kCream);
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.12, cy + r * 0.4);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.4);
    cairo_line_to(cr, cx + r * 0.22, cy + r * 0.7);
    cairo_line_to(cr, cx - r * 0.22, cy + r * 0.7);
    cairo_close_path(cr);
    setColor(cr, kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - r * 0.45, cy + r * 0.68, r * 0.9, r * 0.12);
    cairo_fill(cr);
}

// Hosting after timeouts: a robot's head, the computer that takes the seat.
void robot(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy - r * 0.75);
    strokeWith(cr, r * 0.09, kGoldDark);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.8, r * 0.12, 0, 2 * kPi);
    setColor(cr, kRed);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, cx + side * r * 0.72 - r * 0.1, cy - r * 0.12, r * 0.2, r * 0.4, r * 0.06);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
    }
    roundedRect(cr, cx - r * 0.65, cy - r * 0.5, r * 1.3, r * 1.1, r * 0.25);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.6, kGoldLight, kGold);
    strokeWith(cr, r * 0.07, kGoldDark);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.28, cy - r * 0.05, r * 0.13, 0, 2 * kPi);
        setColor(cr, kSkyDark);
        cairo_fill(cr);
    }
    roundedRect(cr, cx - r * 0.3, cy + r * 0.25, r * 0.6, r * 0.12, r * 0.06);
    setColor(cr, kGoldDark);
    cairo_fill(cr);
}

// The rules of play: an open book.
// A lit bulb: a glowing glass over a gold screw base.
void lightBulb(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy - r * 0.15, r * 0.95, kGoldLight.withAlpha(0.5));
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.55, 0.75 * kPi, 2.25 * kPi);
    cairo_line_to(cr, cx + r * 0.25, cy + r * 0.45);
    cairo_line_to(cr, cx - r * 0.25, cy + r * 0.45);
    cairo_close_path(cr);
    fillRadial(cr, cx - r * 0.15, cy - r * 0.35, r * 0.7, kWhite, kGoldLight);
    strokeWith(cr, r * 0.08, kGoldDark);
    cairo_new_path(cr);
    for (int band = 0; band < 2; ++band) {
        const double y = cy + r * (0.52 + band * 0.16);
        roundedRect(cr, cx - r * 0.27, y, r * 0.54, r * 0.12, r * 0.05);
        setColor(cr, kGoldDark);
        cairo_fill(cr);
    }
}

// A round clock face at ten past ten, its rim in gold.
void clockFace(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.25, r, kWhite, kCream);
    strokeWith(cr, r * 0.12, kGold);
    cairo_new_path(cr);
    for (int hour = 0; hour < 12; hour += 3) {
        const double a = hour * kPi / 6;
        cairo_move_to(cr, cx + std::sin(a) * r * 0.58, cy - std::cos(a) * r * 0.58);
        cairo_line_to(cr, cx + std::sin(a) * r * 0.7, cy - std::cos(a) * r * 0.7);
    }
    strokeWith(cr, r * 0.08, kGoldDark);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::sin(-kPi / 3) * r * 0.38, cy - std::cos(-kPi / 3) * r * 0.38);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::sin(kPi / 3) * r * 0.55, cy - std::cos(kPi / 3) * r * 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, r * 0.1, kRedDark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
}

void book(cairo_t* cr, double cx, double cy, double r) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy - r * 0.45);
        cairo_curve_to(cr, cx + side * r * 0.3, cy - r * 0.62, cx + side * r * 0.6, cy - r * 0.62, cx + side * r * 0.85,
                       cy - r * 0.5);
        cairo_line_to(cr, cx + side * r * 0.85, cy + r * 0.55);
        cairo_curve_to(cr, cx + side * r * 0.6, cy + r * 0.45, cx + side * r * 0.3, cy + r * 0.45, cx, cy + r * 0.62);
        cairo_close_path(cr);
        setColor(cr, kCream);
        cairo_fill_preserve(cr);
        strokeWith(cr, r * 0.09, kGold);
        cairo_new_path(cr);
        for (int line = 0; line < 3; ++line) {
            const double y = cy - r * 0.2 + line * r * 0.24;
            cairo_move_to(cr, cx + side * r * 0.18, y);
            cairo_line_to(cr, cx + side * r * 0.68, y);
        }
        strokeWith(cr, r * 0.07, kGoldDark);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx, cy - r * 0.45);
    cairo_line_to(cr, cx, cy + r * 0.62);
    strokeWith(cr, r * 0.08, kGoldDark);
    cairo_new_path(cr);
}

// Bidding for the landlord: a flag raised to claim the seat.
void flag(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.45, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, r * 0.12, kGoldDark);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.75);
    cairo_curve_to(cr, cx, cy - r * 0.95, cx + r * 0.3, cy - r * 0.45, cx + r * 0.75, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.75, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.2, cx, cy - r * 0.3, cx - r * 0.4, cy - r * 0.1);
    cairo_close_path(cr);
    fillVertical(cr, cy - r * 0.9, cy + r * 0.2, kRed, kRedDark);
    strokeWith(cr, r * 0.05, kGoldDark);
    cairo_new_path(cr);
    starPath(cr, cx + r * 0.15, cy - r * 0.38, r * 0.22, r * 0.09, 5);
    setColor(cr, kGoldLight);
    cairo_fill(cr);
}

// Doubling: "×2" on a gold coin-like disc.
void doubled(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.2, kGoldLight, kGold);
    strokeWith(cr, r * 0.08, kGoldDark);
    cairo_new_path(cr);
    TextDef def{Font::LatinBold, r * 0.9, kRed};
    def.outline = kWhite;
    def.outlineWidth = std::max(1.5, r * 0.08);
    def.size = fitTextSize(cr, "×2", def, r * 1.3, r * 1.0);
    drawText(cr, "×2", cx, cy, def);
}

// Show cards: an open eye.
void eye(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.9, cy);
    cairo_curve_to(cr, cx - r * 0.45, cy - r * 0.65, cx + r * 0.45, cy - r * 0.65, cx + r * 0.9, cy);
    cairo_curve_to(cr, cx + r * 0.45, cy + r * 0.65, cx - r * 0.45, cy + r * 0.65, cx - r * 0.9, cy);
    cairo_close_path(cr);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    strokeWith(cr, r * 0.11, kGold);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.1, cy - r * 0.1, r * 0.4, kSky, kSkyDark);
    cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.1, cy - r * 0.12, r * 0.06, 0, 2 * kPi);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// The shuffle: two arrows that cross.
void crossedArrows(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int way = -1; way <= 1; way += 2) {
        const double y0 = cy + way * r * 0.5, y1 = cy - way * r * 0.5;
        cairo_move_to(cr, cx - r * 0.8, y0);
        cairo_curve_to(cr, cx - r * 0.1, y0, cx + r * 0.05, y1, cx + r * 0.55, y1);
        strokeWith(cr, r * 0.16, kGoldDark.mixed(kGold, 0.4));
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * 0.88, y1);
        cairo_line_to(cr, cx + r * 0.5, y1 - r * 0.3);
        cairo_line_to(cr, cx + r * 0.5, y1 + r * 0.3);
        cairo_close_path(cr);
        setColor(cr, kGoldDark.mixed(kGold, 0.4));
        cairo_fill(cr);
    }
}

// The card deck: two cards fanned, a black spade behind a red heart.
void fannedCards(cairo_t* cr, double cx, double cy, double r) {
    const double w = r * 0.9, h = r * 1.25;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.22, cy + r * 0.05);
        cairo_rotate(cr, side * 0.26);
        cairo_new_path(cr);
        roundedRect(cr, -w / 2, -h / 2, w, h, r * 0.12);
        fillVertical(cr, -h / 2, h / 2, kWhite, kCream);
        strokeWith(cr, r * 0.07, kGoldDark);
        cairo_new_path(cr);
        if (side < 0) {
            spadePath(cr, 0, 0, h * 0.45);
            setColor(cr, kInk);
        } else {
            heartPath(cr, 0, 0, h * 0.45);
            setColor(cr, kRed);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The language: a globe in the sky's blue, its meridian and parallels in white.
void globe(cairo_t* cr, double cx, double cy, double r) {
    const double g = r * 0.78;
    cairo_arc(cr, cx, cy, g, 0, 2 * kPi);
    fillRadial(cr, cx - g * 0.3, cy - g * 0.4, g * 1.5, kSky.mixed(kWhite, 0.35), kSkyDark);
    strokeWith(cr, r * 0.09, kWhite);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1.0);
    cairo_arc(cr, 0, 0, g, 0, 2 * kPi);
    cairo_restore(cr);
    strokeWith(cr, r * 0.07, kWhite);
    cairo_new_path(cr);
    for (const double y : {-0.45, 0.0, 0.45}) {
        const double half = g * std::sqrt(1 - y * y);
        cairo_move_to(cr, cx - half, cy + y * g);
        cairo_line_to(cr, cx + half, cy + y * g);
    }
    strokeWith(cr, r * 0.07, kWhite);
    cairo_new_path(cr);
}

void icon(cairo_t* cr, const LayoutPicture& p) {
    const double w = p.width, h = p.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    const std::string& n = p.name;
    if (contains(n, "wheel_lights")) {
        lightsRing(cr, cx, cy, r, contains(n, "2"));
    } else if (contains(n, "wheel_pointer")) {
        cairo_move_to(cr, cx, h - 2);
        cairo_curve_to(cr, cx - w * 0.2, h * 0.55, 2, h * 0.35, 2, w / 2 - 2);
        cairo_arc(cr, cx, w / 2, w / 2 - 2, kPi, 2 * kPi);
        cairo_curve_to(cr, w - 2, h * 0.35, cx + w * 0.2, h * 0.55, cx, h - 2);
        fillVertical(cr, 0, h, kGoldLight, kGoldDark);
        strokeWith(cr, 2, kRedDark);
        cairo_new_path(cr);
        cairo_arc(cr, cx, w / 2, w * 0.18, 0, 2 * kPi);
        setColor(cr, kRed);
        cairo_fill(cr);
    } else if (contains(n, "wheel")) {
        wheel(cr, cx, cy, r - 2, words(p.caption));
    } else if (n == "star.png") {
        glow(cr, cx, cy, r, kGoldLight.withAlpha(0.6));
        starPath(cr, cx, cy, r * 0.85, r * 0.38, 5);
        fillVertical(cr, 0, h, kGoldLight, kGold);
        strokeWith(cr, 1.5, kGoldDark);
        cairo_new_path(cr);
    } else if (contains(n, "avatar")) {
        cairo_arc(cr, cx, cy, r - 3, 0, 2 * kPi);
        fillRadial(cr, cx, cy - r * 0.3, r * 1.2, kSky.mixed(kWhite, 0.3), kSkyDark);
        strokeWith(cr, 3, kGold);
        cairo_new_path(cr);
        TextDef def{Font::Cjk, r, kWhite};
        def.outline = kSkyDark;
        def.outlineWidth = 3;
        const std::string text = p.caption.empty() ? "我" : p.caption;
        def.size = fitTextSize(cr, text, def, r * 1.5, r * 1.2);  // inside the ring
        drawText(cr, text, cx, cy, def);
    } else if (contains(n, "card_count")) {
        // Drawn as paths rather than pasted, so the backs stay sharp at every density.
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * 0.12 + i * w * 0.08, h * 0.08 + i * h * 0.04);
            cairo_scale(cr, w * 0.6 / 52, h * 0.75 / 65);
            drawCardBack(cr, 52, 65);
            cairo_restore(cr);
        }
    } else if (contains(n, "battery")) {
        // Drawn in the plaque's wood on the cream of the status board.
        roundedRect(cr, 2, 2, w - 8, h - 4, 4);
        strokeWith(cr, 2.5, kWood);
        cairo_new_path(cr);
        cairo_rectangle(cr, w - 6, h * 0.3, 4, h * 0.4);
        setColor(cr, kWood);
        cairo_fill(cr);
    } else if (contains(n, "video")) {
        roundedRect(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.6, r * 0.15);
        fillVertical(cr, h * 0.2, h * 0.8, kSky, kSkyDark);
        strokeWith(cr, 2, kWhite);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.2, cy - r * 0.3);
        cairo_line_to(cr, cx + r * 0.32, cy);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.3);
        cairo_close_path(cr);
        setColor(cr, kWhite);
        cairo_fill(cr);
    } else if (contains(n, "calendar")) {
        menuGlyph(cr, "签到", cx, cy, r * 1.6);
    } else if (contains(n, "music")) {
        musicNote(cr, cx, cy, r, contains(n, "muted"));
    } else if (contains(n, "effects")) {
        speaker(cr, cx, cy, r, contains(n, "muted"));
    } else if (contains(n, "icon_level")) {
        computer(cr, cx, cy, r);
    } else if (contains(n, "icon_hosting")) {
        robot(cr, cx, cy, r);
    } else if (contains(n, "icon_hint")) {
        lightBulb(cr, cx, cy, r);
    } else if (contains(n, "icon_clock")) {
        clockFace(cr, cx, cy, r);
    } else if (contains(n, "icon_rules")) {
        book(cr, cx, cy, r);
    } else if (contains(n, "icon_language")) {
        globe(cr, cx, cy, r);
    } else if (contains(n, "icon_deck")) {
        fannedCards(cr, cx, cy, r);
    } else if (contains(n, "icon_bid")) {
        flag(cr, cx, cy, r);
    } else if (contains(n, "icon_double")) {
        doubled(cr, cx, cy, r);
    } else if (contains(n, "icon_show")) {
        eye(cr, cx, cy, r);
    } else if (contains(n, "icon_shuffle")) {
        crossedArrows(cr, cx, cy, r);
    } else if (contains(n, "check")) {
        cairo_arc(cr, cx, cy, r - 3, 0, 2 * kPi);
        fillRadial(cr, cx, cy - r * 0.3, r * 1.2, hex(0x7ee06a), hex(0x2f9e3a));
        strokeWith(cr, 3, kWhite);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.45, cy);
        cairo_line_to(cr, cx - r * 0.1, cy + r * 0.35);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.35);
        strokeWith(cr, r * 0.18, kWhite);
        cairo_new_path(cr);
    } else if (contains(n, "coin")) {
        drawCoin(cr, cx, cy, r - 3);
    } else {
        emblem(cr, cx, cy, r - 3);
    }
}

// The last-cards warning on a seat's card count: a glowing red pill, its two characters bold enough to
// read on the felt at 1x.
void warningPill(cairo_t* cr, const LayoutPicture& p) {
    const double w = p.width, h = p.height;
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    fillVertical(cr, 1, h - 1, kOrange.mixed(kRed, 0.3), kRedDark);
    strokeWith(cr, 2, kGoldLight);
    cairo_new_path(cr);
    TextDef def{Font::Cjk, h * 0.7, kWhite};
    def.outline = kRedDark;
    def.outlineWidth = 3;
    def.size = fitTextSize(cr, p.caption, def, w * 0.78, h * 0.72);
    drawText(cr, p.caption, w / 2, h / 2, def);
}

void badge(cairo_t* cr, const LayoutPicture& p) {
    const double w = p.width, h = p.height;
    if (w <= 40 && h <= 40) {  // a small notification dot
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * kPi);
        fillRadial(cr, w * 0.4, h * 0.35, w * 0.7, hex(0xff6a55), kRed);
        strokeWith(cr, 1.5, kWhite);
        cairo_new_path(cr);
        drawText(cr, p.caption, w / 2, h / 2, TextDef{Font::LatinBold, h * 0.6, kWhite});
        return;
    }
    if (contains(p.name, "last_")) return warningPill(cr, p);
    const bool lose = contains(p.name, "lose");
    const Rgba body = lose ? kGreyDark : kRed;
    // A ribbon with folded tails.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - side * w * 0.16, h * 0.3);
        cairo_line_to(cr, x - side * w * 0.16, h * 0.92);
        cairo_line_to(cr, x, h * 0.92);
        cairo_line_to(cr, x - side * w * 0.06, h * 0.61);
        cairo_close_path(cr);
        setColor(cr, body.mixed(kInk, 0.35));
        cairo_fill(cr);
    }
    roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.68, h * 0.12);
    fillVertical(cr, h * 0.1, h * 0.78, body.mixed(kWhite, 0.2), body);
    strokeWith(cr, 2.5, lose ? kGrey : kGold);
    cairo_new_path(cr);
    if (!p.caption.empty()) {
        TextDef def{Font::Cjk, h * 0.5, lose ? kWhite : kGoldLight};
        def.fillBottom = lose ? hex(0xdadde2) : kGold;
        def.outline = body.mixed(kInk, 0.5);
        def.outlineWidth = 4;
        def.size = fitTextSize(cr, p.caption, def, w * 0.7, h * 0.56);
        drawText(cr, p.caption, w / 2, h * 0.44, def);
    }
}

// Draws the caption as a strip of equal cells, one per character, in caption order. A 300-wide
// strip with ten characters has cells of 30 with centres at 15, 45, 75 and so on. A space in the
// caption takes up a cell too.
void digits(cairo_t* cr, const LayoutPicture& p) {
    const std::vector<std::string> cells = characters(p.caption);
    // Without characters there is nothing to divide the width by, so the picture is left blank.
    if (cells.empty()) return;
    const double cellW = static_cast<double>(p.width) / static_cast<double>(cells.size());
    const bool gold = contains(p.name, "multiple") || contains(p.name, "coin");
    TextDef def{Font::LatinBold, p.height * 0.9, gold ? kGoldLight : kWhite};
    def.fillBottom = gold ? kGold : hex(0xe0e0e0);
    def.outline = gold ? kRedDark : kInk;
    def.outlineWidth = std::max(2.0, p.height * 0.1);
    // Measures "0" alone and uses that size for all cells, so the characters match in height. A
    // character wider than "0" is not shrunk to its cell here.
    def.size = fitTextSize(cr, "0", def, cellW * 0.95, p.height * 0.95);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        drawText(cr, cells[i], cellW * (static_cast<double>(i) + 0.5), p.height / 2.0, def);
    }
}

void logoLabel(cairo_t* cr, const LayoutPicture& p) {
    const double w = p.width, h = p.height;
    ellipseGlow(cr, 0, 0, w, h, kGold.withAlpha(0.35));
    TextDef def{Font::Cjk, h * 0.5, kGoldLight};
    def.fillBottom = kOrange;
    def.outline = kRedDark;
    def.outlineWidth = std::max(3.0, h * 0.05);
    def.shadow = kInk.withAlpha(0.45);
    def.shadowOffset = h * 0.03;
    def.size = fitTextSize(cr, p.caption, def, w * 0.9, h * 0.6);
    drawText(cr, p.caption, w / 2, h / 2, def);
    // Each row holds x as a fraction of the width, then y and size as fractions of the height. At
    // a height of 100 the first star has an outer radius of 14.4 and an inner one of 6.3.
    const double stars[4][3] = {{0.08, 0.2, 0.09}, {0.93, 0.18, 0.07}, {0.85, 0.85, 0.06}, {0.12, 0.82, 0.05}};
    for (const auto& s : stars) {
        starPath(cr, w * s[0], h * s[1], h * s[2] * 1.6, h * s[2] * 0.7, 5);
        fillVertical(cr, 0, h, kGoldLight, kGold);
        strokeWith(cr, 1, kGoldDark);
        cairo_new_path(cr);
    }
}

// A panel to press (a shop tile): pressed, it sinks a little and darkens, as the buttons do.
void pressableTile(cairo_t* cr, const LayoutPicture& p) {
    if (faceFromName(p.name) != ButtonFace::Pressed) return drawPanel(cr, p.width, p.height);
    const double sink = 3;
    cairo_save(cr);
    cairo_translate(cr, p.width * 0.02, sink + p.height * 0.02);
    cairo_scale(cr, 0.96, 0.96);
    drawPanel(cr, p.width, p.height);
    cairo_restore(cr);
    // Darkened only where the panel is drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, kInk.withAlpha(0.12));
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drawLayoutPicture(cairo_t* cr, const LayoutPicture& p) {
    const int w = p.width, h = p.height;
    const std::string& k = p.kind;
    if (k == "button") {
        if (contains(p.name, "menu_")) return menuButton(cr, p);
        drawControlButton(cr, w, h, p.caption, faceFromName(p.name), toneFromName(p));
    } else if (k == "panel") {
        drawPanel(cr, w, h);
    } else if (k == "tile") {
        pressableTile(cr, p);
    } else if (k == "shade") {
        roundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.1);
        setColor(cr, kInk.withAlpha(0.45));
        cairo_fill_preserve(cr);
        strokeWith(cr, 2, kGold.withAlpha(0.5));
    } else if (k == "band") {
        roundedRect(cr, 1, 1, w - 2, h - 2, std::min(12.0, h * 0.3));
        setColor(cr, kWoodLight.withAlpha(0.12));
        cairo_fill_preserve(cr);
        strokeWith(cr, 1.5, kGold.withAlpha(0.6));
    } else if (k == "ring") {
        // A focus ring: a bright rounded outline with a soft glow, clear in the middle. Around a card it
        // is orange on a dark edge, to stand out on the white faces.
        const bool onCard = contains(p.name, "card");
        const double radius = std::min(14.0, h * 0.3);
        roundedRect(cr, 3, 3, w - 6, h - 6, radius);
        strokeWith(cr, 6, onCard ? kInk.withAlpha(0.6) : kGoldLight.withAlpha(0.35));
        roundedRect(cr, 3, 3, w - 6, h - 6, radius);
        strokeWith(cr, onCard ? 4 : 3, onCard ? kOrange : kWhite);
    } else if (k == "background") {
        drawFelt(cr, w, h);
    } else if (k == "bar") {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
        fillVertical(cr, 0, h, hex(0x2a1a0c, 0.85), hex(0x140c05, 0.85));
        strokeWith(cr, 1.5, kGold.withAlpha(0.7));
    } else if (k == "bar-fill") {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
        fillVertical(cr, 0, h, hex(0x9af07a), hex(0x2f9e3a));
        cairo_new_path(cr);
        roundedRect(cr, 3, 2, w - 6, (h - 2) * 0.4, (h - 2) * 0.2);
        setColor(cr, kWhite.withAlpha(0.35));
        cairo_fill(cr);
    } else if (k == "slider-ball") {
        const double r = std::min(w, h) / 2.0 - 2;
        cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * kPi);
        fillRadial(cr, w * 0.4, h * 0.35, r * 1.3, kGoldLight, kGoldDark);
        strokeWith(cr, 2, kWhite);
    } else if (k == "icon") {
        icon(cr, p);
    } else if (k == "badge") {
        badge(cr, p);
    } else if (k == "digits") {
        digits(cr, p);
    } else if (k == "label") {
        logoLabel(cr, p);
    }
}

bool knownKind(const std::string& kind) {
    for (const char* k : {"button", "panel", "tile", "shade", "band", "ring", "background", "bar", "bar-fill",
                          "slider-ball", "icon", "badge", "digits", "label"}) {
        if (kind == k) return true;
    }
    return false;
}

}  // namespace

bool addLayoutPictureJobs(Jobs& jobs, const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in) {
        tolvane::log("assetgen: missing layout picture list " + listPath);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = words(line);
        if (fields.empty() || fields[0][0] == '#') continue;
        const std::string where = listPath + ":" + std::to_string(number) + ": ";
        LayoutPicture p;
        if (fields.size() < 4) {
            tolvane::log(where + "expected NAME WIDTH HEIGHT KIND [CAPTION...]");
            return false;
        }
        p.name = fields[0];
        const auto width = tolvane::parseWholeNumber(fields[1], 1, 4096);
        const auto height = tolvane::parseWholeNumber(fields[2], 1, 4096);
        if (!width || !height) {
            tolvane::log(where + "size must be two whole numbers from 1 to 4096");
            return false;
        }
        p.width = static_cast<int>(*width);
        p.height = static_cast<int>(*height);
        p.kind = fields[3];
        if (!knownKind(p.kind)) {
            tolvane::log(where + "unknown kind '" + p.kind + "'");
            return false;
        }
        // CAPTION [| ENGLISH CAPTION]: the English one is drawn into the English folder of each set.
        std::string english;
        bool inEnglish = false;
        for (std::size_t i = 4; i < fields.size(); ++i) {
            if (fields[i] == "|" && !inEnglish) {
                inEnglish = true;
                continue;
            }
            std::string& caption = inEnglish ? english : p.caption;
            caption += (caption.empty() ? "" : " ") + fields[i];
        }
        if (inEnglish && english.empty()) {
            tolvane::log(where + "an empty English caption after '|'");
            return false;
        }
        p.chineseCaption = p.caption;
        jobs.push_back({"ui/" + p.name, [p](const Output& out) {
                            Canvas canvas(p.width, p.height, out.scale);
                            drawLayoutPicture(canvas.cr(), p);
                            return savePicture(canvas, out, "ui/" + p.name, PictureLook::HardEdged);
                        }});
        if (!inEnglish) continue;
        LayoutPicture inEnglishPicture = p;
        inEnglishPicture.caption = english;
        const std::string path = std::string(kEnglishPictureFolder) + "/ui/" + p.name;
        jobs.push_back({path, [p = std::move(inEnglishPicture), path](const Output& out) {
                            Canvas canvas(p.width, p.height, out.scale);
                            const EnglishCaptions inEnglishFace;
                            drawLayoutPicture(canvas.cr(), p);
                            return savePicture(canvas, out, path, PictureLook::HardEdged);
                        }});
    }
    return true;
}

}  // namespace assetgen
