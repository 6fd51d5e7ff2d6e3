#pragma once
// The show-all resolution policy: the whole design area stays visible,
// scaled uniformly to fit the frame and letter-boxed on the other axis.
// Pure functions, no platform state. The game takes its design size from the
// frame's shape (designResolutionFor) at launch and again whenever a window
// comes to rest at a new shape, so its window shows no bands once settled;
// the letter-box only shows while a new shape settles.
#include "math/Geometry.h"

namespace tolvane {

struct ShowAllViewport {
    float scale = 1;     // pixels per design unit
    Rect viewport;       // the design area in frame pixels, origin bottom-left
    Vec2 visibleOrigin;  // in design units
    Size visibleSize;    // in design units
};

// The viewport of a design area inside a frame of frameW x frameH pixels.
// Non-positive sizes give an identity viewport of the design size.
ShowAllViewport computeShowAll(Size frame, Size design);

// A window pixel (top-left origin, y down) in design units (bottom-left origin, y up).
Vec2 windowToDesign(const ShowAllViewport& view, Size frame, Vec2 pixel);

// The game's rule for its design resolution: 640 high on frames wider than 1.77:1,
// 1138 wide on all others.
Size designResolutionFor(double frameW, double frameH);

}  // namespace tolvane
