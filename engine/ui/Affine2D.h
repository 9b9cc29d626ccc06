// A 2-D affine map (x' = a x + c y + tx, y' = b x + d y + ty): how the UI walk composes
// placements from the root down without recomputing each object's parents.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // This map after `inner`: (*this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (scale 0) inverts to one that sends every point to the origin.
    Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
