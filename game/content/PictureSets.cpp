/*
 * Works out a picture's pixels per design unit in each set, and which sets would only repeat the
 * one below.
 */
#include "PictureSets.h"

#include <algorithm>

namespace tolvane::game {
namespace {
constexpr int kSmoothDensityCap = 2;
}  // namespace

double pictureDensity(double magnification, PictureEdge edge, int setScale) {
    if (edge == PictureEdge::Hard) return magnification * setScale;
    if (edge == PictureEdge::Smooth) return magnification * std::min(setScale, kSmoothDensityCap);
    return magnification * (setScale + 1) / 8.0;
}

bool isLeftToSetBelow(double magnification, PictureEdge edge, int setScale) {
    // Exact equality works here: capped scales 2 and 3 give identical products.
    return setScale > 1 &&
           pictureDensity(magnification, edge, setScale) == pictureDensity(magnification, edge, setScale - 1);
}

}  // namespace tolvane::game
