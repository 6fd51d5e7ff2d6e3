#include "PictureSets.h"

namespace tolvane::game {

std::string pictureSetFolder(int scale) { return scale == 1 ? std::string() : "@" + std::to_string(scale) + "x"; }

double pictureDensity(double magnification, PictureEdge edge, int setScale) {
    if (edge == PictureEdge::Hard) return magnification * setScale;
    return magnification * (setScale + 1) / 8.0;
}

}  // namespace tolvane::game
