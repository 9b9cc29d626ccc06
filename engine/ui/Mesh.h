// A dynamic mesh drawn in its object's local space: vertices and triangle indices that game code
// may replace every frame (water surfaces, waves).
//
// Vertex positions are local units (z is kept for the caller and ignored in drawing); texture
// coordinates run from the top left of the texture; per-vertex colours multiply the component's
// colour. A triangle with an index outside the vertices is skipped rather than read past the end.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRef.h"

namespace engine {

class Mesh : public Cloneable<Mesh, Graphic> {
public:
    Mesh();

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices) { m_vertices = std::move(vertices); }
    const std::vector<Vector2>& uv() const { return m_uv; }
    void SetUV(std::vector<Vector2> uv) { m_uv = std::move(uv); }
    const std::vector<Color>& colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors) { m_colors = std::move(colors); }
    const std::vector<int>& triangles() const { return m_triangles; }
    void SetTriangles(std::vector<int> triangles) { m_triangles = std::move(triangles); }
    void Clear();

    // A hint that the mesh changes often; kept for callers, drawing is per frame anyway.
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }
    // The bounds of the vertices in local units, as of the last RecalculateBounds.
    Rect bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Kept for callers that build meshes the usual way: a flat mesh in the canvas plane always
    // faces the viewer, so there is nothing to compute.
    void RecalculateNormals() {}

    const SpriteRef& texture() const { return m_texture; }
    void SetTexture(SpriteRef texture) { m_texture = std::move(texture); }

    void Draw(UiDrawContext& ctx) override;
    bool PassesAlphaDown() const override { return false; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    SpriteRef m_texture;
    Rect m_bounds;
    bool m_dynamic = false;
    std::vector<RenderVertex> m_scratch;
};

}  // namespace engine
