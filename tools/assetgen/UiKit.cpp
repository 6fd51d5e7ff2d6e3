// The UI kit: control buttons in their three faces, seat labels, effect
// captions, the toast background and dialog panels. Every button shares one
// shape (a glossy pill with a darker lip) so the table reads as one set.

#include <algorithm>
#include <cmath>

#include "Families.h"

namespace assetgen {

using namespace palette;

namespace {

// Draws each picture straight onto the caller's Cairo context, with its origin at the top left and
// sizes taken from w and h, so one routine serves many sizes. Shapes go down back to front: a
// filled and stroked plate first, then gloss, stars or text over it. Captions are sized by
// fitTextSize against a share of the plate before drawText centres them. Only control buttons vary
// by tone and face; toneForCaption suggests the tone, but the caller passes it in.
struct ToneColors {
    Rgba top, bottom, lip;
};

ToneColors toneColors(ButtonTone tone) {
    switch (tone) {
        case ButtonTone::Green: return {hex(0x7ee06a), hex(0x2f9e3a), hex(0x1b6424)};
        case ButtonTone::Blue: return {hex(0x7cc8ff), hex(0x2a78d0), hex(0x17488a)};
        case ButtonTone::Red: return {hex(0xff8a7a), hex(0xd33a2c), hex(0x8a1c14)};
        // Orange leaves the switch for the final return, which also covers a value outside the
        // enumerators.
        case ButtonTone::Orange: break;
    }
    return {hex(0xffd86a), hex(0xf08a12), hex(0xa8520a)};
}

}  // namespace

// Matches the whole caption exactly; anything else, an empty caption included, gives Orange.
ButtonTone toneForCaption(std::string_view caption) {
    if (caption == "提示" || caption == "免费金币") return ButtonTone::Green;
    if (caption == "重选") return ButtonTone::Blue;
    if (caption == "不出" || caption == "不叫" || caption == "×") return ButtonTone::Red;
    return ButtonTone::Orange;
}

void drawControlButton(cairo_t* cr, int w, int h, std::string_view caption, ButtonFace face, ButtonTone tone) {
    ToneColors c = toneColors(tone);
    if (face == ButtonFace::Disabled) {
        // Disabled discards the tone, so all tones share one grey.
        c = {hex(0xd4d6da), hex(0x9a9ea6), hex(0x666a72)};
    } else if (face == ButtonFace::Pressed) {
        c = {c.top.mixed(c.bottom, 0.5), c.bottom.mixed(kInk, 0.2), c.lip.mixed(kInk, 0.2)};
    }
    const double lip = std::max(3.0, h * 0.08);
    // The face sinks by 70% of the lip while the lip stays put. At h = 100 the lip is 8 and the
    // sink 5.6, so the strip showing below shrinks from 8 to 2.4.
    const double sink = face == ButtonFace::Pressed ? lip * 0.7 : 0;
    const double r = std::min(h * 0.45, w * 0.3);
    roundedRect(cr, 1, 1 + lip, w - 2, h - 2 - lip, r);
    setColor(cr, c.lip);
    cairo_fill(cr);
    roundedRect(cr, 1, 1 + sink, w - 2, h - 2 - lip, r);
    fillVertical(cr, sink, h - lip + sink, c.top, c.bottom);
    strokeWith(cr, 1.5, c.lip);
    // Cairo appends to the current path, so whatever remains is dropped before the gloss is
    // outlined.
    cairo_new_path(cr);
    // Gloss on the upper half.
    roundedRect(cr, 5, 4 + sink, w - 10, (h - lip) * 0.42, r * 0.8);
    fillVertical(cr, 4 + sink, 4 + sink + (h - lip) * 0.42, kWhite.withAlpha(0.55), kWhite.withAlpha(0.05));
    cairo_new_path(cr);
    if (caption.empty()) return;
    TextDef def{Font::Cjk, h * 0.46, face == ButtonFace::Disabled ? hex(0xf2f2f2) : kWhite};
    def.outline = c.lip;
    def.outlineWidth = std::max(2.0, h * 0.07);
    def.size = fitTextSize(cr, caption, def, w * 0.8, (h - lip) * 0.7);
    // Adding sink keeps the caption on the moving face: at h = 100 its centre goes from 47 to
    // 52.6.
    drawText(cr, caption, w / 2.0, (h - lip) / 2.0 + sink + 1, def);
}

void drawTableLabel(cairo_t* cr, int w, int h, std::string_view caption) {
    // The radius is half the inset height, which makes the ends full semicircles.
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    fillVertical(cr, 0, h, hex(0x1d1d24, 0.72), hex(0x1d1d24, 0.55));
    strokeWith(cr, 2, kGold.withAlpha(0.8));
    cairo_new_path(cr);
    TextDef def{Font::Cjk, h * 0.6, kGoldLight};
    def.fillBottom = kGold;
    def.outline = kRedDark;
    def.outlineWidth = 3;
    // Keeps 0.3 h free at each rounded end: a 200 x 40 label allows text 176 wide and 30 high.
    def.size = fitTextSize(cr, caption, def, w - h * 0.6, h * 0.75);
    drawText(cr, caption, w / 2.0, h / 2.0, def);
}

void drawEffectCaption(cairo_t* cr, int w, int h, std::string_view caption) {
    ellipseGlow(cr, 0, 0, w, h, kGold.withAlpha(0.35));
    TextDef def{Font::Cjk, h * 0.75, kGoldLight};
    def.fillBottom = kOrange;
    def.outline = kRedDark;
    def.outlineWidth = 7;
    def.shadow = kInk.withAlpha(0.5);
    def.shadowOffset = 5;
    def.size = fitTextSize(cr, caption, def, w * 0.86, h * 0.8);
    drawText(cr, caption, w / 2.0, h / 2.0, def);
    // Drawn last because a caption at full width spans 0.07 w to 0.93 w and reaches under both
    // sparkles.
    sparkle(cr, w * 0.1, h * 0.25, h * 0.16, kGoldLight);
    sparkle(cr, w * 0.9, h * 0.72, h * 0.13, kGoldLight);
}

void drawToastBackground(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    fillVertical(cr, 0, h, hex(0xfff6dc, 0.96), hex(0xf3d9a0, 0.96));
    strokeWith(cr, 3, kWoodLight);
    cairo_new_path(cr);
    // Takes only -1 and 1, putting a star 0.45 h in from each end.
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2.0 + side * (w / 2.0 - h * 0.45);
        starPath(cr, x, h / 2.0, h * 0.18, h * 0.08, 5);
        setColor(cr, kGold);
        cairo_fill(cr);
    }
}

