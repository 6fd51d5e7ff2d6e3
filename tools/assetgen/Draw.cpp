/*
 * Draws shapes, gradients, glows and text on cairo contexts and turns finished surfaces into PNG
 * bytes or files. A Canvas makes a surface of design size times density pixels and scales its
 * context once, so the helpers take design units. The path helpers append to the current path, and
 * the fills and strokes that preserve it leave the caller to clear it before the next shape. Text
 * passes through selectFont, which picks one of three faces loaded once for the whole process, so
 * font paths must be set before the first text is drawn. The English caption switch is kept per
 * thread instead.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/Log.h"

namespace assetgen {

namespace {

// The three paths are plain globals that face() reads on its first call. A later change still
// reaches checkFontFiles but not the faces already loaded.
std::string gCjkPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::string gLatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
std::string gRoundLatinPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
// Set while this thread draws a picture's English variant (EnglishCaptions).
thread_local bool tEnglishCaptions = false;

// cairo loads the file itself from a pattern naming it, under its own locks, so
// the faces can be shared by every drawing thread.
cairo_font_face_t* loadFace(const std::string& path) {
    // The pattern names a file and a face index, so no font matching by family takes place. Index
    // 0 is the first face, which matters for a collection such as the .ttc default.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

// Returns a borrowed pointer: the faces stay cached until the process ends, so callers must not
// destroy them.
cairo_font_face_t* face(Font font) {
    static std::once_flag once;
    static cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};
    // Threads that arrive during the first call wait here until all three faces are stored, so
    // none of them reads a null entry still to be filled.
    std::call_once(once, [] {
        faces[0] = loadFace(gCjkPath);
        faces[1] = loadFace(gLatinPath);
        faces[2] = loadFace(gRoundLatinPath);
    });
    // The game's captions are in its round CJK face; their English is in a round Latin one.
    if (font == Font::Cjk) return faces[tEnglishCaptions ? 2 : 0];
    // LatinBold keeps its face under English captions; the switch changes Cjk alone.
    return faces[1];
}

// Changes the context's font state, so both callers wrap it in save and restore. Measuring and
// drawing share it, which keeps the measured extents equal to the drawn ones.
void selectFont(cairo_t* cr, const TextDef& def) {
    cairo_set_font_face(cr, face(def.font));
    cairo_set_font_size(cr, def.size);
    // Unhinted outlines give the same pixels whatever the local font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting off, advances are not rounded to whole pixels, so text keeps its
    // proportions at different densities.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Grey antialiasing keeps coloured subpixel fringes out of the pictures.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

// Call it before any thread draws text: the strings are written without a lock and face() loads
// from them just once.
void setFontFiles(const std::string& cjkPath, const std::string& latinBoldPath, const std::string& roundLatinPath) {
    if (!cjkPath.empty()) gCjkPath = cjkPath;
    if (!latinBoldPath.empty()) gLatinPath = latinBoldPath;
    if (!roundLatinPath.empty()) gRoundLatinPath = roundLatinPath;
}

bool englishCaptions() { return tEnglishCaptions; }

// Saving the previous value lets scopes nest: an inner one ends by restoring true, the outermost
// by restoring false. Both ends must run on the same thread, since the flag is thread-local.
EnglishCaptions::EnglishCaptions() : was_(tEnglishCaptions) { tEnglishCaptions = true; }
EnglishCaptions::~EnglishCaptions() { tEnglishCaptions = was_; }

// Checks the paths as they stand now, so it belongs after setFontFiles. The loop goes on after a
// miss, so one run names all the missing files.
bool checkFontFiles() {
    bool ok = true;
    for (const std::string* path : {&gCjkPath, &gLatinPath, &gRoundLatinPath}) {
        if (!std::filesystem::exists(*path)) {
            tolvane::log("assetgen: missing font " + *path);
            ok = false;
        }
    }
    return ok;
}

// Blends alpha along with the colours and does not clamp t, so values outside 0 to 1 extrapolate.
Rgba Rgba::mixed(const Rgba& o, double t) const {
    return {lerp(r, o.r, t), lerp(g, o.g, t), lerp(b, o.b, t), lerp(a, o.a, t)};
}

int pixelsAt(int designSize, double density) {
    const double pixels = designSize * density;
    const double whole = std::round(pixels);
    // The tolerance absorbs floating-point error in the product. 80 at 1.875 is exactly 150 and
    // passes quietly; 5 at 1.5 is 7.5, which is logged and rounded to 8.
    if (std::abs(pixels - whole) > 1e-9) {
        tolvane::log("assetgen: " + std::to_string(designSize) + " at density " + densityText(density) +
                     " is not a whole number of pixels");
    }
    return static_cast<int>(whole);
}

std::string densityText(double density) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale. It adds no NUL, so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, density);
    return std::string(buffer, result.ptr);
}

// cr_ is built from surface_, so surface_ must stay declared before cr_ in the class: members are
// initialised in declaration order.
Canvas::Canvas(int width, int height, double density)
    : width_(width),
      height_(height),
      density_(density),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsAt(width, density), pixelsAt(height, density))),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    // The density lives in the context's matrix, so drawing code must use save and restore around
    // its own transforms and not reset the matrix.
    cairo_scale(cr_, density, density);
}

// Pointers handed out by cr() and surface() are borrowed and end with the canvas, unless the
// caller took its own cairo reference.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

// cairo calls this repeatedly with successive pieces of the file, so the bytes are appended in
// order to the string behind closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    // PNG stores integers with the most significant byte first: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A PNG tEXt chunk: length, type, keyword NUL text, CRC of type and data.
std::string textChunk(std::string_view keyword, std::string_view text) {
    std::string body = "tEXt";
    body.append(keyword);
    body.push_back('\0');
    body.append(text);
    std::string chunk;
    // The length counts the data alone, so the four type letters are taken off. Keyword "k" with
    // text "ab" makes an 8-byte body and a length of 4.
    appendBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
    chunk += body;
    const auto* data = reinterpret_cast<const Bytef*>(body.data());
    appendBigEndian(chunk, static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(body.size()))));
    return chunk;
}

// The signature (8 bytes) and the IHDR chunk (25 bytes) come first in every PNG.
constexpr std::size_t kAfterHeader = 33;

}  // namespace

std::optional<std::string> encodePng(cairo_surface_t* surface, std::string_view keyword, std::string_view text) {
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // Each PNG chunk carries its own length and CRC, so one can be inserted right after IHDR
    // without touching the others.
    if (!keyword.empty()) bytes.insert(kAfterHeader, textChunk(keyword, text));
    return bytes;
}

bool Canvas::savePng(const std::string& path, std::string_view keyword, std::string_view text) const {
    std::error_code error;
    // The error is not acted on here; if the folder is still absent, opening the file fails and
    // the check after the write reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Encoding comes before the file is opened, so a failed encode leaves an existing file at the
    // path untouched.
    const std::optional<std::string> encoded = encodePng(surface_, keyword, text);
    if (!encoded) {
        tolvane::log("assetgen: cannot encode " + path);
        return false;
    }
    const std::string& bytes = *encoded;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write and stays failed, so this one test covers
    // both cases.
    if (!out) {
        tolvane::log("assetgen: cannot write " + path);
        return false;
    }
    return true;
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so that the corner arcs cannot cross: a 100 by 20
    // box asked for 15 gets 10 and has semicircular ends.
    const double r = std::min({radius, w / 2, h / 2});
    // Starts a fresh subpath so cairo does not draw a line from an earlier point to the first arc.
    // The straight sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Above y0 and below y1 the end colours continue, as cairo pads gradients by default. The two
// heights are read in the transform current at the call.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
}

// A radius larger than the shape keeps the full outer colour out of it, which gives a gentler
// shading.
void fillRadial(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner, const Rgba& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The stroke is centred on the path, so half of w falls outside the shape. The width follows the
// transform in force here, not the one the path was built in.
void strokeWith(cairo_t* cr, double w, const Rgba& c) {
    cairo_set_line_width(cr, w);
    setColor(cr, c);
    cairo_stroke_preserve(cr);
}

double pixelLength(cairo_t* cr, double pixels) {
    double dx = pixels, dy = 0;
    // Undoes scale and rotation but not translation: one pixel at density 2 comes back as 0.5
    // design units.
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Clears whatever path the caller had pending and leaves none behind.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c) {
    if (radius <= 0 || c.a <= 0) return;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The extra stop bends the falloff: at 35% of the radius the alpha is down to 55%, leaving a
    // bright core with a long faint edge.
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ellipseGlow(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    // Stretches a circle of radius h / 2 sideways: for 200 by 50 the factor is 4, so radius 25
    // reaches 100 to each side.
    cairo_scale(cr, w / h, 1);
    glow(cr, 0, 0, h / 2, c);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        // Vertices alternate between tip and notch, half a tip spacing apart, starting straight
        // up: five points step by 36 degrees.
        const double angle = rotation - kPi / 2 + i * kPi / points;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Colour c tints only the glow; the cross itself is white with c's alpha. Sizes up to 0.5 are
// skipped, so callers can animate from zero.
void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c, double rotation) {
    if (size <= 0.5 || c.a <= 0) return;
    glow(cr, cx, cy, size * 0.9, c.withAlpha(c.a * 0.6));
    cairo_new_path(cr);
    starPath(cr, cx, cy, size, size * 0.16, 4, rotation);
    setColor(cr, palette::kWhite.withAlpha(c.a));
    cairo_fill(cr);
}

// Runs from the bottom tip up the left side to the dent and back down the mirrored right side, so
// a change to one half needs its mirror in the other.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    const double top = cy - s * 0.30;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.5);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.32, cx - s * 0.55, cy + s * 0.05, cx - s * 0.52, top);
    cairo_curve_to(cr, cx - s * 0.50, cy - s * 0.62, cx - s * 0.05, cy - s * 0.58, cx, top);
    cairo_curve_to(cr, cx + s * 0.05, cy - s * 0.58, cx + s * 0.50, cy - s * 0.62, cx + s * 0.52, top);
    cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.05, cx + s * 0.15, cy + s * 0.32, cx, cy + s * 0.5);
    cairo_close_path(cr);
}

// The control points lie inside the straight edges, so the sides curve inwards. The shape is 0.8 s
// wide and s high.
void diamondPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.25, cx + s * 0.28, cy - s * 0.1, cx + s * 0.4, cy);
    cairo_curve_to(cr, cx + s * 0.28, cy + s * 0.1, cx + s * 0.12, cy + s * 0.25, cx, cy + s * 0.5);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.25, cx - s * 0.28, cy + s * 0.1, cx - s * 0.4, cy);
    cairo_curve_to(cr, cx - s * 0.28, cy - s * 0.1, cx - s * 0.12, cy - s * 0.25, cx, cy - s * 0.5);
    cairo_close_path(cr);
}

// The two halves mirror each other about cx; the foot of the stem is 0.44 s wide.
void spadePath(cairo_t* cr, double cx, double cy, double s) {
    // An upside-down heart with a flared stem.
    const double by = cy + s * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.30, cx + s * 0.55, cy - s * 0.08, cx + s * 0.50, by);
    cairo_curve_to(cr, cx + s * 0.46, cy + s * 0.40, cx + s * 0.12, cy + s * 0.40, cx + s * 0.04, by + s * 0.02);
    cairo_curve_to(cr, cx + s * 0.06, cy + s * 0.34, cx + s * 0.14, cy + s * 0.44, cx + s * 0.22, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.5);
    cairo_curve_to(cr, cx - s * 0.14, cy + s * 0.44, cx - s * 0.06, cy + s * 0.34, cx - s * 0.04, by + s * 0.02);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.40, cx - s * 0.46, cy + s * 0.40, cx - s * 0.50, by);
    cairo_curve_to(cr, cx - s * 0.55, cy - s * 0.08, cx - s * 0.15, cy - s * 0.30, cx, cy - s * 0.5);
    cairo_close_path(cr);
}

// Three circles and a stem overlap as separate subpaths. All run clockwise, so the default winding
// rule fills the overlaps; a reversed one could punch a hole.
void clubPath(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.27, r, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.25, cy + s * 0.05, r, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.25, cy + s * 0.05, r, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.1);
    cairo_curve_to(cr, cx + s * 0.06, cy + s * 0.3, cx + s * 0.12, cy + s * 0.44, cx + s * 0.22, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.5);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.44, cx - s * 0.06, cy + s * 0.3, cx - s * 0.05, cy - s * 0.1);
    cairo_close_path(cr);
}

// The outline adds half its width on each side, so 100 of ink with an outline of 6 measures 106.
// The shadow is not counted.
void measureText(cairo_t* cr, std::string_view text, const TextDef& def, double* width, double* height) {
    cairo_save(cr);
    selectFont(cr, def);
    // cairo needs a NUL-terminated string, which a string_view does not promise.
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    *width = e.width + def.outlineWidth;
    *height = e.height + def.outlineWidth;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextDef& def) {
    cairo_save(cr);
    selectFont(cr, def);
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the ink rather than the advance box: with width 40 and bearing 2 around cx = 100,
    // the origin is 78 and the ink spans 80 to 120.
    const double x = cx - e.width / 2 - e.x_bearing;
    const double y = cy - e.height / 2 - e.y_bearing;
    // Round joins stop the outline from growing spikes at sharp glyph corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (def.shadow.a > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + def.shadowOffset * 0.5, y + def.shadowOffset);
        cairo_text_path(cr, s.c_str());
        setColor(cr, def.shadow);
        // The shadow is widened like the outlined text, or the outline would hide much of it.
        if (def.outlineWidth > 0) {
            cairo_set_line_width(cr, def.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    // The fill comes after the outline and covers its inner half, so an outline of 6 shows about 3
    // around an opaque glyph.
    if (def.outline.a > 0 && def.outlineWidth > 0) strokeWith(cr, def.outlineWidth, def.outline);
    if (def.fillBottom.a > 0) {
        fillVertical(cr, cy - e.height / 2, cy + e.height / 2, def.fill, def.fillBottom);
    } else {
        setColor(cr, def.fill);
        cairo_fill_preserve(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

double fitTextSize(cairo_t* cr, std::string_view text, const TextDef& def, double maxWidth, double maxHeight) {
    TextDef trial = def;
    double w = 0, h = 0;
    measureText(cr, text, trial, &w, &h);
    if (w <= maxWidth && h <= maxHeight) return def.size;
    // The tighter direction decides: size 40 measuring 200 in a width of 150 gives 0.75 and so 30.
    // The floor of 1.0 avoids division by zero for text without ink.
    const double scale = std::min(maxWidth / std::max(w, 1.0), maxHeight / std::max(h, 1.0));
    return std::floor(def.size * scale);
}

// Unsigned arithmetic wraps by definition, so a pair gives the same value in any frame and on any
// thread. Callers get independent values from other seeds or shifted indices.
double hashUnit(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t x = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Keeps 24 bits, so the largest result is 16777215 / 16777216, just under 1.
    return (x & 0xFFFFFF) / 16777216.0;
}

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
double smooth(double t) {
    t = clamp01(t);
    // The slope is zero at both ends, so motion starts and stops gently: 0.25 gives 0.15625 and
    // 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Needs a < b. With a = 0.2 and b = 0.6, t = 0.3 gives 0.25; before a it stays 0 and after b it
// stays 1.
double ramp(double t, double a, double b) { return clamp01((t - a) / (b - a)); }

}  // namespace assetgen
