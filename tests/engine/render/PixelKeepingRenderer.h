// A renderer that keeps every texture's pixels, so tests can compare what the sprite library made.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

namespace engine {

// Texture calls work on a map of bitmaps, while clearing, drawing and presenting do nothing and
// ReadPixels comes back empty. A test can therefore check what was uploaded, through Pixels, but
// not what was drawn.
class PixelKeepingRenderer final : public Renderer {
public:
    int Width() const override { return 64; }
    int Height() const override { return 64; }
    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) override {
        Bitmap b(width, height);
        // The span's length is not compared with width * height, so the caller has to pass exactly
        // that many pixels for the bitmap to stay consistent.
        b.pixels.assign(argb.begin(), argb.end());
        m_Textures[m_Next] = std::move(b);
        // Ids count up from 1 and are not reused, so a destroyed id reads as unknown instead of
        // naming a newer texture.
        return m_Next++;
    }
    bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) override {
        auto it = m_Textures.find(id);
        if (it == m_Textures.end()) {
            return false;
        }
        // Only the pixels are replaced; the size stays as it was at creation.
        it->second.pixels.assign(argb.begin(), argb.end());
        return true;
    }
    void DestroyTexture(TextureId id) override { m_Textures.erase(id); }
    bool TextureSize(TextureId id, int& width, int& height) const override {
        auto it = m_Textures.find(id);
        if (it == m_Textures.end()) {
            return false;
        }
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    void Clear(Rgba8) override {}
    void DrawTriangles(TextureId, std::span<const RenderVertex>, std::span<const int>) override {}
    void Present() override {}
    std::vector<std::uint32_t> ReadPixels() override { return {}; }

    // The pixels of a live texture; an empty bitmap for an unknown one.
    Bitmap Pixels(TextureId id) const {
        // Returns a copy, which stays as it is when the texture is later updated or destroyed.
        auto it = m_Textures.find(id);
        return it == m_Textures.end() ? Bitmap{} : it->second;
    }

private:
    TextureId m_Next = 1;
    std::map<TextureId, Bitmap> m_Textures;
};

}  // namespace engine
