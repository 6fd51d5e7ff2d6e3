#pragma once
// Helpers for reading the generated pictures in tests: names found through the
// platform's file lookup set up as the game sets it up (so a picture a set
// ships once opens its original, and one a set leaves to the set below opens
// that set's, as in the game), picture headers through the platform's reader,
// pixels of PNG and WebP files as cairo surfaces, and whole files.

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
#include "PictureStorage.h"
#include "resources/FileUtils.h"
#include "resources/PictureHeader.h"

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

// What the game opens for `name` drawing with the set of `scale`: a file of that set, or of a set below
// that draws the picture at the same density; an empty path when there is none.
inline tolvane::PictureFile openedWith(const std::string& name, int scale) {
    return contentFilesAt(scale).resolvePicture(name);
}

// The size and declared density (0: none) of the picture file at `path`; nothing when it is no picture.
inline std::optional<tolvane::PictureHeader> readHeader(const std::filesystem::path& path) {
    return tolvane::readPictureHeader(path.string(), nullptr);
}

// The density a picture file has: what it declares, else the scale of the set it is in.
inline double densityOf(const tolvane::PictureHeader& header, int setScale) {
    return header.density > 0 ? header.density : setScale;
}

inline std::string readFile(const std::filesystem::path& path);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The decoded picture (PNG or WebP) at `path`, premultiplied, or null when it is missing or no picture.
inline Surface loadPicture(const std::filesystem::path& path) { return Surface(assetgen::loadPictureSurface(path)); }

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
