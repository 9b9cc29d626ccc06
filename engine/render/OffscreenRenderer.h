// A renderer backend that draws into memory and writes PNG files.
//
// Used by headless runs (--headless --screenshot), the CLI's pictures and tests; it needs no video
// driver, so it works under SDL_VIDEODRIVER=dummy. It keeps SDL's software renderer for textures
// and the target surface, but draws with its own loops (SoftwareRaster) straight into the
// surface: rectangles from exact-size premultiplied copies with per-row runs, triangles with a
// scanline rasteriser. It draws the same picture as the window, which uses SDL's renderer.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
public:
    // Returns null (and logs) when the size is not positive or SDL cannot make the target.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;

    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) override;
    bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) override;
    void DestroyTexture(TextureId id) override;
    void Clear(Rgba8 color) override;
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) override;
    bool PrefersRects() const override { return true; }
    // Its pixels stay from frame to frame, so drawing can be limited to a part of them.
    bool LimitDrawing(const PixelBox* box) override;
    void Present() override;
    std::vector<std::uint32_t> ReadPixels() override;
    // Writes the current pixels as an opaque-or-not RGBA PNG; false (logged) on failure.
    bool SavePng(const std::filesystem::path& path);

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);
    // Performs a clear that was put off in case an opaque fill covered the whole target.
    void ApplyPendingClear();
    void DrawTexturedRectAsTriangles(const raster::SpanImage& image, const PixelRect& d, const UvRect& uv,
                                     Rgba8 color);

    static constexpr int kMinTintedVariantPixels = 4096;

    SDL_Surface* m_Surface = nullptr;
    raster::Target m_Target;
    std::optional<Rgba8> m_PendingClear;
    // Premultiplied copies of the textures, for unscaled copies and triangles.
    std::unordered_map<TextureId, raster::SpanImage> m_Images;
    // Exact-size, pre-tinted copies for scaled or tinted rectangles.
    raster::SpanImageCache m_Variants;
    std::uint64_t m_Frame = 0;
};

}  // namespace engine
