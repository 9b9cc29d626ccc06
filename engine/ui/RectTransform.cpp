#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

RectTransform* RectTransform::parent() const {
    GameObject* o = gameObject();
    return o != nullptr && o->parent() != nullptr ? o->parent()->transform() : nullptr;
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * m_localScale.x, local.y * m_localScale.y, local.z * m_localScale.z};
    Vector3 inParent = m_localPosition + Rotate(scaled, m_localRotation);
    const RectTransform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    const RectTransform* p = parent();
    Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - m_localPosition, -m_localRotation);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, m_localScale.x), safeDiv(v.y, m_localScale.y), safeDiv(v.z, m_localScale.z)};
}

Vector3 RectTransform::position() const {
    const RectTransform* p = parent();
    return p != nullptr ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    if (p == nullptr) {
        m_localPosition = world;
        return;
    }
    Vector3 s = p->lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) {
        return;  // a collapsed parent maps every local point to one world point
    }
    m_localPosition = p->InverseTransformPoint(world);
}

float RectTransform::rotation() const {
    const RectTransform* p = parent();
    return m_localRotation + (p != nullptr ? p->rotation() : 0.0f);
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* p = parent();
    Vector3 s = p != nullptr ? p->lossyScale() : Vector3::one();
    return {s.x * m_localScale.x, s.y * m_localScale.y, s.z * m_localScale.z};
}

}  // namespace engine
