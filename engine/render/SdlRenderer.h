// The part of a renderer backend shared by the window and the offscreen target: SDL2's renderer.
//
// Owns the SDL textures it creates and the SDL_Renderer handed to it; subclasses decide where the
// pixels go (a window or a memory surface). Geometry goes through SDL_RenderGeometryRaw, so axis-
// aligned quads take SDL's fast rectangle path on the software renderer and everything else is
// rasterised as triangles.
#pragma once

#include <SDL2/SDL.h>

#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/TextureVariantCache.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) override;
    bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) override;
    void DestroyTexture(TextureId id) override;
    bool TextureSize(TextureId id, int& width, int& height) const override;
    void Clear(Rgba8 color) override;
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) override;
    bool PrefersRects() const override { return m_Software; }
    void Present() override;
    std::vector<std::uint32_t> ReadPixels() override;

    bool IsValid() const { return m_Renderer != nullptr; }
    SDL_Renderer* Native() const { return m_Renderer; }
    // Whether SDL gave a hardware-accelerated renderer.
    bool IsAccelerated() const;

protected:
    // Takes ownership of `renderer` (which may be null after a failed creation).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Destroys every texture and the SDL renderer now; later calls do nothing.
    void ReleaseNative();
    // The straight ARGB pixels kept for a texture on the software renderer; null when unknown or
    // not kept.
    const std::vector<std::uint32_t>* SoftwarePixels(TextureId id) const;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // kept on the software renderer to make variants
    };
    void FillRect(const SDL_FRect& dst, Rgba8 color);
    void BlitVariant(const VariantTextures& variant, const SDL_Rect& dst);
    // The variant-cache key of plain colour blocks (no texture has this id).
    static constexpr TextureId kSolidFillKey = 0xFFFFFFFFu;
    static constexpr int kMinTintedVariantPixels = 4096;

    SDL_Renderer* m_Renderer = nullptr;
    bool m_Software = false;
    std::unordered_map<TextureId, TextureEntry> m_Textures;
    // Software renderer only: exact-size, pre-tinted copies (see TextureVariantCache).
    TextureVariantCache m_Variants;
    std::uint64_t m_Frame = 0;
    TextureId m_NextId = 1;
};

}  // namespace engine
