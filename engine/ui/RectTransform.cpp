/*
 * Computes sizes, positions and matrices on demand from the stored anchors, pivot, anchored
 * position, scale and rotation. Queries climb the parent chain and nothing derived is cached, so a
 * change to an ancestor shows in the next call, and the cost grows with depth. Setters for local
 * or world position convert back to the anchored position, which is what is stored. Sibling calls
 * are passed to the owning GameObject and do nothing without one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {}  // namespace

RectTransform* RectTransform::parent() const {
    GameObject* o = gameObject();
    return o != nullptr && o->parent() != nullptr ? o->parent()->transform() : nullptr;
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parent();
    return p != nullptr ? p->size() : kCanvasSize;
}

Vector2 RectTransform::size() const {
    return RectSize({m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta}, parentSize());
}

Rect RectTransform::rect() const {
    return LocalRect({m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta}, parentSize());
}

// Solves the size rule for sizeDelta: in a parent 1000 wide with anchors 0 and 1, a width of 800
// stores -200. The result holds for the parent's present size; with stretched anchors, a later
// parent resize changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Vector2 parent = parentSize();
    if (axis == RectAxis::Horizontal) {
        m_sizeDelta.x = size - (m_anchorMax.x - m_anchorMin.x) * parent.x;
    } else {
        m_sizeDelta.y = size - (m_anchorMax.y - m_anchorMin.y) * parent.y;
    }
}

// A root uses the canvas centre as its parent pivot, matching the canvas being centred on the
// origin.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parent();
    const Vector2 parentPivot = p != nullptr ? p->pivot() : Vector2{0.5f, 0.5f};
    return engine::AnchorReference({m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta},
                                   parentSize(), parentPivot);
}

Vector3 RectTransform::localPosition() const {
    const Vector2 ref = AnchorReference();
    return {ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, m_localZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector2 ref = AnchorReference();
    m_anchoredPosition = {p.x - ref.x, p.y - ref.y};
    m_localZ = p.z;
}

// Moving the pivot from 0.5 to 0 on an unrotated, unscaled rectangle 100 wide gives a delta of 50,
// so the position goes 50 to the left and the edges stay put.
void RectTransform::SetPivotKeepRect(Vector2 pivot) {
    const Vector2 s = size();
    const Affine2D m = PlacementMatrix({0.0f, 0.0f}, m_localEuler, m_localScale);
    // The rectangle's corner is at position - M (pivot x size): keep it by moving the position.
    const Vector2 delta = m.ApplyVector({(m_pivot.x - pivot.x) * s.x, (m_pivot.y - pivot.y) * s.y});
    // Read the position before changing the pivot: with stretched anchors the reference point
    // depends on the pivot, and SetLocalPosition below must work from the new one.
    const Vector3 local = localPosition();
    m_pivot = pivot;
    SetLocalPosition({local.x - delta.x, local.y - delta.y, local.z});
}

Affine2D RectTransform::LocalMatrix() const {
    const Vector3 p = localPosition();
    return PlacementMatrix({p.x, p.y}, m_localEuler, m_localScale);
}

// The parent's map stands on the left because a point goes through this object's placement first,
// then through each ancestor's.
Affine2D RectTransform::localToWorld() const {
    const RectTransform* p = parent();
    return p != nullptr ? p->localToWorld() * LocalMatrix() : LocalMatrix();
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    const Vector2 w = localToWorld().Apply({local.x, local.y});
    return {w.x, w.y, local.z};
}

// A map collapsed by a zero scale has no inverse, which is why SetPosition tests the determinant
// before calling this.
Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    const Vector2 l = localToWorld().Inverse().Apply({world.x, world.y});
    return {l.x, l.y, world.z};
}

// The local position is already in the parent's space, so the parent's map applies, not this
// object's own. Parents' z values are not added: the result carries this object's local z.
Vector3 RectTransform::position() const {
    const RectTransform* p = parent();
    const Vector3 local = localPosition();
    return p != nullptr ? p->TransformPoint(local) : local;
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    if (p == nullptr) {
        SetLocalPosition(world);
        return;
    }
    if (p->localToWorld().Determinant() == 0.0f) {
        return;  // a collapsed parent maps every local point to one world point
    }
    SetLocalPosition(p->InverseTransformPoint(world));
}

float RectTransform::rotation() const {
    const RectTransform* p = parent();
    return m_localEuler.z + (p != nullptr ? p->rotation() : 0.0f);
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* p = parent();
    Vector3 s = p != nullptr ? p->lossyScale() : Vector3::one();
    return {s.x * m_localScale.x, s.y * m_localScale.y, s.z * m_localScale.z};
}

// Each corner is mapped separately because a rotated rectangle is no longer axis-aligned in world
// space.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2D m = localToWorld();
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                          m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
    return {Vector3{c[0]}, Vector3{c[1]}, Vector3{c[2]}, Vector3{c[3]}};
}

int RectTransform::GetSiblingIndex() const {
    return gameObject() != nullptr ? gameObject()->GetSiblingIndex() : 0;
}

void RectTransform::SetSiblingIndex(int index) {
    if (gameObject() != nullptr) {
        gameObject()->SetSiblingIndex(index);
    }
}

void RectTransform::SetAsFirstSibling() {
    if (gameObject() != nullptr) {
        gameObject()->SetAsFirstSibling();
    }
}

void RectTransform::SetAsLastSibling() {
    if (gameObject() != nullptr) {
        gameObject()->SetAsLastSibling();
    }
}

}  // namespace engine
