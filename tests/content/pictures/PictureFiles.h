#pragma once
// Helpers for reading the generated pictures in tests: names found through the
// platform's file lookup set up as the game sets it up (so a picture a set
// ships once opens its original, as in the game), PNG sizes and pixels through
// cairo, and whole files.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ContentManifest.h"
#include "PictureSets.h"
#include "resources/FileUtils.h"

using namespace tolvane::game;

namespace picture_test {

inline const std::string kAssets = TOLVANE_ASSETS_DIR;

// The lookup over the built tree with the game's search folders, drawing with the set of `scale`.
inline tolvane::FileUtils& contentFilesAt(int scale) {
    static std::array<std::unique_ptr<tolvane::FileUtils>, tolvane::kMaxPictureScale + 1> sets;
    std::unique_ptr<tolvane::FileUtils>& files = sets.at(static_cast<std::size_t>(scale));
    if (!files) {
        files = std::make_unique<tolvane::FileUtils>();
        files->setRoot(kAssets);
        for (std::string_view folder : kContentSearchFolders) files->addSearchPath(std::string(folder));
        files->setPictureScale(scale);
    }
    return *files;
}

// The file the game opens for `name` in the 1x set, or an empty path.
inline std::filesystem::path resolve(const std::string& name) { return contentFilesAt(1).find(name); }

// Root of the picture set of `scale`: the content root itself for 1x.
inline std::filesystem::path setRoot(int scale) {
    const std::string folder = tolvane::pictureSetFolder(scale);
    return folder.empty() ? std::filesystem::path(kAssets) : std::filesystem::path(kAssets) / folder;
}

// The file the game opens for `name` drawing with the set of `scale`, or an empty path when that set lacks it.
inline std::filesystem::path resolveInSet(const std::string& name, int scale) {
    const tolvane::PictureFile file = contentFilesAt(scale).resolvePicture(name);
    return file.setScale == scale ? std::filesystem::path(file.path) : std::filesystem::path();
}

inline std::string readFile(const std::filesystem::path& path);

struct PngHeader {
    int width = 0;
    int height = 0;
    std::optional<double> density;  // from the "Tolvane-Density" tEXt chunk
};

inline std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The size and declared density of the PNG at `path`, read from its chunks up
// to the first image data; nothing when it is not a PNG.
inline std::optional<PngHeader> readPngHeader(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    PngHeader header;
    header.width = static_cast<int>(bigEndian(bytes, 16));
    header.height = static_cast<int>(bigEndian(bytes, 20));
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IDAT" || at + 12 + length > bytes.size()) break;
        if (type == "tEXt") {
            const std::string data = bytes.substr(at + 8, length);
            const std::size_t nul = data.find('\0');
            if (nul != std::string::npos && data.compare(0, nul, kDensityKeyword) == 0) {
                header.density = std::strtod(data.c_str() + nul + 1, nullptr);
            }
        }
        at += 12 + length;
    }
    return header;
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

inline std::string readFile(const std::filesystem::path& path) {  // empty when missing
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace picture_test
