/*
 * Stands in for a drawing backend by keeping texture sizes and one Call record per draw request,
 * with no pixels stored. Texture calls still check ids and buffer lengths, so callers meet the
 * same kind of failures to handle. Records gather until Clear empties the list, while textures and
 * the frame count carry on across frames.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> argb) {
    // The buffer may be longer than needed but not shorter: a 4x4 texture needs at least 16
    // values. Widening before the multiplication avoids int overflow.
    if (width <= 0 || height <= 0 ||
        argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return kNoTexture;
    }
    // Ids only count up, so a destroyed texture's id is not handed out again.
    const TextureId id = m_Next++;
    m_Textures[id] = {width, height};
    return id;
}

bool NullRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    auto it = m_Textures.find(id);
    return it != m_Textures.end() && argb.size() >= static_cast<std::size_t>(it->second.first) *
                                                        static_cast<std::size_t>(it->second.second);
}

bool NullRenderer::TextureSize(TextureId id, int& width, int& height) const {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) {
        return false;
    }
    width = it->second.first;
    height = it->second.second;
    return true;
}

void NullRenderer::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices) {
    Call c;
    c.texture = texture;
    c.vertices = static_cast<int>(vertices.size());
    // Leftover indices are not counted: 7 indices make 2 triangles.
    c.triangles = static_cast<int>(indices.size() / 3);
    c.color = vertices.empty() ? Rgba8{} : vertices.front().color;
    m_Calls.push_back(c);
}

void NullRenderer::DrawRect(TextureId texture, const PixelRect&, const UvRect&, Rgba8 color) {
    Call c;
    c.texture = texture;
    c.vertices = 4;
    c.triangles = 2;
    c.rect = true;
    c.color = color;
    m_Calls.push_back(c);
}

}  // namespace engine
