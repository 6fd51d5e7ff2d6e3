// edge-width: the sharpness of the table as the player sees it, from headless
// screenshots of one autoplayed deal (seed 5, 20 s in) at several window sizes.
//
//   edge-width [GAME_PROGRAM]
//
// Edge width: along every pixel row of the hand (x from 10 % to 95 % of the
// width, y from 62 % to 90 % from the top) the runs of grey pixels (luma
// 0.299 R + 0.587 G + 0.114 B from 110 to 200) that lie between a darker pixel
// (luma < 110) and a lighter one (> 200), e.g. a card's ink against its face.
// A crisp picture drawn at the window's density keeps these runs about as
// long at any size (in pixels); a picture stretched from fewer pixels spreads
// them in proportion, so the ratios to 1138 x 640 show how much is magnified.
//
// Black share: the part of a table screenshot whose pixels are all below 8 in
// every channel: the bars the content does not cover at that aspect ratio.

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

struct Size {
    int width, height;
};

constexpr Size kEdgeSizes[] = {{1138, 640}, {1920, 1080}, {3840, 2160}};
constexpr Size kAspectSizes[] = {{1024, 768}, {2560, 1080}, {3440, 1440}, {5120, 1440}};
constexpr double kDark = 110, kLight = 200;

// Takes the screenshot; the file name on success.
std::optional<std::string> screenshot(const std::string& program, Size size) {
    const std::string file =
        "/tmp/tolvane-edge-width-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    const std::string command = program + " --headless --autoplay --seed 5 --rounds 1 --screenshot " + file +
                                " --at 20 --size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return file;
}

class Picture {
public:
    explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Red, green and blue of (x, y), y down (the screenshots are opaque).
    void rgb(int x, int y, int out[3]) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        out[0] = (pixel >> 16) & 0xff;
        out[1] = (pixel >> 8) & 0xff;
        out[2] = pixel & 0xff;
    }
    double luma(int x, int y) const {
        int c[3];
        rgb(x, y, c);
        return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    }

private:
    cairo_surface_t* surface_;
};

enum class Tone { Dark, Grey, Light };

Tone toneOf(double luma) { return luma < kDark ? Tone::Dark : luma > kLight ? Tone::Light : Tone::Grey; }

// Mean length of the grey runs between a dark and a light pixel in the hand's rows; 0 when there are none.
double meanEdgeWidth(const Picture& p) {
    const int x0 = p.width() * 10 / 100, x1 = p.width() * 95 / 100;
    const int y0 = p.height() * 62 / 100, y1 = p.height() * 90 / 100;
    long runs = 0, pixels = 0;
    for (int y = y0; y < y1; ++y) {
        int x = x0;
        while (x < x1) {
            if (toneOf(p.luma(x, y)) != Tone::Grey) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < x1 && toneOf(p.luma(x, y)) == Tone::Grey) ++x;
            if (start == x0 || x == x1) continue;  // the run touches the region's edge
            const Tone before = toneOf(p.luma(start - 1, y)), after = toneOf(p.luma(x, y));
            if (before != after) {
                ++runs;
                pixels += x - start;
            }
        }
    }
    return runs ? double(pixels) / double(runs) : 0;
}

double blackShare(const Picture& p) {
    long black = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            int c[3];
            p.rgb(x, y, c);
            black += c[0] < 8 && c[1] < 8 && c[2] < 8;
        }
    }
    return double(black) / (double(p.width()) * p.height());
}

// Takes the screenshot at size and hands it to measure; false (with one line) when there is none.
bool measureShot(const std::string& program, Size size, const std::function<void(const Picture&)>& measure) {
    const auto file = screenshot(program, size);
    const Picture picture(file.value_or(""));
    if (!file || !picture.ok()) {
        std::fprintf(stderr, "edge-width: no screenshot at %dx%d\n", size.width, size.height);
        return false;
    }
    measure(picture);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : TOLVANE_GAME_PROGRAM;
    int failed = 0;
    double base = 0;
    std::printf("edge width (mean grey run between dark and light, in pixels, hand rows):\n");
    for (const Size size : kEdgeSizes) {
        failed += !measureShot(program, size, [&](const Picture& picture) {
            const double width = meanEdgeWidth(picture);
            if (base == 0) base = width;
            std::printf("  %5dx%-5d %5.2f px   ratio to 1138x640 %4.2f\n", size.width, size.height, width,
                        base > 0 ? width / base : 0);
        });
    }
    std::printf("black share of the table:\n");
    for (const Size size : kAspectSizes) {
        failed += !measureShot(program, size, [&](const Picture& picture) {
            std::printf("  %5dx%-5d (%.2f:1) %5.1f %%\n", size.width, size.height, double(size.width) / size.height,
                        100 * blackShare(picture));
        });
    }
    return failed ? 1 : 0;
}
