// The placement of a GameObject: a rectangle with anchors, pivot, anchored position and size, plus
// local scale and rotation; and the conversions between its local space and the world (canvas).
//
// Every GameObject owns exactly one, created with it. Units are canvas units, y up; rotations are
// degrees, counter-clockwise. The rectangle follows the usual anchor rules (see RectLayout.h): its
// size is (anchorMax - anchorMin) x the parent's size + sizeDelta, and its pivot sits at
// lerp(anchorMin, anchorMax, pivot) of the parent's rectangle plus anchoredPosition. That pivot
// point is the local position, so setting one moves the other; the anchored position is what is
// stored, so a rectangle anchored to a parent's corner follows the corner when the parent resizes.
// A root's parent rectangle is the reference canvas (1080 x 1920), centred on the origin.
// A rotation about x or y (card flips) is drawn as seen straight on, without perspective.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Cloneable<RectTransform, Component> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    // Copies the placement only; the owner stays.
    RectTransform& operator=(const RectTransform&) = default;

    // The pivot's place in the parent's local space (x, y from the anchors; z as set).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }
    // Z rotation in degrees, counter-clockwise.
    float localRotation() const { return m_localEuler.z; }
    void SetLocalRotation(float degrees) { m_localEuler.z = degrees; }
    // The full rotation: about z first, then x, then y (degrees).
    Vector3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) { m_localEuler = degrees; }

    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_anchoredPosition = p; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }
    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 a) { m_anchorMin = a; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 a) { m_anchorMax = a; }
    Vector2 pivot() const { return m_pivot; }
    // Moves the pivot; the anchored position stays, so the rectangle moves (see SetPivotKeepRect).
    void SetPivot(Vector2 p) { m_pivot = p; }
    // Moves the pivot and shifts the position so the rectangle stays where it is on screen, under
    // the rectangle's rotation and scale.
    void SetPivotKeepRect(Vector2 pivot);

    // The rectangle's size and its area in local units (origin at the pivot).
    Vector2 size() const;
    Rect rect() const;
    // The parent's rectangle size (the reference canvas for a root).
    Vector2 parentSize() const;
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // World position of this object's pivot, through every parent.
    Vector3 position() const;
    // Sets the local position so that the world position becomes p (a parent scaled to 0 keeps it unchanged).
    void SetPosition(Vector3 p);
    // Sum of the z rotations up to the root.
    float rotation() const;
    // Product of the scales up to the root (exact while rotations are multiples of 90 degrees).
    Vector3 lossyScale() const;

    // Maps a point of this object's local space to world space, and back (z passes through).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Local space -> world space as a 2-D map.
    Affine2D localToWorld() const;
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sibling order (drawing order among the parent's children).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // The parent's transform, or nullptr for a root.
    RectTransform* parent() const;

private:
    Vector2 AnchorReference() const;
    // Placement in the parent: translate, rotate, scale.
    Affine2D LocalMatrix() const;

    float m_localZ = 0.0f;
    Vector3 m_localScale = Vector3::one();
    Vector3 m_localEuler{};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine
