#pragma once
// Helpers for reading the generated pictures in tests: the search folders of
// the content tree, PNG sizes and pixels through cairo, and whole files.

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace picture_test {

inline const std::string kAssets = TOLVANE_ASSETS_DIR;

// The first search folder (in the game's order) holding `name`, or an empty path.
inline std::filesystem::path resolve(const std::string& name) {
    for (const char* folder : {"res", "ui", "Own", "animation"}) {
        const std::filesystem::path candidate = std::filesystem::path(kAssets) / folder / name;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The decoded PNG at `path`, or null when it is missing or not a PNG.
inline Surface loadPng(const std::filesystem::path& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

// Alpha (0..255) of pixel (x, y), y down.
inline int alphaAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t pixel;
    std::memcpy(&pixel, data + y * stride + x * 4, 4);
    return static_cast<int>(pixel >> 24);
}

// Brightness (0..255, premultiplied) of pixel (x, y).
inline int brightnessAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t pixel;
    std::memcpy(&pixel, data + y * stride + x * 4, 4);
    return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace picture_test
