// The placement of a GameObject: local position, scale and z rotation, plus the UI rectangle fields.
//
// Every GameObject owns exactly one, created with it. World values compose the parents'
// position, z rotation (degrees, counter-clockwise) and scale, in canvas units (y up).
// anchoredPosition, sizeDelta, anchors and pivot are kept as plain fields for layout and drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform final : public Cloneable<RectTransform, Component> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    // Copies the placement only; the owner stays.
    RectTransform& operator=(const RectTransform&) = default;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { m_localPosition = p; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }
    // Z rotation in degrees, counter-clockwise.
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }

    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_anchoredPosition = p; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }
    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 a) { m_anchorMin = a; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 a) { m_anchorMax = a; }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p; }

    // World position of this object's origin, through every parent.
    Vector3 position() const;
    // Sets the local position so that the world position becomes p (a parent scaled to 0 keeps it unchanged).
    void SetPosition(Vector3 p);
    // Sum of the z rotations up to the root.
    float rotation() const;
    // Product of the scales up to the root (exact while rotations are multiples of 90 degrees).
    Vector3 lossyScale() const;

    // Maps a point of this object's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The parent's transform, or nullptr for a root.
    RectTransform* parent() const;

private:
    Vector3 m_localPosition{};
    Vector3 m_localScale = Vector3::one();
    float m_localRotation = 0.0f;
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine
