#include "PictureStorage.h"

#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>

#include "Draw.h"
#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/PictureHeader.h"

namespace assetgen {
namespace {

std::atomic<Storage> storage{Storage::Smallest};

// Stored files kept by the hash of what they were made from: the thorough searches cost far more than the
// drawing, and most runs of the generator change few pictures. Set once, before the jobs start.
std::string cacheFolder;
std::mutex cacheLock;
std::set<std::string> cacheUsed;  // entries this run made or took

// Bumped whenever the storage rules change, so older entries are never taken for newer ones.
constexpr const char* kStorageRules = "tolvane-picture-storage/2";

// FNV-1a over bytes, from a given basis: two bases give a 128-bit key.
std::uint64_t fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// A 128-bit hash of pixels and a text, in hexadecimal.
std::string hashOf(const StraightPixels& pixels, const char* text) {
    std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
    a = fnv1a(fnv1a(a, text, std::strlen(text)), pixels.argb.data(), pixels.argb.size() * 4);
    b = fnv1a(fnv1a(b, pixels.argb.data(), pixels.argb.size() * 4), text, std::strlen(text));
    char key[40];
    std::snprintf(key, sizeof key, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return key;
}

// The cache's name for a picture stored from pixels with look and density under the current rules.
std::string cacheKey(const StraightPixels& pixels, tolvane::game::PictureLook look, const std::string& density) {
    char text[160];
    std::snprintf(text, sizeof text, "%s webp %d psnr %g look %d density %s size %dx%d", kStorageRules,
                  WebPGetEncoderVersion(), tolvane::game::kMinLossyPsnrDb, static_cast<int>(look), density.c_str(),
                  pixels.width, pixels.height);
    return hashOf(pixels, text);
}

// What makes two pictures the same picture: their pixels and their density.
std::string identityOf(const StraightPixels& pixels, const std::string& density) {
    char text[80];
    std::snprintf(text, sizeof text, "density %s size %dx%d", density.c_str(), pixels.width, pixels.height);
    return hashOf(pixels, text);
}

std::optional<StoredPicture> cached(const std::string& key) {
    if (cacheFolder.empty()) return std::nullopt;
    for (const char* extension : {tolvane::kPictureName, tolvane::kWebpPicture}) {
        const std::string path = cacheFolder + "/" + key + extension;
        if (auto bytes = tolvane::readWholeFile(path)) {
            const std::lock_guard<std::mutex> hold(cacheLock);
            cacheUsed.insert(key + extension);
            return StoredPicture{std::move(*bytes), extension, false, 0, {}};
        }
    }
    return std::nullopt;
}

void keep(const std::string& key, const StoredPicture& stored) {
    if (cacheFolder.empty()) return;
    const std::string name = key + stored.extension, path = cacheFolder + "/" + name;
    // Written aside and renamed, so a run that stops half-way leaves no half entry.
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(stored.bytes.data(), static_cast<std::streamsize>(stored.bytes.size()));
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(partial, path, error);
    if (!out || error) {
        std::filesystem::remove(partial, error);
        return;  // the cache only saves time; the picture itself is written by the caller
    }
    const std::lock_guard<std::mutex> hold(cacheLock);
    cacheUsed.insert(name);
}

// Lossy qualities tried, lowest first; the lowest that keeps the PSNR is taken (found by halving the ladder,
// as the measure rises with the quality).
constexpr std::array<float, 8> kLossyQualities = {30, 45, 60, 70, 80, 88, 94, 100};

// Collects an encoder's output.
class WebpWriter {
public:
    WebpWriter() { WebPMemoryWriterInit(&writer_); }
    ~WebpWriter() { WebPMemoryWriterClear(&writer_); }
    WebpWriter(const WebpWriter&) = delete;
    WebpWriter& operator=(const WebpWriter&) = delete;
    void attach(WebPPicture& picture) {
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &writer_;
    }
    std::string bytes() const { return std::string(reinterpret_cast<const char*>(writer_.mem), writer_.size); }

private:
    WebPMemoryWriter writer_;
};

// The WebP file of pixels under config; empty when the encoder refuses.
std::string encodeWebp(const StraightPixels& pixels, WebPConfig& config) {
    // Linear filtering mixes a clear pixel's colour into its neighbours: it is kept as drawn.
    config.exact = 1;
    config.thread_level = 0;  // the generator runs pictures on threads of its own
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    picture.use_argb = 1;
    picture.width = pixels.width;
    picture.height = pixels.height;
    // ARGB words are B, G, R, A bytes in memory on the little-endian machines we build on.
    const auto* bgra = reinterpret_cast<const uint8_t*>(pixels.argb.data());
    if (!WebPPictureImportBGRA(&picture, bgra, pixels.width * 4)) return {};
    WebpWriter writer;
    writer.attach(picture);
    const bool encoded = WebPEncode(&config, &picture) != 0;
    WebPPictureFree(&picture);
    return encoded ? writer.bytes() : std::string();
}

// Lossless WebP at an effort level of 0 to 9. Level 9 is the most thorough search, about a fifth smaller than
// the default level for our art and some five times slower.
std::string losslessWebp(const StraightPixels& pixels, int level) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, level)) return {};
    return encodeWebp(pixels, config);
}
constexpr int kThoroughLevel = 9;
constexpr int kQuickLevel = 5;
// The thorough search takes about ten times the quick one. It pays on large pictures (the card atlas, the felt,
// the backgrounds: a fifth smaller) and hardly on the many small ones (animation frames: 3 %), so it is only
// tried where the quick file is larger than this.
constexpr std::size_t kThoroughFromBytes = 96 * 1024;

