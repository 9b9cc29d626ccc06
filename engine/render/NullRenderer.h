// A renderer that draws nothing and remembers what it was asked to draw: for tests and tools that
// need the UI walk without SDL, and for counting draw calls.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    struct Call {
        TextureId texture = kNoTexture;
        int vertices = 0;
        int triangles = 0;
        bool rect = false;
        Rgba8 color;  // of the first vertex, or of the rectangle
    };

    NullRenderer(int width, int height) : m_Width(width), m_Height(height) {}

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void SetSize(int width, int height) {
        m_Width = width;
        m_Height = height;
    }

    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) override;
    bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) override;
    void DestroyTexture(TextureId id) override { m_Textures.erase(id); }
    bool TextureSize(TextureId id, int& width, int& height) const override;
    void Clear(Rgba8) override { m_Calls.clear(); }
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) override;
    bool PrefersRects() const override { return m_PrefersRects; }
    void SetPrefersRects(bool on) { m_PrefersRects = on; }
    void Present() override { ++m_Frames; }
    std::vector<std::uint32_t> ReadPixels() override { return {}; }

    // The calls since the last Clear (the start of the frame).
    const std::vector<Call>& Calls() const { return m_Calls; }
    int Frames() const { return m_Frames; }
    int LiveTextures() const { return static_cast<int>(m_Textures.size()); }

private:
    int m_Width;
    int m_Height;
    bool m_PrefersRects = false;
    int m_Frames = 0;
    TextureId m_Next = 1;
    std::unordered_map<TextureId, std::pair<int, int>> m_Textures;
    std::vector<Call> m_Calls;
};

}  // namespace engine
