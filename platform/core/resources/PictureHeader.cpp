#include "PictureHeader.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace tolvane {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureSize = 8;
constexpr const char* kDensityKeyword = "Tolvane-Density";
// Our generator writes its text chunks right after the header; a file whose pixels start later is read
// without a density.
constexpr std::size_t kMaxHeaderBytes = 4096;

uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The density of a tEXt chunk's data ("keyword\0value"), or 0 when it is another keyword or no number.
double densityOf(const std::string& data) {
    const std::size_t nul = data.find('\0');
    if (nul == std::string::npos || data.compare(0, nul, kDensityKeyword) != 0) return 0;
    const std::string value = data.substr(nul + 1);
    char* end = nullptr;
    const double density = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !(density > 0) || density > 16) return 0;
    return density;
}

}  // namespace

std::optional<PictureHeader> parsePictureHeader(const std::string& bytes, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<PictureHeader> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kSignatureSize + 25 || bytes.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0) {
        return fail("is not a PNG file");
    }
    if (bigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return fail("has no PNG header chunk");
    PictureHeader header;
    const uint32_t width = bigEndian32(bytes, 16), height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0) return fail("declares an empty picture");
    if (width > kMaxPictureSide || height > kMaxPictureSide) return fail("declares a side over 8192 pixels");
    if (int64_t{width} * height > kMaxPicturePixels) return fail("declares more than 32000000 pixels");
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    // The chunks after the header, up to the pixels, may carry the density.
    for (std::size_t at = kSignatureSize + 25; at + 8 <= bytes.size();) {
        const uint32_t length = bigEndian32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IDAT" || type == "IEND" || length > bytes.size() - at - 8) break;
        if (type == "tEXt") {
            if (const double density = densityOf(bytes.substr(at + 8, length)); density > 0) header.density = density;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return header;
}

std::optional<PictureHeader> readPictureHeader(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be opened";
        return std::nullopt;
    }
    std::string bytes(kMaxHeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return parsePictureHeader(bytes, error);
}

}  // namespace tolvane
