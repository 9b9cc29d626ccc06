// A renderer in front of a backend that draws a frame only where it differs from the last one shown.
//
// The Painter's calls of a frame (Clear, DrawTriangles, DrawRect) are recorded, not passed on; at
// Present the recording is compared with the previous frame's. When they match, and no texture they
// use was made or changed in between, the backend is not touched at all: the window keeps showing
// the last picture and the offscreen target keeps its pixels, which are the same picture. When they
// differ, the calls that differ are the run between the longest common beginning and end of the two
// recordings (where both runs hold as many calls, only the pairs that differ); the pixels those
// calls of either frame may touch, gathered into a few boxes, are the damage. A backend that can
// limit its drawing (the offscreen target) redraws only the damage, with the calls that reach it;
// any other, or a damage over most of the target, gets the whole frame. Either way the picture is
// the one a full redraw gives. Texture calls, sizes and pixel reads go straight to the backend.
// Invalidate() makes the next frame draw in full (a window that was uncovered or resized).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct RetainedStats {
    std::int64_t framesShown = 0;    // replayed into the backend and presented
    std::int64_t framesSkipped = 0;  // same as the last one shown: nothing drawn
    std::int64_t framesMended = 0;   // of the shown ones, redrawn only where they changed
};

class RetainedRenderer final : public Renderer {
public:
    explicit RetainedRenderer(Renderer& backend) : m_Backend(backend) {}

    int Width() const override { return m_Backend.Width(); }
    int Height() const override { return m_Backend.Height(); }
    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) override;
    bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) override;
    void DestroyTexture(TextureId id) override;
    bool TextureSize(TextureId id, int& width, int& height) const override {
        return m_Backend.TextureSize(id, width, height);
    }

    void Clear(Rgba8 color) override;
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) override;
    bool PrefersRects() const override { return m_Backend.PrefersRects(); }
    void Present() override;
    std::vector<std::uint32_t> ReadPixels() override { return m_Backend.ReadPixels(); }

    void Invalidate() { m_Invalid = true; }
    const RetainedStats& Stats() const { return m_Stats; }
    Renderer& Backend() { return m_Backend; }

private:
    enum class Op : std::uint32_t { Clear = 1, Triangles, Rect };
    // More separate changes than this are mended as one box around them all.
    static constexpr std::size_t kMaxDamageBoxes = 8;
    // One recorded call: where its bytes are and the pixels it may touch.
    struct Call {
        std::size_t offset = 0;
        std::size_t size = 0;
        PixelBox bounds;
    };
    // A texture's content version: changes whenever the pixels behind an id may have changed.
    std::uint32_t VersionOf(TextureId id) const;
    template <typename T>
    void Put(const T& value);
    void PutBytes(const void* data, std::size_t size);
    void EndCall(std::size_t offset, PixelBox bounds);
    // Boxes holding every pixel that may differ between the recorded frame and the shown one (the
    // whole target when a Clear differs), at most kMaxDamageBoxes of them.
    std::vector<PixelBox> Damage() const;
    // Replays the calls whose bounds meet `only` (every call when null).
    void Replay(const PixelBox* only);

    Renderer& m_Backend;
    std::vector<std::byte> m_Frame;  // this frame's calls, as they came
    std::vector<std::byte> m_Shown;  // the calls of the frame the backend shows
    std::vector<Call> m_FrameCalls;
    std::vector<Call> m_ShownCalls;
    std::vector<RenderVertex> m_Vertices;  // replay scratch, kept so a steady frame does not allocate
    std::vector<int> m_Indices;
    std::unordered_map<TextureId, std::uint32_t> m_Versions;
    std::uint32_t m_NextVersion = 1;
    bool m_Invalid = true;
    RetainedStats m_Stats;
};

}  // namespace engine