std::string lossyWebp(const StraightPixels& pixels, float quality) {
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, quality)) return {};
    config.alpha_compression = 1;  // losslessly
    config.alpha_quality = 100;
    config.use_sharp_yuv = 1;  // sharper colour edges from the half-size chroma planes
    config.method = 4;
    return encodeWebp(pixels, config);
}

std::optional<StraightPixels> decodeWebp(const std::string& bytes) {
    StraightPixels pixels;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!WebPGetInfo(data, bytes.size(), &pixels.width, &pixels.height)) return std::nullopt;
    pixels.argb.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    const int stride = pixels.width * 4;
    if (!WebPDecodeBGRAInto(data, bytes.size(), reinterpret_cast<uint8_t*>(pixels.argb.data()), pixels.argb.size() * 4,
                            stride)) {
        return std::nullopt;
    }
    return pixels;
}

std::optional<StraightPixels> decodePng(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    StraightPixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.argb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

// The lowest rung of the lossy ladder that keeps the PSNR and is smaller than limit bytes; nothing when none.
std::optional<StoredPicture> smallestLossy(const StraightPixels& pixels, std::size_t limit) {
    std::optional<StoredPicture> best;
    std::size_t low = 0, high = kLossyQualities.size();
    while (low < high) {
        const std::size_t rung = (low + high) / 2;
        StoredPicture candidate{lossyWebp(pixels, kLossyQualities[rung]), tolvane::kWebpPicture, true, 0, {}};
        const auto decoded = candidate.bytes.empty() ? std::nullopt : decodeWebp(candidate.bytes);
        candidate.psnrDb = decoded ? visiblePsnrDb(pixels, *decoded) : 0;
        if (candidate.psnrDb >= tolvane::game::kMinLossyPsnrDb) {
            if (candidate.bytes.size() < limit) best = std::move(candidate);
            high = rung;
        } else {
            low = rung + 1;
        }
    }
    return best;
}

}  // namespace

void setStorage(Storage chosen) { storage = chosen; }

void setStorageCache(const std::string& folder) {
    cacheFolder = folder;
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
}

void pruneStorageCache() {
    if (cacheFolder.empty()) return;
    std::error_code error;
    const std::lock_guard<std::mutex> hold(cacheLock);
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder, error)) {
        if (!cacheUsed.count(entry.path().filename().string())) std::filesystem::remove(entry.path(), error);
    }
}

StraightPixels straightPixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    StraightPixels pixels;
    pixels.width = cairo_image_surface_get_width(surface);
    pixels.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, data + y * stride + x * 4, 4);
            const std::uint32_t alpha = word >> 24;
            if (alpha == 0) {
                pixels.argb.push_back(0);
                continue;
            }
            // As cairo's PNG writer takes the premultiplication off, rounding to the nearest.
            const auto straight = [alpha](std::uint32_t c) { return (c * 255 + alpha / 2) / alpha; };
            pixels.argb.push_back(alpha << 24 | straight((word >> 16) & 0xff) << 16 |
                                  straight((word >> 8) & 0xff) << 8 | straight(word & 0xff));
        }
    }
    return pixels;
}

