// A mock-up of the table at the 1138 x 640 design size, placing the generated
// pictures where the table scene puts them (hand at scale 0.8, played cards at
// 0.45, bottom card backs at 1.5, the button bar, the counter strip), so sizes
// and contrast can be judged together rather than one picture at a time.

#include "TablePreview.h"

#include <cmath>
#include <string>

#include "AnimationCatalogue.h"
#include "Draw.h"
#include "PictureCatalogue.h"

namespace {

using namespace assetgen;

constexpr double kW = 1138, kH = 640;

struct Placed {
  double x, y;            // design position, y up
  double ax = 0.5, ay = 0.5;
  double scale = 1;
  double rotationDeg = 0;  // clockwise, as the platform turns nodes
};

// Draws the PNG at `file` (or its region) placed as the scene would place it.
void place(cairo_t* cr, const std::string& file, const Placed& p, double rx = 0, double ry = 0,
           double rw = 0, double rh = 0) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const double w = rw > 0 ? rw : cairo_image_surface_get_width(s);
    const double h = rw > 0 ? rh : cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, p.x, kH - p.y);
    cairo_rotate(cr, p.rotationDeg * kPi / 180);
    cairo_scale(cr, p.scale, p.scale);
    cairo_translate(cr, -p.ax * w, -(1 - p.ay) * h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, -rx, -ry);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(s);
}

}  // namespace

bool renderTablePreview(const std::string& assets, const std::string& outFile) {
  Canvas canvas(static_cast<int>(kW), static_cast<int>(kH));
  cairo_t* cr = canvas.cr();
  const std::string res = assets + "/res/", anim = assets + "/animation/";
  place(cr, res + "beijing.png", {kW / 2, kH / 2, 0.5, 0.5, 1.1});
  place(cr, res + "ren.png", {0.4 * kW, 0.6 * kH, 0.5, 0, 1, -20});
  place(cr, res + "beijing1.png", {0, kH, 0, 1});
  place(cr, res + "beijing1.png", {kW, kH, 1, 1});
  // Opponents at the sides, with the landlord's crown by the right one.
  place(cr, anim + "woman/CP4.png", {kW - 110, 0.6 * kH, 0.5, 0.5, 0.7});
  place(cr, anim + "man/BC3.png", {110, 0.6 * kH, 0.5, 0.5, 0.7});
  place(cr, res + "huangguan.png", {kW - 60, 0.6 * kH});
  place(cr, res + "text_buchu.png", {240, 0.6 * kH});
  // Bottom cards face down while bidding.
  for (int k = -1; k <= 1; ++k) {
    place(cr, res + "backbig.png", {kW / 2 + k * 100, 0.75 * kH, 0.5, 0.5, 1.5});
  }
  // The right seat's played combination and the human's hand.
  const std::string atlas = res + std::string(kCardAtlasTexture);
  auto card = [&](int code, const Placed& p) {
    place(cr, atlas, p, (code % 9) * (kCardWidth + 2), (code / 9) * (kCardHeight + 2), kCardWidth,
          kCardHeight);
  };
  const int played[5] = {31, 27, 23, 19, 15};
  const double pd = (kW / 21 - 1) * 0.5;
  for (int i = 0; i < 5; ++i) {
    card(played[i], {std::trunc(kW / 2 + (i - 2.5) * pd + pd) + 190, std::trunc(0.7 * kH), 0.5, 0.5,
                     0.45});
  }
  const int hand[17] = {53, 52, 51, 48, 47, 44, 41, 38, 35, 32, 29, 24, 18, 13, 9, 4, 0};
  const double d = kW / 21 - 1 - 4;
  for (int i = 0; i < 17; ++i) {
    card(hand[i], {std::trunc(kW / 2 + (i - 8.5) * d + d), 151, 0.5, 0.5, 0.8});
  }
  // The play bar in the button panel, which is scaled 1.1 about the centre.
  const char* buttons[4] = {"buchu.png", "kaolv2.png", "tishi.png", "chupai.png"};
  const double slots[4] = {-214.5, 0.5, 142.5, 285.5};
  for (int i = 0; i < 4; ++i) {
    const double x = kW / 2 + (kW / 2 + slots[i] - kW / 2) * 1.1;
    const double y = kH / 2 + (std::trunc(0.44 * kH) - kH / 2) * 1.1;
    place(cr, res + buttons[i], {x, y, 0.5, 0.5, 1.1});
  }
  place(cr, res + "clock.png", {kW / 2 - 330, 0.44 * kH});
  place(cr, res + "jipq2.png", {0.548 * kW, 71, 0.5, 0.5, 1.25});
  return canvas.savePng(outFile);
}

bool renderStartPreview(const std::string& assets, const std::string& outFile) {
  Canvas canvas(static_cast<int>(kW), static_cast<int>(kH));
  cairo_t* cr = canvas.cr();
  // Where the start screen's layout puts its logo, stars and button.
  place(cr, assets + "/res/background.png", {kW / 2, kH / 2, 0.5, 0.5, 1.1});
  place(cr, assets + "/ui/logo.png", {228, 499});
  const double stars[5][3] = {{36, 188, 1}, {432, 196, 0.8}, {300, 214, 0.6}, {84, 24, 0.7},
                              {410, 30, 1}};
  for (const auto& star : stars) {
    place(cr, assets + "/ui/star.png", {228 - 230 + star[0], 499 - 110 + star[1], 0.5, 0.5, star[2]});
  }
  place(cr, assets + "/ui/btn_start.png", {569, 190, 0.5, 0.5, 1.25});
  return canvas.savePng(outFile);
}
