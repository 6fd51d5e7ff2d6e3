#include "PictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace tolvane {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// Given apart from the array, which also holds the literal's closing zero byte.
constexpr std::size_t kSignatureSize = 8;
constexpr const char* kDensityKeyword = "Tolvane-Density";
// Our generator writes its text chunks right after the header; a file whose pixels start later is read
// without a density.
constexpr std::size_t kMaxHeaderBytes = 4096;

// PNG stores the high byte first: 00 00 02 80 is 640. The casts through unsigned char keep bytes
// from 0x80 up from turning negative and spoiling the higher bits. The caller makes sure four
// bytes exist at this offset.
uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string littleEndian32(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// The density a decimal text declares, or 0 when it is no number in the range a picture may have.
double densityOfText(const std::string& value) {
    char* end = nullptr;
    const double density = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !(density > 0) || density > 16) return 0;
    return density;
}

// The density of a tEXt chunk's data ("keyword\0value"), or 0 when it is another keyword or no number.
double densityOf(const std::string& data) {
    const std::size_t nul = data.find('\0');
    if (nul == std::string::npos || data.compare(0, nul, kDensityKeyword) != 0) return 0;
    return densityOfText(data.substr(nul + 1));
}

std::optional<PictureHeader> failWith(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// The size a picture declares, if it is one we accept.
std::optional<PictureHeader> sized(uint32_t width, uint32_t height, std::string* error) {
    if (width == 0 || height == 0) return failWith(error, "declares an empty picture");
    if (width > kMaxPictureSide || height > kMaxPictureSide) return failWith(error, "declares a side over 8192 pixels");
    if (int64_t{width} * height > kMaxPicturePixels) return failWith(error, "declares more than 32000000 pixels");
    PictureHeader header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

// A chunk of a RIFF file: its type, where its data lies and how much of it the bytes read hold.
struct RiffChunk {
    std::string type;
    std::size_t data = 0, size = 0, held = 0;
};

// The chunks of a WebP file from the first after its "WEBP" mark, as far as bytes reach (a header read holds
// only the start of the image chunk).
std::vector<RiffChunk> webpChunks(const std::string& bytes) {
    std::vector<RiffChunk> chunks;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = littleEndian(bytes, at + 4, 4);
        chunks.push_back({bytes.substr(at, 4), at + 8, size, std::min(size, bytes.size() - at - 8)});
        if (size > bytes.size() - at - 8) break;
        at += 8 + size + (size & 1);  // data of odd size is padded to an even one
    }
    return chunks;
}

bool isWebp(const std::string& bytes) {
    return bytes.size() >= 20 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0;
}

// The size and declared density of a WebP file: from its extended header and the density chunk after it, or
// from the one image chunk of a simple file.
std::optional<PictureHeader> parseWebpHeader(const std::string& bytes, std::string* error) {
    const std::vector<RiffChunk> chunks = webpChunks(bytes);
    if (chunks.empty()) return failWith(error, "has no WebP chunk");
    const RiffChunk& first = chunks.front();
    if (first.type == "VP8X") {
        if (first.held < 10) return failWith(error, "has a WebP extended header cut short");
        if ((static_cast<unsigned char>(bytes[first.data]) & 0x02) != 0) return failWith(error, "is an animated WebP");
        auto header =
            sized(littleEndian(bytes, first.data + 4, 3) + 1, littleEndian(bytes, first.data + 7, 3) + 1, error);
        if (header && chunks.size() > 1 && chunks[1].type == kWebpDensityChunk && chunks[1].held == chunks[1].size) {
            header->density = densityOfText(bytes.substr(chunks[1].data, chunks[1].size));
        }
        return header;
    }
    if (first.type == "VP8L") {
        if (first.held < 5 || static_cast<unsigned char>(bytes[first.data]) != 0x2f)
            return failWith(error, "has a lossless WebP header that is not one");
        const uint32_t bits = littleEndian(bytes, first.data + 1, 4);
        return sized((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1, error);
    }
    if (first.type == "VP8 ") {
        if (first.held < 10 || bytes.compare(first.data + 3, 3, "\x9d\x01\x2a", 3) != 0)
            return failWith(error, "has a lossy WebP header that is not one");
        return sized(littleEndian(bytes, first.data + 6, 2) & 0x3fff, littleEndian(bytes, first.data + 8, 2) & 0x3fff,
                     error);
    }
    return failWith(error, "has no WebP image chunk");
}

}  // namespace

std::optional<PictureHeader> parsePictureHeader(const std::string& bytes, std::string* error) {
    if (isWebp(bytes)) return parseWebpHeader(bytes, error);
    if (bytes.size() < kSignatureSize + 25 || bytes.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0) {
        return failWith(error, "is neither a PNG nor a WebP file");
    }
    if (bigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) {
        return failWith(error, "has no PNG header chunk");
    }
    auto sizedHeader = sized(bigEndian32(bytes, 16), bigEndian32(bytes, 20), error);
    if (!sizedHeader) return sizedHeader;
    PictureHeader header = *sizedHeader;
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
    // Cut to what was really read, so the zero padding of a short file is not parsed as chunks.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return parsePictureHeader(bytes, error);
}

std::string webpWithDensity(const std::string& webp, const std::string& density) {
    std::string error;
    const auto header = isWebp(webp) ? parseWebpHeader(webp, &error) : std::nullopt;
    if (!header) return {};
    const std::vector<RiffChunk> chunks = webpChunks(webp);
    if (chunks.back().held != chunks.back().size) return {};  // a file cut short
    std::string body = "WEBP";
    std::size_t from = 0;
    if (chunks.front().type == "VP8X") {
        body += webp.substr(chunks.front().data - 8, 8 + chunks.front().size);
        from = 1;
    } else {
        // A simple file has one image chunk; a lossless one says in it whether it has alpha.
        const RiffChunk& image = chunks.front();
        const bool alpha = image.type == "VP8L" && (littleEndian(webp, image.data + 1, 4) >> 28 & 1) != 0;
        std::string extended(10, '\0');
        extended[0] = static_cast<char>(alpha ? 0x10 : 0);
        const uint32_t w = static_cast<uint32_t>(header->width - 1), h = static_cast<uint32_t>(header->height - 1);
        extended.replace(4, 3, littleEndian32(w).substr(0, 3));
        extended.replace(7, 3, littleEndian32(h).substr(0, 3));
        body += "VP8X" + littleEndian32(10) + extended;
    }
    body += std::string(kWebpDensityChunk) + littleEndian32(static_cast<uint32_t>(density.size())) + density;
    if (density.size() % 2 == 1) body += '\0';
    for (std::size_t i = from; i < chunks.size(); ++i) {
        const RiffChunk& chunk = chunks[i];
        body += webp.substr(chunk.data - 8, 8 + chunk.size + (chunk.size & 1));
    }
    return "RIFF" + littleEndian32(static_cast<uint32_t>(body.size())) + body;
}

}  // namespace tolvane
