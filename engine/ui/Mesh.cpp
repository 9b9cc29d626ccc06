/*
 * Draws a stored triangle list given in the object's local units. Draw converts the vertices to
 * tinted pixel vertices in a scratch buffer and hands them to the painter with the stored indices.
 * Bounds are not kept in step with the vertices; RecalculateBounds must be called after a change,
 * and also after Clear.
 */
#include "engine/ui/Mesh.h"

#include <algorithm>

namespace engine {

Mesh::Mesh() {
    SetRaycastTarget(false);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    float x0 = m_vertices[0].x, x1 = x0, y0 = m_vertices[0].y, y1 = y0;
    for (const Vector3& v : m_vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    m_bounds = {x0, y0, x1 - x0, y1 - y0};
}

void Mesh::Draw(UiDrawContext& ctx) {
    if (ctx.painter == nullptr || m_vertices.empty() || m_triangles.size() < 3) {
        return;
    }
    TextureId texture = kNoTexture;
    UvRect base;
    if (!m_texture.empty()) {
        const Sprite* s =
            ctx.graphics != nullptr ? ctx.graphics->Sprites().Get(m_texture.name, m_texture.index) : nullptr;
        if (s == nullptr) {
            return;
        }
        texture = s->texture;
        base = s->uv;
    }
    m_scratch.resize(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const RenderPoint p = ctx.ToPixels(m_vertices[i].xy());
        // Texture coordinates and colours may be fewer than the vertices; a vertex without its own
        // colour takes the graphic's.
        const Vector2 t = i < m_uv.size() ? m_uv[i] : Vector2{};
        Color c = color();
        if (i < m_colors.size()) {
            c = c * m_colors[i];
        }
        // Coordinates are relative to the sprite's part of the texture: t.x = 0.5 between u0 =
        // 0.25 and u1 = 0.5 gives 0.375.
        m_scratch[i] = {p.x, p.y, ctx.Tint(c), base.u0 + (base.u1 - base.u0) * t.x,
                        base.v0 + (base.v1 - base.v0) * t.y};
    }
    ctx.painter->DrawTriangles(texture, m_scratch, m_triangles);
}

}  // namespace engine
