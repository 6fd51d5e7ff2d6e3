#pragma once
// What a picture file says about itself before any pixel is decoded: its size
// in texels and, when the content generator drew it at a density other than
// its set's, that density, a decimal number such as "2" or "1.5". Layouts and
// hit tests need only the size, so a headless run and a picture not yet shown
// cost a header read, not a decode.
//
// Pictures are PNG or WebP files. A PNG declares its density in a tEXt chunk
// "Tolvane-Density" right after its header chunk; a WebP file in a chunk of
// its own, kWebpDensityChunk, right after its extended header (VP8X), where
// decoders skip chunks they do not know.
//
// The header is also where hostile files are stopped: a side over
// kMaxPictureSide texels, or more than kMaxPicturePixels texels in all, is
// refused here, so the decoder never sees a file that declares a picture
// larger than any the game draws (8000 x 8000 zeros compress to a small file
// and decode to hundreds of megabytes).
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

// No picture, atlas or particle texture of ours is wider or taller than this.
constexpr int kMaxPictureSide = 8192;
// Nor has more texels than this: at least twice the largest picture of the 3x set (the card atlas,
// 4374 x 3636 = 15.9 million), which the content test holds it to as the content changes.
constexpr int64_t kMaxPicturePixels = 32'000'000;

struct PictureHeader {
    int width = 0;  // texels
    int height = 0;
    double density = 0;  // texels per design unit declared in the file; 0 when it declares none
};

// The WebP chunk that holds a declared density (its data is the decimal number).
inline constexpr const char* kWebpDensityChunk = "TDEN";

// The header of the picture file at path; nothing, with *error saying why, when it is not a PNG or WebP file
// we accept.
std::optional<PictureHeader> readPictureHeader(const std::string& path, std::string* error);
// The same, from the first bytes of a file (tests and in-memory pictures).
std::optional<PictureHeader> parsePictureHeader(const std::string& bytes, std::string* error);

// The WebP file webp (as an encoder writes it, simple or extended) declaring density, a decimal number:
// an extended header first when it has none, then the density chunk. Empty when webp is no WebP file.
std::string webpWithDensity(const std::string& webp, const std::string& density);

}  // namespace tolvane
