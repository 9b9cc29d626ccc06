/*
 * Builds the vertices, indices and texture coordinates of a two-row strip. The three functions
 * share one numbering and raise quality to 2 in the same way, so results for the same quality fit
 * together.
 */
#include "effects/WaterStrip.h"

#include <algorithm>

namespace Orlix {

std::vector<engine::Vector3> WaterStrip::Vertices(const WaterBound& bound, int quality) {
    // Two columns at least keep the divisor q - 1 above zero.
    const int q = std::max(2, quality);
    std::vector<engine::Vector3> vertices(static_cast<std::size_t>(2 * q));
    // Edges at -50 and 50 with q = 5 give a step of 25.
    const float step = (bound.right - bound.left) / static_cast<float>(q - 1);
    for (int i = 0; i < q; ++i) {
        const float x = bound.left + static_cast<float>(i) * step;
        vertices[static_cast<std::size_t>(i)] = {x, bound.top, 0.0f};
        vertices[static_cast<std::size_t>(q + i)] = {x, bound.bottom, 0.0f};
    }
    return vertices;
}

std::vector<int> WaterStrip::Triangles(int quality) {
    const int q = std::max(2, quality);
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(6 * (q - 1)));
    for (int k = 0; k < q - 1; ++k) {
        // For q = 3, gap 0 gives (3, 0, 4) and (0, 1, 4), which share the diagonal from 0 to 4.
        indices.insert(indices.end(), {q + k, k, q + k + 1, k, k + 1, q + k + 1});
    }
    return indices;
}

std::vector<engine::Vector2> WaterStrip::Uvs(int quality) {
    const int q = std::max(2, quality);
    std::vector<engine::Vector2> uv(static_cast<std::size_t>(2 * q));
    for (int i = 0; i < q; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(q - 1);
        uv[static_cast<std::size_t>(i)] = {u, 0.0f};
        uv[static_cast<std::size_t>(q + i)] = {u, 1.0f};
    }
    return uv;
}

}  // namespace Orlix
