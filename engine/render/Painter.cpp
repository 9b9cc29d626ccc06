/*
 * Collects quads and meshes into one batch of vertices and indices for a single texture, cutting
 * them against the current clip before they are added. The batch goes to the renderer when the
 * texture changes, the index list has reached its limit, a rectangle is sent on its own or the
 * frame ends, so things appear in the order they were drawn. Begin empties the batch, the clip
 * stack and the counters, so clips have to be pushed after it; End sends what is left and
 * presents.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PolygonClipper.h"

namespace engine {

namespace {
// A batch is flushed before its index list would grow past this, to keep SDL's copies small.
constexpr std::size_t kMaxBatchIndices = 6 * 4096;

float Min4(float a, float b, float c, float d) {
    return std::min(std::min(a, b), std::min(c, d));
}
float Max4(float a, float b, float c, float d) {
    return std::max(std::max(a, b), std::max(c, d));
}
}  // namespace

Painter::Painter(Renderer& renderer) : m_Renderer(renderer) {
    // Room for 1024 quads of 4 vertices and 6 indices. This is only a starting size: a batch can
    // grow to 4096 quads before Use flushes it.
    m_Vertices.reserve(4096);
    m_Indices.reserve(6144);
}

void Painter::Begin(Rgba8 clearColor) {
    m_Vertices.clear();
    m_Indices.clear();
    // Only the depth goes back to zero; the polygons stay allocated for later pushes.
    m_ClipDepth = 0;
    m_Stats = {};
    m_Renderer.Clear(clearColor);
}

void Painter::End() {
    Flush();
    m_Renderer.Present();
}

void Painter::Flush() {
    // Vertices can be waiting without indices, when a mesh had only bad ones. They are dropped
    // without a draw call.
    if (!m_Indices.empty()) {
        m_Renderer.DrawTriangles(m_Texture, m_Vertices, m_Indices);
        ++m_Stats.drawCalls;
        m_Stats.triangles += static_cast<int>(m_Indices.size() / 3);
    }
    m_Vertices.clear();
    m_Indices.clear();
}

void Painter::Use(TextureId texture) {
    // Call this before adding geometry, because a flush empties the vertices that new indices are
    // counted from. The size is tested before the addition, so one large mesh can take a batch
    // past the limit.
    if (texture != m_Texture || m_Indices.size() >= kMaxBatchIndices) {
        Flush();
        m_Texture = texture;
    }
}

void Painter::AppendPolygon(std::span<const RenderVertex> polygon) {
    // Indices are relative to the whole batch, so the polygon's own are shifted by what is already
    // there.
    const int base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), polygon.begin(), polygon.end());
    // Fan from the first vertex; for a quad this gives (0,1,2) (0,2,3), the split SDL's software
    // renderer recognises as a rectangle when the quad is axis-aligned.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        m_Indices.push_back(base);
        m_Indices.push_back(base + i);
        m_Indices.push_back(base + i + 1);
    }
}

void Painter::AppendClipped(std::span<const RenderVertex> polygon) {
    const ClipPolygon* clip = CurrentClip();
    // Geometry wholly inside the clip skips the cutting and keeps its vertices as they are.
    if (clip == nullptr || AllInsideConvex(polygon, *clip)) {
        AppendPolygon(polygon);
        return;
    }
    // The result lands in a buffer shared by all calls, so it is appended before the next polygon
    // is cut. Mesh triangles pass through here too and count as quads in the statistics.
    ClipPolygonToConvex(polygon, *clip, m_ClipOut, m_ClipScratch);
    if (m_ClipOut.empty()) {
        ++m_Stats.culledQuads;
        return;
    }
    ++m_Stats.clippedQuads;
    AppendPolygon(m_ClipOut);
}

void Painter::DrawQuad(TextureId texture, const std::array<RenderPoint, 4>& c, const UvRect& uv,
                       Rgba8 color) {
    if (color.a == 0) {
        return;
    }
    // Cheap rejection of quads entirely off the target.
    const float w = static_cast<float>(m_Renderer.Width());
    const float h = static_cast<float>(m_Renderer.Height());
    // Tests the bounding box with strict comparisons: on a target 800 wide, a quad starting at x
    // 800 is kept and one at 801 dropped. A rotated quad may pass although it misses the target,
    // which costs only time.
    if (Max4(c[0].x, c[1].x, c[2].x, c[3].x) < 0.0f || Min4(c[0].x, c[1].x, c[2].x, c[3].x) > w ||
        Max4(c[0].y, c[1].y, c[2].y, c[3].y) < 0.0f || Min4(c[0].y, c[1].y, c[2].y, c[3].y) > h) {
        ++m_Stats.culledQuads;
        return;
    }
    // True means the quad is dealt with, even if the clip left nothing of it; false sends it on to
    // the batch.
    if (m_Renderer.PrefersRects() && TryRect(texture, c, uv, color)) {
        return;
    }
    Use(texture);
    const std::array<RenderVertex, 4> quad{{
        {c[0].x, c[0].y, color, uv.u0, uv.v0},
        {c[1].x, c[1].y, color, uv.u1, uv.v0},
        {c[2].x, c[2].y, color, uv.u1, uv.v1},
        {c[3].x, c[3].y, color, uv.u0, uv.v1},
    }};
    AppendClipped(quad);
}

namespace {

// A hundredth of a pixel absorbs the rounding left by transforms.
bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// The clip as an axis-aligned rectangle, when it is one (any start corner, either winding).
bool ClipAsRect(const ClipPolygon& clip, PixelRect& out) {
    if (clip.size() != 4) {
        return false;
    }
    float x0 = clip[0].x, x1 = clip[0].x, y0 = clip[0].y, y1 = clip[0].y;
    for (const RenderPoint& p : clip) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Each corner must lie on a corner of the bounding box. The diamond (5,0) (10,5) (5,10) (0,5)
    // fails at once, since x 5 is neither 0 nor 10.
    for (const RenderPoint& p : clip) {
        if (!((Near(p.x, x0) || Near(p.x, x1)) && (Near(p.y, y0) || Near(p.y, y1)))) {
            return false;
        }
    }
    // Corners on the box can still be joined crosswise: (0,0) (10,10) (10,0) (0,10) passes the
    // loop above but fails here on its first edge.
    for (std::size_t i = 0; i < 4; ++i) {
        const RenderPoint& a = clip[i];
        const RenderPoint& b = clip[(i + 1) % 4];
        if (!Near(a.x, b.x) && !Near(a.y, b.y)) {
            return false;  // a diagonal: the corners are not in outline order
        }
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

bool Painter::TryRect(TextureId texture, const std::array<RenderPoint, 4>& c, const UvRect& uv, Rgba8 color) {
    // Only unrotated, unflipped quads: top-left, top-right, bottom-right, bottom-left.
    if (!(Near(c[0].y, c[1].y) && Near(c[1].x, c[2].x) && Near(c[2].y, c[3].y) && Near(c[3].x, c[0].x) &&
          c[1].x > c[0].x && c[3].y > c[0].y && uv.u1 > uv.u0 && uv.v1 > uv.v0)) {
        return false;
    }
    PixelRect r{c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y};
    UvRect t = uv;
    if (const ClipPolygon* clip = CurrentClip()) {
        PixelRect k;
        // A clip of another shape cannot be expressed as one rectangle, so the quad is left to
        // polygon clipping.
        if (!ClipAsRect(*clip, k)) {
            return false;
        }
        const float x0 = std::max(r.x, k.x);
        const float y0 = std::max(r.y, k.y);
        const float x1 = std::min(r.x + r.w, k.x + k.w);
        const float y1 = std::min(r.y + r.h, k.y + k.h);
        if (x1 <= x0 || y1 <= y0) {
            ++m_Stats.culledQuads;
            return true;
        }
        // Width and height are above zero after the first test, so the divisions hold. The texture
        // range shrinks with the rectangle: x 10 to 30 with u 0 to 1, clipped to 15 to 25, gives
        // du 0.05 and u 0.25 to 0.75.
        const float du = (uv.u1 - uv.u0) / r.w;
        const float dv = (uv.v1 - uv.v0) / r.h;
        t = {uv.u0 + (x0 - r.x) * du, uv.v0 + (y0 - r.y) * dv, uv.u0 + (x1 - r.x) * du,
             uv.v0 + (y1 - r.y) * dv};
        if (x0 != r.x || y0 != r.y || x1 != r.x + r.w || y1 != r.y + r.h) {
            ++m_Stats.clippedQuads;
        }
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    // The rectangle bypasses the batch, so geometry drawn earlier must go out first or it would
    // end up on top.
    Flush();
    m_Renderer.DrawRect(texture, r, t, color);
    ++m_Stats.rects;
    ++m_Stats.drawCalls;
    return true;
}

void Painter::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    // Called once for the whole mesh, which therefore stays in one batch.
    Use(texture);
    const int count = static_cast<int>(vertices.size());
    // Without a clip the vertices are copied once and stay shared between triangles.
    if (CurrentClip() == nullptr) {
        const int base = static_cast<int>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count ||
                indices[i + 2] < 0 || indices[i + 2] >= count) {
                continue;  // a bad index drops its triangle rather than reading past the vertices
            }
            m_Indices.push_back(base + indices[i]);
            m_Indices.push_back(base + indices[i + 1]);
            m_Indices.push_back(base + indices[i + 2]);
        }
        return;
    }
    // Under a clip each triangle is cut alone and brings its own vertices, so shared ones are
    // repeated.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count ||
            indices[i + 2] < 0 || indices[i + 2] >= count) {
            continue;
        }
        const std::array<RenderVertex, 3> tri{vertices[indices[i]], vertices[indices[i + 1]],
                                              vertices[indices[i + 2]]};
        AppendClipped(tri);
    }
}

// Clipping happens on the CPU as geometry is appended, so a clip change needs no flush.
void Painter::PushClip(const ClipPolygon& outline) {
    // Popped slots are kept, so a new one is made only when the stack gets deeper than it has been
    // before.
    if (m_ClipDepth == m_Clips.size()) {
        m_Clips.emplace_back();
    }
    ClipPolygon& top = m_Clips[m_ClipDepth];
    if (m_ClipDepth == 0) {
        top.assign(outline.begin(), outline.end());
    } else {
        // Each level holds its outline already cut by the level below, so the top polygon alone is
        // the full clip and popping needs no recomputation.
        IntersectConvex(m_Clips[m_ClipDepth - 1], outline, top, m_ClipSubject, m_ClipOut, m_ClipScratch);
    }
    ++m_ClipDepth;
}

void Painter::PopClip() {
    // A pop without a matching push is ignored, which keeps the unsigned depth from wrapping.
    if (m_ClipDepth > 0) {
        --m_ClipDepth;
    }
}

}  // namespace engine
