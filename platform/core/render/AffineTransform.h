#pragma once
// A 2D affine map from a node's local space to another space (usually the
// world, in design units, y up): x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "math/Geometry.h"

namespace tolvane {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The map that applies `inner` first, then this one.
    AffineTransform concat(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The image of point p.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse map; the identity when this one is singular (a zero scale).
    AffineTransform invert() const {
        const float det = a * d - b * c;
        if (det == 0) return {};
        const float k = 1.0f / det;
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
    friend bool operator==(const AffineTransform& l, const AffineTransform& r) = default;
};

}  // namespace tolvane
