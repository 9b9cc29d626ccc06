/*
 * Animates the top edge of a strip mesh as a row of damped springs. Rebuild sizes the per-column
 * arrays and the mesh to one column count, a splash sets velocities and starts the timer, and each
 * frame Step moves the columns, spreads motion sideways and uploads the vertices. Rebuild must run
 * before a splash can reach a column, because the loops run over the built count, which starts at
 * zero.
 */
#include "effects/DynamicWater2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Mesh.h"

namespace Orlix {

DynamicWater2D::DynamicWater2D(const DynamicWater2D& other)
    : Cloneable(other),
      bound(other.bound),
      quality(other.quality),
      splashAmount(other.splashAmount),
      radius(other.radius),
      timeSplash(other.timeSplash),
      waterMaterial(other.waterMaterial),
      springconstant(other.springconstant),
      damping(other.damping),
      spread(other.spread),
      collisionVelocityFactor(other.collisionVelocityFactor) {}

void DynamicWater2D::Awake() {
    Rebuild();
}

void DynamicWater2D::Rebuild() {
    const int q = std::max(2, quality);
    // The loops use this count and not quality, so changing quality has no effect on the arrays
    // until the next Rebuild.
    m_builtQuality = q;
    m_velocities.assign(static_cast<std::size_t>(q), 0.0f);
    m_accelerations.assign(static_cast<std::size_t>(q), 0.0f);
    m_leftDeltas.assign(static_cast<std::size_t>(q), 0.0f);
    m_rightDeltas.assign(static_cast<std::size_t>(q), 0.0f);
    m_vertices = WaterStrip::Vertices(bound, q);
    if (gameObject() != nullptr) {
        m_mesh = gameObject()->GetComponent<engine::Mesh>();
        if (m_mesh == nullptr) {
            m_mesh = gameObject()->AddComponent<engine::Mesh>();
        }
        m_mesh->SetRaycastTarget(false);
        if (!waterMaterial.empty()) {
            m_mesh->SetTexture(waterMaterial);
        }
        m_mesh->SetTriangles(WaterStrip::Triangles(q));
        m_mesh->SetUV(WaterStrip::Uvs(q));
        Upload();
    }
}

void DynamicWater2D::Upload() {
    if (m_mesh != nullptr) {
        m_mesh->SetVertices(m_vertices);
        m_mesh->RecalculateBounds();
    }
}

void DynamicWater2D::Splash(engine::Vector2 pos, float force, float r) {
    m_timer = timeSplash;
    for (int i = 0; i < m_builtQuality; ++i) {
        const engine::Vector3& v = m_vertices[static_cast<std::size_t>(i)];
        const float dx = v.x - pos.x;
        // Measured from the rest line, so pos.y plays no part, and a column already displaced by r
        // or more is left out.
        const float dy = v.y - bound.top;
        if (std::sqrt(dx * dx + dy * dy) < r) {
            m_velocities[static_cast<std::size_t>(i)] = force;
        }
    }
}

void DynamicWater2D::Splash(float posX) {
    // With the default fields this is -(100 * 0.04) = -4, a push of 4 units per frame downwards.
    Splash({posX, 0.0f}, -(splashAmount * collisionVelocityFactor), radius);
}

void DynamicWater2D::ResetMesh() {
    m_timer = -1.0f;
    m_vertices = WaterStrip::Vertices(bound, m_builtQuality);
    Upload();
}

void DynamicWater2D::SetVelocity(int column, float v) {
    if (column >= 0 && column < m_builtQuality) {
        m_velocities[static_cast<std::size_t>(column)] = v;
    }
}

void DynamicWater2D::SetHeight(int column, float y) {
    if (column >= 0 && column < m_builtQuality) {
        m_vertices[static_cast<std::size_t>(column)].y = y;
    }
}

void DynamicWater2D::Update() {
    Step(engine::Time::deltaTime());
}

void DynamicWater2D::Step(float deltaSeconds) {
    if (m_timer <= 0.0f) {
        return;
    }
    m_timer -= deltaSeconds;
    const int q = m_builtQuality;
    for (int i = 0; i < q; ++i) {
        const auto k = static_cast<std::size_t>(i);
        float& y = m_vertices[k].y;
        const float v = m_velocities[k];
        // The height moves by the old velocity, and the acceleration counts from the next step.
        // With the defaults, a column at rest height with velocity -4 gets acceleration 0.4, drops
        // 4 units and keeps velocity -3.6.
        m_accelerations[k] = -(springconstant * (y - bound.top) + v * damping);
        y += v;
        m_velocities[k] = v + m_accelerations[k];
    }
    // Neighbours share their displacement; each change is applied at once, so later columns see it.
    for (int i = 0; i < q; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i > 0) {
            // Only velocities change in this loop, so the push shows in the heights one step
            // later. A column 4 units below its left neighbour gives 0.1 * -4 = -0.4, which drags
            // that neighbour down.
            m_leftDeltas[k] = spread * (m_vertices[k].y - m_vertices[k - 1].y);
            m_velocities[k - 1] += m_leftDeltas[k];
        }
        if (i < q - 1) {
            m_rightDeltas[k] = spread * (m_vertices[k].y - m_vertices[k + 1].y);
            m_velocities[k + 1] += m_rightDeltas[k];
        }
    }
    Upload();
}

}  // namespace Orlix
