// tolvane-icon: draws the desktop icon of the game at the sizes the icon
// theme wants, as OUTDIR/hicolor/NxN/apps/tolvane.png. The icon is drawn
// once per size instead of scaled down from the largest, so the small ones
// keep crisp edges: two aces fanned on the table's felt under a gold star.
//
//   tolvane-icon OUTDIR --latin-font FILE
#include <cstdio>
#include <string>
#include <string_view>

#include "Draw.h"

namespace {

using namespace assetgen;
using namespace palette;

constexpr int kSizes[] = {48, 64, 128, 256};

// One playing card centred on (0, 0) in a 100-unit icon, turned by `degrees`.
void card(cairo_t* cr, double degrees, double dx, bool red) {
    cairo_save(cr);
    cairo_translate(cr, 50 + dx, 56);
    cairo_rotate(cr, degrees * kPi / 180);
    roundedRect(cr, -19, -27, 38, 54, 5);
    fillVertical(cr, -27, 27, kWhite, kCream);
    strokeWith(cr, 1.6, kGoldDark);
    cairo_new_path(cr);
    const Rgba ink = red ? kRed : kInk;
    if (red) {
        heartPath(cr, 0, 4, 24);
    } else {
        spadePath(cr, -3, 4, 22);
    }
    setColor(cr, ink);
    cairo_fill(cr);
    drawText(cr, "A", -11, -17, TextDef{Font::LatinBold, 11, ink});
    cairo_restore(cr);
}

bool drawIcon(int size, const std::string& path) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, size / 100.0, size / 100.0);
    roundedRect(cr, 3, 3, 94, 94, 18);
    fillRadial(cr, 40, 35, 75, kFeltLight, kFeltDark);
    strokeWith(cr, 3.5, kGold);
    cairo_new_path(cr);
    card(cr, -16, -14, false);
    card(cr, 12, 12, true);
    starPath(cr, 50, 18, 12, 5, 5);
    fillVertical(cr, 6, 30, kGoldLight, kGold);
    strokeWith(cr, 1.2, kGoldDark);
    cairo_new_path(cr);
    return canvas.savePng(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[2]) != "--latin-font") {
        std::fprintf(stderr, "usage: tolvane-icon OUTDIR --latin-font FILE\n");
        return 2;
    }
    setFontFiles("", argv[3]);
    if (!checkFontFiles()) return 1;
    const std::string out = argv[1];
    int failed = 0;
    for (int size : kSizes) {
        const std::string edge = std::to_string(size);
        failed += !drawIcon(size, out + "/hicolor/" + edge + "x" + edge + "/apps/tolvane.png");
    }
    return failed ? 1 : 0;
}
