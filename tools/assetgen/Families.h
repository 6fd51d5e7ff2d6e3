#pragma once
// Drawing routines shared between the picture families: the catalogue
// dispatcher (Table.cpp) and the layout pictures call into the families, and
// some effects reuse pictures of others (the storm cloud, the coin, the star).

#include <string_view>

#include "Draw.h"
#include "PictureCatalogue.h"

using namespace tolvane::game;

namespace assetgen {

// Table family (Table.cpp).
void drawFelt(cairo_t* cr, int w, int h);
void drawStartBackground(cairo_t* cr, int w, int h);
void drawSwayingFigure(cairo_t* cr, int w, int h);
void drawCornerOrnament(cairo_t* cr, int w, int h);
void drawTurnClock(cairo_t* cr, int w, int h);
void drawCrown(cairo_t* cr, int w, int h);
void drawLandlordBadge(cairo_t* cr, int w, int h, std::string_view caption);
void drawCardBack(cairo_t* cr, int w, int h);
void drawCounterStrip(cairo_t* cr, int w, int h, std::string_view caption);
void drawCoin(cairo_t* cr, double cx, double cy, double radius);

// UI kit (UiKit.cpp).
enum class ButtonTone { Orange, Green, Blue, Red };
void drawToastBackground(cairo_t* cr, int w, int h);
void drawTableLabel(cairo_t* cr, int w, int h, std::string_view caption);
void drawControlButton(cairo_t* cr, int w, int h, std::string_view caption, ButtonFace face, ButtonTone tone);
void drawEffectCaption(cairo_t* cr, int w, int h, std::string_view caption);
void drawPanel(cairo_t* cr, int w, int h);
// Tone of a play or bid button chosen by its caption (play is green, pass red, ...).
ButtonTone toneForCaption(std::string_view caption);

// Effect stills (Effects.cpp).
void drawStormCloud(cairo_t* cr, double cx, double cy, double scale, double darkness);
// The loss dialog hangs the storm cloud from the top edge of the window, over
// the dialog; a flat cloud in the top sixth of its picture stays above the
// dialog's panel on a 640-high window, so the result stays readable.
inline constexpr double kStormCloudFlatness = 0.42;
inline constexpr double kStormCloudCentre = 0.17;  // of the picture's height
void drawAirplane(cairo_t* cr, int w, int h);
void drawBomb(cairo_t* cr, int w, int h);
void drawExplosionFlash(cairo_t* cr, int w, int h);
void drawRocket(cairo_t* cr, int w, int h, std::string_view caption);
void drawFireworksLaunch(cairo_t* cr, int w, int h);
void drawSmokePuff(cairo_t* cr, int w, int h);
void drawRaindrop(cairo_t* cr, int w, int h);

}  // namespace assetgen
