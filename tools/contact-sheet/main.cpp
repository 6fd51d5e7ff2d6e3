// contact-sheet: lays every generated picture and every animation (as a strip of
// its frames) onto PNG sheets, so the whole content can be looked over at once.
//
//   contact-sheet --assets DIR --out DIR
//
// Sheets: cards.png (the atlas cut into its frames), pictures.png (every picture
// the code names), layout-pictures.png (the ui/ folder), one sheet per avatar
// and effects.png; effects-3x.png puts a close crop of each magnified or
// banner effect from the 1x set beside the same crop from the 3x set, both at
// three sheet pixels per design unit. Pictures sit on a checkerboard so transparency shows. The
// screens themselves, placed as the game places them, are layout-preview's.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AnimationCatalogue.h"
#include "Draw.h"
#include "PictureCatalogue.h"
#include "PictureSets.h"
#include "PictureStorage.h"
#include "SheetOptions.h"
#include "base/Log.h"
#include "resources/FileUtils.h"

using namespace tolvane::game;

namespace {

using namespace assetgen;

struct Item {
    std::string label;
    std::string file;                   // PNG to show
    double x = 0, y = 0, w = 0, h = 0;  // region of the file; w = 0 means all of it
};

struct Row {
    std::string title;  // empty for a plain grid row
    std::vector<Item> items;
};

constexpr double kMargin = 16;
constexpr double kLabel = 18;

// Effects are drawn for the green table, so their sheet shows them on felt.
bool gFeltBackdrop = false;
// Largest magnification of a picture on the current sheet.
double gMaxScale = 1.6;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, gFeltBackdrop ? palette::kFeltDark : hex(0xd8d8d8));
    cairo_paint(cr);
    setColor(cr, gFeltBackdrop ? palette::kFelt : hex(0xb8b8b8));
    for (double cy = y; cy < y + h; cy += 8) {
        for (double cx = x + (static_cast<int>((cy - y) / 8) % 2) * 8; cx < x + w; cx += 16) {
            cairo_rectangle(cr, cx, cy, 8, 8);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the item scaled to height `cellH` at (x, y); returns the width used.
double drawItem(cairo_t* cr, const Item& item, double x, double y, double cellH, bool measure) {
    cairo_surface_t* s = loadPictureSurface(item.file);
    if (!s) {
        if (!measure) tolvane::log("contact-sheet: missing " + item.file);
        return 0;
    }
    const double sw = item.w > 0 ? item.w : cairo_image_surface_get_width(s);
    const double sh = item.w > 0 ? item.h : cairo_image_surface_get_height(s);
    const double scale = std::min(cellH / sh, gMaxScale);
    const double w = std::max(sw * scale, 60.0);
    if (!measure) {
        checkerboard(cr, x, y, sw * scale, sh * scale);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, sw * scale, sh * scale);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, -item.x, -item.y);
        cairo_paint(cr);
        cairo_restore(cr);
        TextDef def{Font::Cjk, 12, palette::kInk};
        def.size = fitTextSize(cr, item.label, def, w, 14);
        drawText(cr, item.label, x + w / 2, y + cellH + kLabel / 2, def);
    }
    cairo_surface_destroy(s);
    return w;
}

struct Sheet {
    std::string file;
    double cellH;
    std::vector<Row> rows;
    bool feltBackdrop = false;
    double maxScale = 1.6;
};

constexpr double kSheetWidth = 1800;

// Lays the rows out once to measure, then again to draw.
double layout(cairo_t* cr, const Sheet& sheet, bool measure) {
    double y = kMargin;
    for (const Row& row : sheet.rows) {
        double x = kMargin;
        if (!row.title.empty()) {
            if (!measure) {
                drawText(cr, row.title, kMargin + 110, y + sheet.cellH / 2, TextDef{Font::Cjk, 15, palette::kInk});
            }
            x += 230;
        }
        for (const Item& item : row.items) {
            double w = drawItem(cr, item, x, y, sheet.cellH, true);
            if (x + w > kSheetWidth - kMargin && x > kMargin + (row.title.empty() ? 0 : 230)) {
                x = kMargin + (row.title.empty() ? 0 : 230);
                y += sheet.cellH + kLabel + 10;
            }
            if (!measure) w = drawItem(cr, item, x, y, sheet.cellH, false);
            x += w + 8;
        }
        y += sheet.cellH + kLabel + 16;
    }
    return y + kMargin;
}

bool render(const Sheet& sheet, const std::string& outDir) {
    gFeltBackdrop = sheet.feltBackdrop;
    gMaxScale = sheet.maxScale;
    Canvas probe(16, 16);
    const double height = layout(probe.cr(), sheet, true);
    Canvas canvas(static_cast<int>(kSheetWidth), static_cast<int>(height));
    cairo_set_source_rgb(canvas.cr(), 0.97, 0.97, 0.95);
    cairo_paint(canvas.cr());
    layout(canvas.cr(), sheet, false);
    return canvas.savePng(outDir + "/" + sheet.file);
}

std::string pictureFile(const std::string& assets, std::string_view name) {
    const std::string n(name);
    return assets + "/" + (n.find('/') != std::string::npos ? "animation/" : "res/") + n;
}

