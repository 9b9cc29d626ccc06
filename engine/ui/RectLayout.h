// The rectangle arithmetic of the UI: sizes from anchors, the pivot's place in the parent, and
// the local placement map. Pure functions shared by RectTransform and the canvas walk.
//
// A rectangle's size is (anchorMax - anchorMin) x parent size + sizeDelta. Its pivot sits at
// lerp(anchorMin, anchorMax, pivot) of the parent's rectangle plus anchoredPosition; that point
// is its local position. Its own rectangle runs from -pivot x size to (1 - pivot) x size.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
};

Vector2 RectSize(const RectPlacement& p, Vector2 parentSize);
// The rectangle in its own local space (origin at the pivot).
Rect LocalRect(const RectPlacement& p, Vector2 parentSize);
// The point in the parent's local space that anchoredPosition (0, 0) stands for.
Vector2 AnchorReference(const RectPlacement& p, Vector2 parentSize, Vector2 parentPivot);
// translate(position) x rotate(euler, degrees; z, then x, then y, seen orthographically) x scale.
Affine2D PlacementMatrix(Vector2 position, Vector3 eulerDegrees, Vector3 scale);

}  // namespace engine
