// Batches the frame's quads and meshes into few renderer calls and applies the mask clip stack.
//
// The UI walk hands every visible quad to one Painter in draw order. Consecutive geometry with the
// same texture goes out in one DrawTriangles call; a texture change, a clip change or End() flushes.
// While a clip is pushed, geometry wholly inside it is drawn as is, geometry partly inside is cut
// with Sutherland–Hodgman and drawn as a triangle fan, and geometry outside is dropped. Nested clips
// intersect. Buffers are reused from frame to frame, so a steady frame does not allocate.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct PainterStats {
    int drawCalls = 0;
    int triangles = 0;
    int rects = 0;  // quads sent to the backend's rectangle path
    int clippedQuads = 0;
    int culledQuads = 0;
};

class Painter {
public:
    explicit Painter(Renderer& renderer);

    Renderer& Target() { return m_Renderer; }

    // Clears the target and resets the clip stack and statistics.
    void Begin(Rgba8 clearColor);
    // Flushes what is batched and presents the frame.
    void End();
    void Flush();

    // Corners in target pixels, in the order top-left, top-right, bottom-right, bottom-left of the
    // texture; uv maps onto them in the same order.
    void DrawQuad(TextureId texture, const std::array<RenderPoint, 4>& corners, const UvRect& uv,
                  Rgba8 color);
    // Arbitrary triangles (meshes, particles, fans); clipped per triangle when a clip is active.
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices);

    // Restricts drawing to the intersection of the current clip and `outline` (convex, pixels).
    void PushClip(const ClipPolygon& outline);
    void PopClip();
    bool HasClip() const { return m_ClipDepth > 0; }
    const ClipPolygon* CurrentClip() const { return m_ClipDepth == 0 ? nullptr : &m_Clips[m_ClipDepth - 1]; }

    const PainterStats& Stats() const { return m_Stats; }

private:
    void Use(TextureId texture);
    void AppendPolygon(std::span<const RenderVertex> polygon);
    void AppendClipped(std::span<const RenderVertex> polygon);
    // Sends an axis-aligned quad through the backend's rectangle path, cut to the clip when the clip
    // is itself an axis-aligned rectangle; false when the quad must go as triangles instead.
    bool TryRect(TextureId texture, const std::array<RenderPoint, 4>& corners, const UvRect& uv, Rgba8 color);

    Renderer& m_Renderer;
    TextureId m_Texture = kNoTexture;
    std::vector<RenderVertex> m_Vertices;
    std::vector<int> m_Indices;
    // The clip stack: the first m_ClipDepth entries; the outlines above stay allocated for reuse.
    std::vector<ClipPolygon> m_Clips;
    std::size_t m_ClipDepth = 0;
    std::vector<RenderVertex> m_ClipSubject;
    std::vector<RenderVertex> m_ClipOut;
    std::vector<RenderVertex> m_ClipScratch;
    PainterStats m_Stats;
};

}  // namespace engine
