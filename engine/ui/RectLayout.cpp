#include "engine/ui/RectLayout.h"

#include <cmath>
#include <numbers>

namespace engine {

Vector2 RectSize(const RectPlacement& p, Vector2 parentSize) {
    return {(p.anchorMax.x - p.anchorMin.x) * parentSize.x + p.sizeDelta.x,
            (p.anchorMax.y - p.anchorMin.y) * parentSize.y + p.sizeDelta.y};
}

Rect LocalRect(const RectPlacement& p, Vector2 parentSize) {
    const Vector2 s = RectSize(p, parentSize);
    return {-p.pivot.x * s.x, -p.pivot.y * s.y, s.x, s.y};
}

Vector2 AnchorReference(const RectPlacement& p, Vector2 parentSize, Vector2 parentPivot) {
    const float ax = p.anchorMin.x + (p.anchorMax.x - p.anchorMin.x) * p.pivot.x;
    const float ay = p.anchorMin.y + (p.anchorMax.y - p.anchorMin.y) * p.pivot.y;
    return {(ax - parentPivot.x) * parentSize.x, (ay - parentPivot.y) * parentSize.y};
}

Affine2D PlacementMatrix(Vector2 position, Vector3 euler, Vector3 scale) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    if (euler.x == 0.0f && euler.y == 0.0f) {
        const float c = std::cos(euler.z * kDeg);
        const float s = std::sin(euler.z * kDeg);
        return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, position.x, position.y};
    }
    // Rotation about z first, then x, then y (R = Ry Rx Rz); the picture is the x-y part of the
    // rotated plane, seen straight on (no perspective).
    const float cx = std::cos(euler.x * kDeg), sx = std::sin(euler.x * kDeg);
    const float cy = std::cos(euler.y * kDeg), sy = std::sin(euler.y * kDeg);
    const float cz = std::cos(euler.z * kDeg), sz = std::sin(euler.z * kDeg);
    // Columns of R restricted to the first two rows.
    const float r00 = cy * cz + sy * sx * sz;
    const float r10 = cx * sz;
    const float r01 = -cy * sz + sy * sx * cz;
    const float r11 = cx * cz;
    return {r00 * scale.x, r10 * scale.x, r01 * scale.y, r11 * scale.y, position.x, position.y};
}

}  // namespace engine
