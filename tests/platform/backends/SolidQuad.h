#pragma once
// A plain coloured quad at (x, y) of w x h, the draw the backend tests feed their devices.
#include "render/RenderDevice.h"

namespace tolvane::testing {

inline QuadDraw solidQuad(float x, float y, float w, float h, Color4B color, bool additive = false) {
    QuadDraw quad;
    quad.width = w;
    quad.height = h;
    quad.toWorld.tx = x;
    quad.toWorld.ty = y;
    quad.color = color;
    quad.additive = additive;
    return quad;
}

}  // namespace tolvane::testing