double visiblePsnrDb(const StraightPixels& a, const StraightPixels& b) {
    if (a.width != b.width || a.height != b.height || a.argb.size() != b.argb.size()) return 0;
    double squares = 0;
    std::size_t samples = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) {
        const std::uint32_t p = a.argb[i], q = b.argb[i];
        const double alphaP = p >> 24, alphaQ = q >> 24;
        if (alphaP == 0 && alphaQ == 0) continue;
        const double da = alphaP - alphaQ;
        squares += da * da;
        for (int shift = 0; shift <= 16; shift += 8) {
            const double d = static_cast<double>((p >> shift) & 0xff) * alphaP / 255 -
                             static_cast<double>((q >> shift) & 0xff) * alphaQ / 255;
            squares += d * d;
        }
        samples += 4;
    }
    if (samples == 0 || squares == 0) return std::numeric_limits<double>::infinity();
    return 10 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(samples)));
}

namespace {
// The smallest file the picture's look allows (png being its PNG file); no bytes (logged) when WebP fails.
StoredPicture chooseStored(const StraightPixels& pixels, const std::string& png, tolvane::game::PictureLook look,
                           const std::string& density, const std::string& what) {
    StoredPicture stored{png, tolvane::kPictureName, false, 0, {}};
    const auto declared = [&density](std::string webp) {
        return density.empty() || webp.empty() ? webp : tolvane::webpWithDensity(webp, density);
    };
    std::string webp = declared(losslessWebp(pixels, kQuickLevel));
    if (webp.empty()) {
        tolvane::log("assetgen: cannot encode " + what + " as WebP");
        return {};
    }
    if (look == tolvane::game::PictureLook::SoftEffect) {
        // A lossy file that keeps the picture is nearly always far smaller than any lossless one; the thorough
        // lossless search is only paid for where none does.
        const std::size_t quick = std::min(png.size(), webp.size());
        if (auto lossy = smallestLossy(pixels, quick)) {
            lossy->bytes = declared(std::move(lossy->bytes));
            if (lossy->bytes.size() < quick) return std::move(*lossy);
        }
    }
    if (webp.size() > kThoroughFromBytes) {
        std::string thorough = declared(losslessWebp(pixels, kThoroughLevel));
        if (!thorough.empty() && thorough.size() < webp.size()) webp = std::move(thorough);
    }
    if (webp.size() < stored.bytes.size()) stored = StoredPicture{std::move(webp), tolvane::kWebpPicture, false, 0, {}};
    return stored;
}
}  // namespace

std::optional<StoredPicture> storePicture(cairo_surface_t* surface, tolvane::game::PictureLook look,
                                          const std::string& density, const std::string& what) {
    const std::optional<std::string> png =
        encodePng(surface, density.empty() ? std::string_view() : tolvane::game::kDensityKeyword, density);
    if (!png) {
        tolvane::log("assetgen: cannot encode " + what);
        return std::nullopt;
    }
    const StraightPixels pixels = straightPixelsOf(surface);
    const std::string identity = identityOf(pixels, density);
    StoredPicture stored{*png, tolvane::kPictureName, false, 0, identity};
    if (storage == Storage::Lossless) return stored;
    const std::string key = cacheKey(pixels, look, density);
    if (auto earlier = cached(key)) {
        earlier->identity = identity;
        earlier->lossy = isLossyWebp(earlier->bytes);
        return earlier;
    }
    stored = chooseStored(pixels, *png, look, density, what);
    if (stored.bytes.empty()) return std::nullopt;
    keep(key, stored);
    stored.identity = identity;
    return stored;
}

bool isLossyWebp(const std::string& bytes) {
    // The chunks after "WEBP"; a lossy image is a "VP8 " chunk, a lossless one "VP8L".
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        if (bytes.compare(at, 4, "VP8 ") == 0) return true;
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

std::optional<StraightPixels> decodePicture(const std::string& bytes) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0) {
        return decodeWebp(bytes);
    }
    return decodePng(bytes);
}

cairo_surface_t* loadPictureSurface(const std::string& path) {
    const std::filesystem::path file = tolvane::storedFile(path);
    const std::optional<std::string> bytes = file.empty() ? std::nullopt : tolvane::readWholeFile(file.string());
    const std::optional<StraightPixels> pixels = bytes ? decodePicture(*bytes) : std::nullopt;
    if (!pixels) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels->height; ++y) {
        for (int x = 0; x < pixels->width; ++x) {
            const std::uint32_t word = pixels->argb[static_cast<std::size_t>(y) * pixels->width + x];
            const std::uint32_t alpha = word >> 24;
            const auto premultiplied = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
            const std::uint32_t out = alpha << 24 | premultiplied((word >> 16) & 0xff) << 16 |
                                      premultiplied((word >> 8) & 0xff) << 8 | premultiplied(word & 0xff);
            std::memcpy(data + y * stride + x * 4, &out, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace assetgen
