#pragma once
// The drawing toolkit every picture family uses: one palette, rounded shapes,
// gradients, glows, stars, and text through FreeType so captions render with
// the same fonts the game ships. A Canvas owns one cairo image surface; each
// picture is drawn on its own Canvas, so families can run on several threads
// (fonts are loaded once per thread, see Draw.cpp).

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba mixed(const Rgba& other, double t) const;  // t = 0 gives this, 1 gives other
};

// Colour from 0xRRGGBB and an alpha.
constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// The one palette of the game.
namespace palette {
inline constexpr Rgba kFelt = hex(0x1f7a4a);
inline constexpr Rgba kFeltDark = hex(0x0d4a2b);
inline constexpr Rgba kFeltLight = hex(0x3aa86a);
inline constexpr Rgba kGold = hex(0xf7c948);
inline constexpr Rgba kGoldDark = hex(0xb07a12);
inline constexpr Rgba kGoldLight = hex(0xfff0a8);
inline constexpr Rgba kRed = hex(0xd7263d);
inline constexpr Rgba kRedDark = hex(0x8c1024);
inline constexpr Rgba kOrange = hex(0xf77f00);
inline constexpr Rgba kCream = hex(0xfff8e7);
inline constexpr Rgba kWhite = hex(0xffffff);
inline constexpr Rgba kInk = hex(0x1d1d24);
inline constexpr Rgba kWood = hex(0x7a4a1e);
inline constexpr Rgba kWoodLight = hex(0xb9793a);
inline constexpr Rgba kSky = hex(0x2f9ee0);
inline constexpr Rgba kSkyDark = hex(0x175d9c);
inline constexpr Rgba kPurple = hex(0x7b3fb0);
inline constexpr Rgba kGrey = hex(0x8a8f98);
inline constexpr Rgba kGreyDark = hex(0x4b5059);
inline constexpr Rgba kBrownText = hex(0x794c1a);  // the toast's text colour
}  // namespace palette

enum class Font { Cjk, LatinBold };

// One ARGB picture being drawn; `cr` is the cairo context to draw with. A
// canvas has a design size and a density: its surface holds design size x
// density pixels and `cr` is scaled so that drawing code works in design
// units at every density.
class Canvas {
public:
    Canvas(int width, int height, double density = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }  // design units
    int height() const { return height_; }
    double density() const { return density_; }

    // Writes the picture as PNG to `path`, creating folders, with the tEXt
    // chunks `keyword` = `text` when `keyword` is not empty; false with a log
    // line on failure.
    bool savePng(const std::string& path, std::string_view keyword = {}, std::string_view text = {}) const;

private:
    int width_;
    int height_;
    double density_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The PNG file of an ARGB32 surface, with the tEXt chunk `keyword` = `text` right after its header when
// `keyword` is not empty; nothing when cairo cannot encode it.
std::optional<std::string> encodePng(cairo_surface_t* surface, std::string_view keyword, std::string_view text);

// Pixels of `designSize` at `density`; logs and rounds when the product is not whole.
int pixelsAt(int designSize, double density);

// `density` written the short way ("2", "1.5", "1.875").
std::string densityText(double density);

void setColor(cairo_t* cr, const Rgba& c);

// Adds a rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Fills the current path with a top-to-bottom gradient from `top` to `bottom`; keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

// Fills the current path with a radial gradient around (cx, cy); keeps the path.
void fillRadial(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner, const Rgba& outer);

// Strokes the current path with width `w`; keeps the path.
void strokeWith(cairo_t* cr, double w, const Rgba& c);

// The design length of `pixels` pixels of the surface cr draws on: a hairline this wide keeps its
// width in pixels, and so its sharpness, at every density.
double pixelLength(cairo_t* cr, double pixels);

// A soft round glow: colour c in the centre fading to transparent at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c);

// A glow stretched to fill the ellipse inscribed in (x, y, w, h), fading to
// nothing at its edge, so it never shows the picture's border.
void ellipseGlow(cairo_t* cr, double x, double y, double w, double h, const Rgba& c);

// Adds a star path with `points` tips.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// A four-pointed sparkle (long thin cross) of colour c, with a glow.
void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c, double rotation = 0);

// Heart, spade, diamond and club paths of height `size` centred on (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double size);
void diamondPath(cairo_t* cr, double cx, double cy, double size);
void spadePath(cairo_t* cr, double cx, double cy, double size);
void clubPath(cairo_t* cr, double cx, double cy, double size);

struct TextDef {
    Font font = Font::Cjk;
    double size = 24;
    Rgba fill = palette::kInk;
    Rgba outline = {0, 0, 0, 0};  // drawn under the fill when alpha > 0
    double outlineWidth = 0;
    Rgba fillBottom = {0, 0, 0, 0};  // when alpha > 0 the fill is a vertical gradient
    Rgba shadow = {0, 0, 0, 0};      // offset copy drawn first when alpha > 0
    double shadowOffset = 3;
};

// Width and height (ink extents) of `text` in `def`'s font and size.
void measureText(cairo_t* cr, std::string_view text, const TextDef& def, double* width, double* height);

// Draws UTF-8 `text` centred on (cx, cy).
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextDef& def);

// Largest size not above def.size at which `text` fits `maxWidth` x `maxHeight`.
double fitTextSize(cairo_t* cr, std::string_view text, const TextDef& def, double maxWidth, double maxHeight);

// Deterministic pseudo-random value in [0, 1) for (seed, index): no global state.
double hashUnit(std::uint32_t seed, std::uint32_t index);

// Smooth ease 0..1 and helpers for parametric animation.
double smooth(double t);
double clamp01(double t);
double lerp(double a, double b, double t);
// Rises from 0 to 1 over [a, b].
double ramp(double t, double a, double b);

inline constexpr double kPi = 3.14159265358979323846;

// Font files, before any text is drawn; an empty path keeps the Debian default (the round Latin face:
// fonts-quicksand's Quicksand Bold).
void setFontFiles(const std::string& cjkPath, const std::string& latinBoldPath, const std::string& roundLatinPath = "");

// While one lives, text this thread draws in Font::Cjk is in the round Latin face instead: the English
// variant of a picture that carries text.
class EnglishCaptions {
public:
    EnglishCaptions();
    ~EnglishCaptions();
    EnglishCaptions(const EnglishCaptions&) = delete;
    EnglishCaptions& operator=(const EnglishCaptions&) = delete;

private:
    bool was_;
};

// True while this thread draws an English variant (an EnglishCaptions lives): for text drawn by a
// picture's own routine rather than from its caption (the jokers' names, the counter's joker columns).
bool englishCaptions();

// True when every font file exists; logs one line naming each missing file.
bool checkFontFiles();

}  // namespace assetgen
