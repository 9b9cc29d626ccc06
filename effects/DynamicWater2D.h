// A water surface that wobbles after a splash: a strip mesh whose top vertices are springs pulled
// towards the rest line, passing part of their motion to their neighbours.
//
// The simulation is frame based (its constants are per frame, not per second) and runs only for
// timeSplash seconds after a splash. Set the designer fields, then the component builds its arrays
// and mesh on Awake (or on Rebuild after a change of bound or quality).
#pragma once

#include <vector>

#include "effects/WaterStrip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/SpriteRef.h"
#include "framework/BaseBehaviour.h"

namespace engine {
class Mesh;
}

namespace Orlix {

class DynamicWater2D : public engine::Cloneable<DynamicWater2D, BaseBehaviour> {
public:
    DynamicWater2D() = default;
    // A copy keeps the designer fields and builds its own state.
    DynamicWater2D(const DynamicWater2D& other);

    WaterBound bound{0.0f, 50.0f, -50.0f, -50.0f};
    int quality = 20;
    float splashAmount = 100.0f;
    float radius = 30.0f;
    float timeSplash = 3.0f;
    engine::SpriteRef waterMaterial;  // optional texture of the strip
    float springconstant = 0.02f;
    float damping = 0.1f;
    float spread = 0.1f;
    float collisionVelocityFactor = 0.04f;

    // Allocates the arrays, builds the strip (on the object's Mesh, added when missing).
    void Awake() override;
    void Update() override;
    void Rebuild();

    // timer = timeSplash; every top vertex closer than r to (pos.x, top) gets velocity = force.
    void Splash(engine::Vector2 pos, float force, float r);
    // A downward push around posX: force -(splashAmount x collisionVelocityFactor), the radius field.
    void Splash(float posX);
    void Splash() { Splash(0.0f); }
    // Stops the simulation and flattens the surface; velocities stay as they were.
    void ResetMesh();
    // One frame of simulation: the timer drops by deltaSeconds; nothing moves once it is at or below 0.
    void Step(float deltaSeconds);

    const std::vector<engine::Vector3>& vertices() const { return m_vertices; }
    const std::vector<float>& velocities() const { return m_velocities; }
    const std::vector<float>& accelerations() const { return m_accelerations; }
    const std::vector<float>& leftDeltas() const { return m_leftDeltas; }
    const std::vector<float>& rightDeltas() const { return m_rightDeltas; }
    float timer() const { return m_timer; }
    engine::Mesh* mesh() const { return m_mesh; }
    // Tests set a state by hand.
    void SetVelocity(int column, float v);
    void SetHeight(int column, float y);

private:
    void Upload();

    std::vector<engine::Vector3> m_vertices;
    std::vector<float> m_velocities;
    std::vector<float> m_accelerations;
    std::vector<float> m_leftDeltas;
    std::vector<float> m_rightDeltas;
    float m_timer = -1.0f;
    engine::Mesh* m_mesh = nullptr;
    int m_builtQuality = 0;
};

}  // namespace Orlix
