/*
 * Shapes the top edge of a strip mesh from Perlin noise. Start draws a seed and builds the strip
 * and its mesh, then each Update recomputes the top heights from real time alone, so no motion is
 * carried from frame to frame.
 */
#include "effects/GenerateWave.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"
#include "engine/ui/Mesh.h"
#include "platform/Log.h"

namespace Orlix {

GenerateWave::GenerateWave(const GenerateWave& other)
    : Cloneable(other),
      waterMat(other.waterMat),
      bound(other.bound),
      quality(other.quality),
      waveSpeedX(other.waveSpeedX),
      waveSpeedY(other.waveSpeedY),
      scaleX(other.scaleX),
      waveHeight(other.waveHeight),
      randomSeed(other.randomSeed) {}

void GenerateWave::Start() {
    // This replaces a seed set by hand or copied, so surfaces with equal settings still move
    // differently.
    randomSeed = engine::Random::Range(0.0f, 100.0f);
    m_vertices = WaterStrip::Vertices(bound, quality);
    if (gameObject() != nullptr) {
        m_mesh = gameObject()->GetComponent<engine::Mesh>();
        if (m_mesh == nullptr) {
            m_mesh = gameObject()->AddComponent<engine::Mesh>();
        }
        m_mesh->SetRaycastTarget(false);
        m_mesh->MarkDynamic();
        if (!waterMat.empty()) {
            m_mesh->SetTexture(waterMat);
        }
        m_mesh->SetTriangles(WaterStrip::Triangles(quality));
        m_mesh->SetUV(WaterStrip::Uvs(quality));
        m_mesh->SetVertices(m_vertices);
    }
    platform::Log("generate mesh");
}

void GenerateWave::Update() {
    Evaluate(engine::Time::realtimeSinceStartup());
}

void GenerateWave::Evaluate(float t) {
    if (m_vertices.empty()) {
        m_vertices = WaterStrip::Vertices(bound, quality);
    }
    // The top row is the first half of the list. Taking the count from the list keeps it right
    // when quality is below 2 or changes after the build.
    const std::size_t q = m_vertices.size() / 2;
    for (std::size_t i = 0; i < q; ++i) {
        const float x = m_vertices[i].x;
        const float noise = engine::PerlinNoise(t * waveSpeedX + x * scaleX, t * waveSpeedY + randomSeed);
        // Noise 1 reaches bound.top and noise 0 lies waveHeight below it: with top 50 and height
        // 1, the values are 50 and 49.
        m_vertices[i].y = bound.top - waveHeight + waveHeight * noise;
    }
    if (m_mesh != nullptr) {
        m_mesh->SetVertices(m_vertices);
    }
}

}  // namespace Orlix
