// Ready-made copies of texture regions at the exact pixel size and tint they are drawn with, for
// SDL's software renderer.
//
// The software blitter is fast only for an unscaled copy without colour or alpha modulation; a
// scaled or tinted copy costs it several times more per pixel. So the software backend draws
// rectangles from copies made once here: the source region resampled (bilinear, on premultiplied
// alpha so edges do not darken) to the destination size, with the tint multiplied in. Copies are
// dropped least recently used first beyond a pixel budget, and with their texture.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct VariantKey {
    TextureId texture = kNoTexture;
    Rgba8 tint;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int dstW = 0, dstH = 0;
    bool operator==(const VariantKey&) const = default;
};

struct VariantKeyHash {
    std::size_t operator()(const VariantKey& k) const noexcept;
};

// A variant ready to blit: the blended copy, and where it has one, an opaque copy (no blending)
// of its fully opaque core rectangle, which SDL copies several times faster.
struct VariantTextures {
    SDL_Texture* blended = nullptr;
    SDL_Texture* opaque = nullptr;
    SDL_Rect core{0, 0, 0, 0};  // in the variant's pixels; empty without an opaque copy
};

// The largest rectangle found (centred insets and the bands through the centre) whose pixels are
// all fully opaque; empty when the centre pixel is not.
SDL_Rect FindOpaqueCore(std::span<const std::uint32_t> pixels, int width, int height);

// Resamples a region of `src` (srcWidth wide) to dstW x dstH and multiplies in the tint.
std::vector<std::uint32_t> MakeVariantPixels(std::span<const std::uint32_t> src, int srcWidth,
                                             const VariantKey& key);

class TextureVariantCache {
public:
    explicit TextureVariantCache(std::size_t budgetPixels = 16u * 1024u * 1024u) : m_Budget(budgetPixels) {}
    ~TextureVariantCache() { Clear(); }
    TextureVariantCache(const TextureVariantCache&) = delete;
    TextureVariantCache& operator=(const TextureVariantCache&) = delete;

    // The copy for `key`, made from the texture's pixels on first use; null when it cannot be made
    // (too big for the budget, or SDL refused).
    const VariantTextures* Get(SDL_Renderer* renderer, const VariantKey& key,
                               std::span<const std::uint32_t> pixels, int textureWidth, std::uint64_t frame);
    void Drop(TextureId texture);
    void Clear();
    std::size_t Count() const { return m_Entries.size(); }

private:
    struct Entry {
        VariantTextures textures;
        std::size_t pixels = 0;
        std::uint64_t lastUse = 0;
    };
    static void Release(Entry& e);
    std::unordered_map<VariantKey, Entry, VariantKeyHash> m_Entries;
    std::size_t m_Budget;
    std::size_t m_Pixels = 0;
};

}  // namespace engine