void drawPanel(cairo_t* cr, int w, int h) {
    const double r = std::min(28.0, std::min(w, h) * 0.12);
    // The shadow has the body's size but starts 4 lower, so it shows along the bottom edge.
    roundedRect(cr, 2, 6, w - 4, h - 8, r);
    setColor(cr, kInk.withAlpha(0.35));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 8, r);
    fillVertical(cr, 0, h, kWoodLight, kWood);
    strokeWith(cr, 3, kGoldDark);
    cairo_new_path(cr);
    const double inset = std::max(10.0, r * 0.6);
    // The bottom edge lands at h - 6 - inset, measured from the body's bottom at h - 6 rather than
    // from the picture's.
    roundedRect(cr, inset, inset, w - 2 * inset, h - 8 - 2 * inset + 2, r * 0.6);
    fillVertical(cr, inset, h - inset, kCream, hex(0xf6e3bc));
    strokeWith(cr, 2, kGold);
    cairo_new_path(cr);
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit picks right and the high bit bottom, so 0 to 3 run top left, top right,
        // bottom left, bottom right, each on a corner of the cream area's bounds.
        const double x = corner % 2 ? w - inset : inset;
        const double y = corner / 2 ? h - 8 - inset + 2 : inset;
        starPath(cr, x, y, inset * 0.55, inset * 0.22, 4);
        setColor(cr, kGold);
        cairo_fill(cr);
    }
}

}  // namespace assetgen
