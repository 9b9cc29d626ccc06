/*
 * Supplies the default rectangle path: four corners in order around the rectangle, split along the
 * top-left to bottom-right diagonal and passed to the backend's DrawTriangles.
 */
#include "engine/render/Renderer.h"

#include <array>

namespace engine {

void Renderer::DrawRect(TextureId texture, const PixelRect& d, const UvRect& uv, Rgba8 color) {
    const std::array<RenderVertex, 4> v{{
        {d.x, d.y, color, uv.u0, uv.v0},
        {d.x + d.w, d.y, color, uv.u1, uv.v0},
        {d.x + d.w, d.y + d.h, color, uv.u1, uv.v1},
        {d.x, d.y + d.h, color, uv.u0, uv.v1},
    }};
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIndices);
}

}  // namespace engine
