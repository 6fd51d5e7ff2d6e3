/*
 * Measures how far two renderings of a frame differ and keeps a running tally. differingPixels
 * reduces two buffers to a count and a bounding rectangle, add folds that result into the totals,
 * and describe turns the totals into text.
 */
#include "sdl/RedrawCheck.h"

#include <algorithm>

namespace tolvane {
namespace {

// Drops the top byte, alpha in ARGB8888, so 0xff102030 and 0x00102030 compare equal.
constexpr uint32_t kColourBits = 0x00ffffff;

// Size comes before position: {4, 5, 10, 20} reads 10x20+4+5.
std::string rectText(FramePixelRect r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

}  // namespace

PixelDifference differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height) {
    PixelDifference difference;
    const std::size_t count =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    // Keeps the loops inside both buffers; a short one yields zero pixels, which add counts as no
    // difference.
    if (a.size() < count || b.size() < count) return difference;
    // Starts inverted, so the first differing pixel sets all four edges.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            if (((a[row + static_cast<std::size_t>(x)] ^ b[row + static_cast<std::size_t>(x)]) & kColourBits) == 0)
                continue;
            ++difference.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Edges are inclusive: differences at x 3 and 5 give width 3.
    if (difference.pixels > 0) difference.bounds = {left, top, right - left + 1, bottom - top + 1};
    return difference;
}

void RedrawCheck::add(const PixelDifference& difference, uint64_t frame, const std::vector<FramePixelRect>& damage) {
    ++framesCompared;
    if (difference.pixels == 0) return;
    // Must precede the increment below, or the first frame's details would never be stored.
    if (framesDiffering == 0) {
        firstFrame = frame;
        firstBounds = difference.bounds;
        firstDamage = damage;
    }
    ++framesDiffering;
    pixelsDiffering += difference.pixels;
}

std::string RedrawCheck::describe() const {
    std::string line =
        "redraw check: " + std::to_string(framesCompared) + " partial redraws compared with whole ones, ";
    if (framesDiffering == 0) return line + "no pixel differs";
    line += std::to_string(pixelsDiffering) + " pixels differ in " + std::to_string(framesDiffering) +
            " frames; the first is frame " + std::to_string(firstFrame) + ", within " + rectText(firstBounds) +
            ", which redrew";
    for (const FramePixelRect& r : firstDamage) line += " " + rectText(r);
    return line;
}

}  // namespace tolvane
