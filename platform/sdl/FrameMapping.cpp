#include "sdl/FrameMapping.h"

#include <cmath>

namespace tolvane {

FramePixelRect FrameMapping::designArea() const {
    // Rounded outwards so the clip never cuts a pixel the design area touches.
    const Rect& v = view_.viewport;
    const float top = frameH_ - (v.y + v.height);
    const int x = static_cast<int>(std::floor(v.x));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(v.x + v.width)) - x, static_cast<int>(std::ceil(top + v.height)) - y};
}

}  // namespace tolvane
