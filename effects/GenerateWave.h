// A noise-driven wave on a strip mesh: every frame the top edge follows 2-D Perlin noise scrolled
// over time, waveHeight deep; the fill animation fades waveHeight out.
#pragma once

#include <vector>

#include "effects/WaterStrip.h"
#include "engine/core/Component.h"
#include "engine/ui/SpriteRef.h"
#include "framework/BaseBehaviour.h"

namespace engine {
class Mesh;
}

namespace Orlix {

class GenerateWave : public engine::Cloneable<GenerateWave, BaseBehaviour> {
public:
    GenerateWave() = default;
    GenerateWave(const GenerateWave& other);

    engine::SpriteRef waterMat;
    WaterBound bound{0.0f, 50.0f, -50.0f, -50.0f};
    int quality = 20;
    float waveSpeedX = 5.0f;
    float waveSpeedY = 1.0f;
    float scaleX = 1.0f;
    float waveHeight = 1.0f;
    float randomSeed = 0.0f;

    // Draws randomSeed in [0, 100], builds the strip (marked dynamic), logs "generate mesh".
    void Start() override;
    void Update() override;
    // The top edge for time t (seconds since the app started).
    void Evaluate(float t);

    const std::vector<engine::Vector3>& vertices() const { return m_vertices; }
    engine::Mesh* mesh() const { return m_mesh; }

private:
    std::vector<engine::Vector3> m_vertices;
    engine::Mesh* m_mesh = nullptr;
};

}  // namespace Orlix
