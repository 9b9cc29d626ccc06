// The strip mesh shared by the water surfaces: a top and a bottom row of `quality` vertices
// between the bound's edges, joined by two triangles per column gap.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Orlix {

// Edges of a strip in local units.
struct WaterBound {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

struct WaterStrip {
    // 2q vertices: 0 … q-1 the top row, q … 2q-1 the bottom row, at the same x. q below 2 counts as 2.
    static std::vector<engine::Vector3> Vertices(const WaterBound& bound, int quality);
    // 6(q-1) indices: for each gap k, (q+k, k, q+k+1) and (k, k+1, q+k+1).
    static std::vector<int> Triangles(int quality);
    // Texture coordinates spanning the texture once, top row at the top.
    static std::vector<engine::Vector2> Uvs(int quality);
};

}  // namespace Orlix