Row animationRow(const std::string& assets, const AnimationSpec& spec) {
    char title[96];
    std::snprintf(title, sizeof title, "%s  %d×%.2fs%s", std::string(spec.name).c_str(), frameCount(spec),
                  static_cast<double>(spec.delaySec), spec.loops < 0 ? " loop" : "");
    Row row{title, {}};
    for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
        const std::string file = animationFrameFile(spec, n);
        row.items.push_back({std::to_string(n), assets + "/animation/" + file});
    }
    return row;
}

// The middle frame of the effects the game magnifies, and the banners, as a
// crop of kCrop design units around the frame's centre from the 1x and the 3x
// set side by side: the sheet shows what a 3x window gains.
Sheet scaleComparison(const std::string& assets) {
    constexpr double kCropW = 150, kCropH = 64, kSheetScale = 3;
    Sheet sheet{"effects-3x.png", kCropH * kSheetScale, {}, true, kSheetScale};
    for (const char* name : {"dzdh1", "yingdian", "HJbo", "HJoo", "ZDbao", "HEbzx", "chuntian", "fanchun"}) {
        const AnimationSpec* spec = findAnimation(name);
        if (!spec) continue;
        Row row{name, {}};
        const std::string file = animationFrameFile(*spec, (spec->firstFrame + spec->lastFrame + 1) / 2);
        for (int scale : {1, 3}) {
            const double density = frameDensity(*spec, scale);
            const double w = std::min<double>(kCropW, spec->frameWidth),
                         h = std::min<double>(kCropH, spec->frameHeight);
            const double x = (spec->frameWidth - w) / 2, y = (spec->frameHeight - h) / 2;
            const std::string folder = tolvane::pictureSetFolder(scale);
            const std::string root = folder.empty() ? assets : assets + "/" + folder;
            row.items.push_back({std::to_string(scale) + "x set, density " + densityText(density),
                                 root + "/animation/" + file, x * density, y * density, w * density, h * density});
        }
        sheet.rows.push_back(row);
    }
    return sheet;
}

std::vector<Sheet> buildSheets(const std::string& assets) {
    std::vector<Sheet> sheets;
    Sheet cards{"cards.png", 200, {}};
    Row cardRow;
    // Frame positions repeat the atlas layout: 9 columns of cells with a 2-pixel gap.
    for (int code = 0; code < kCardCodeCount; ++code) {
        const double x = (code % 9) * (kCardWidth + 2), y = (code / 9) * (kCardHeight + 2);
        cardRow.items.push_back(
            {cardFrameName(code), assets + "/res/" + std::string(kCardAtlasTexture), x, y, kCardWidth, kCardHeight});
    }
    cardRow.items.push_back({"backbig.png", assets + "/res/backbig.png"});
    cards.rows.push_back(cardRow);
    sheets.push_back(cards);

    Sheet pictures{"pictures.png", 150, {}};
    Row pictureRow;
    for (const PictureSpec& p : pictureCatalogue()) {
        pictureRow.items.push_back({std::string(p.name), pictureFile(assets, p.name)});
    }
    pictures.rows.push_back(pictureRow);
    sheets.push_back(pictures);

    Sheet layoutPictures{"layout-pictures.png", 130, {}};
    Row layoutRow;
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets + "/ui", error)) {
        // The pictures by the names the layouts give them, whichever form each is stored in.
        std::filesystem::path name = entry.path();
        if (name.extension() == tolvane::kWebpPicture) name.replace_extension(tolvane::kPictureName);
        if (name.extension() == tolvane::kPictureName) files.push_back(name.string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        layoutRow.items.push_back({std::filesystem::path(f).filename().string(), f});
    }
    layoutPictures.rows.push_back(layoutRow);
    sheets.push_back(layoutPictures);

    std::map<AvatarFigure, Sheet> avatars = {{AvatarFigure::Woman, {"avatar-woman.png", 150, {}}},
                                             {AvatarFigure::Man, {"avatar-man.png", 150, {}}},
                                             {AvatarFigure::Youth, {"avatar-youth.png", 150, {}}}};
    Sheet effects{"effects.png", 90, {}, true};
    for (const AnimationSpec& spec : animationCatalogue()) {
        if (spec.art == AnimationArt::Gesture) {
            avatars[spec.figure].rows.push_back(animationRow(assets, spec));
        } else {
            effects.rows.push_back(animationRow(assets, spec));
        }
    }
    for (auto& [figure, sheet] : avatars) sheets.push_back(sheet);
    sheets.push_back(effects);

    // Three frames of each effect near full size, to judge detail.
    Sheet closeup{"effects-closeup.png", 220, {}, true};
    for (const AnimationSpec& spec : animationCatalogue()) {
        if (spec.art == AnimationArt::Gesture) continue;
        Row row = animationRow(assets, spec);
        const std::size_t n = row.items.size();
        row.items = {row.items[n / 4], row.items[n / 2], row.items[(3 * n) / 4]};
        closeup.rows.push_back(row);
    }
    sheets.push_back(closeup);
    sheets.push_back(scaleComparison(assets));
    return sheets;
}

}  // namespace

int main(int argc, char** argv) {
    // A build tool logs only its faults, and the build must show every one.
    tolvane::setLogThreshold(tolvane::LogLevel::Debug);
    const auto options = parseSheetOptions(argc, argv, "contact-sheet");
    if (!options) return 2;
    const std::string& assets = options->assets;
    const std::string& out = options->out;
    std::filesystem::create_directories(out);
    bool ok = true;
    for (const Sheet& sheet : buildSheets(assets)) ok = render(sheet, out) && ok;
    return ok ? 0 : 1;
}
