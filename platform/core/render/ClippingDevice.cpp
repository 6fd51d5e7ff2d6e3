#include "render/ClippingDevice.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// How far below a quad's own scale its turn may be and still count as upright (rounding in the transforms).
constexpr float kUprightTolerance = 1e-5f;
// Less of a quad than this (in its own units) is nothing.
constexpr float kLeastPart = 1e-4f;

// The part [from, to] of the quad's local axis 0..length that a map x = scale * u + offset puts inside
// 0..extent; false when none does.
bool partInside(float scale, float offset, float length, float extent, float* from, float* to) {
    if (scale == 0) return false;
    float a = (0 - offset) / scale, b = (extent - offset) / scale;
    if (a > b) std::swap(a, b);
    *from = std::max(a, 0.0f);
    *to = std::min(b, length);
    return *to - *from > kLeastPart;
}

bool isInside(Vec2 p, Size size) {
    constexpr float e = 1e-3f;
    return p.x >= -e && p.y >= -e && p.x <= size.width + e && p.y <= size.height + e;
}

}  // namespace

std::optional<QuadDraw> cutToRectangle(const QuadDraw& quad, const AffineTransform& clipToWorld, Size size) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    if (clipToWorld.a * clipToWorld.d - clipToWorld.b * clipToWorld.c == 0) return std::nullopt;
    // The quad's local space in the rectangle's.
    const AffineTransform m = clipToWorld.invert().concat(quad.toWorld);
    const float scale = std::abs(m.a) + std::abs(m.d);
    const bool upright = std::abs(m.b) <= kUprightTolerance * scale && std::abs(m.c) <= kUprightTolerance * scale;
    if (!upright) {
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{quad.width, 0}, Vec2{0, quad.height}, Vec2{quad.width, quad.height}})
            if (!isInside(m.apply(corner), size)) return std::nullopt;
        return quad;
    }
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!partInside(m.a, m.tx, quad.width, size.width, &u0, &u1)) return std::nullopt;
    if (!partInside(m.d, m.ty, quad.height, size.height, &v0, &v1)) return std::nullopt;
    if (u0 == 0 && v0 == 0 && u1 == quad.width && v1 == quad.height) return quad;

    QuadDraw cut = quad;
    cut.width = u1 - u0;
    cut.height = v1 - v0;
    cut.toWorld = quad.toWorld.concat(AffineTransform{1, 0, 0, 1, u0, v0});
    if (quad.texture != nullptr) {
        // A quad of no source rectangle shows its whole texture; cutting needs the rectangle spelt out.
        float srcX = quad.srcX, srcY = quad.srcY, srcW = quad.srcW, srcH = quad.srcH;
        if (srcW <= 0 || srcH <= 0) {
            srcX = 0, srcY = 0;
            srcW = static_cast<float>(quad.texture->width());
            srcH = static_cast<float>(quad.texture->height());
        }
        // Texels run from the left and from the top: local u from the left (from the right when flipped),
        // local v from the bottom (from the top when flipped).
        const float left = u0 / quad.width, right = u1 / quad.width;
        const float bottom = v0 / quad.height, top = v1 / quad.height;
        cut.srcX = srcX + (quad.flipX ? 1 - right : left) * srcW;
        cut.srcW = (right - left) * srcW;
        cut.srcY = srcY + (quad.flipY ? bottom : 1 - top) * srcH;
        cut.srcH = (top - bottom) * srcH;
        if (cut.srcW <= 0 || cut.srcH <= 0) return std::nullopt;
    }
    return cut;
}

}  // namespace tolvane
