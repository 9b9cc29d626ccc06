/*
 * Draws through an SDL_Renderer, looking texture ids up in m_Textures for each textured draw. On
 * SDL's software renderer it also keeps every texture's pixels, so that m_Variants can make copies
 * at the exact size and tint, and it snaps rectangles to whole pixels; otherwise DrawRect hands
 * SDL float rectangles. Two pieces of SDL state are kept between calls: the draw blend mode stays
 * BLEND and texture modulation stays white, so code that changes either puts it back. Variants are
 * dropped whenever their texture changes or goes away.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/Log.h"

namespace engine {

// m_Software decides whether pixels are kept, whether rectangles snap to whole pixels and what
// PrefersRects() answers. It stays false if SDL cannot describe the renderer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_Renderer(renderer) {
    if (m_Renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

SdlRenderer::~SdlRenderer() {
    ReleaseNative();
}

// Textures go before the renderer, because SDL frees a renderer's remaining textures along with it
// and the stored handles would then dangle. Nulling m_Renderer makes a second call harmless, so a
// subclass may call this before the destructor does.
void SdlRenderer::ReleaseNative() {
    m_Variants.Clear();
    for (auto& [id, entry] : m_Textures) {
        SDL_DestroyTexture(entry.texture);
    }
    m_Textures.clear();
    if (m_Renderer != nullptr) {
        SDL_DestroyRenderer(m_Renderer);
        m_Renderer = nullptr;
    }
}

int SdlRenderer::Width() const {
    int w = 0;
    int h = 0;
    if (m_Renderer != nullptr) {
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    }
    return w;
}

int SdlRenderer::Height() const {
    int w = 0;
    int h = 0;
    if (m_Renderer != nullptr) {
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    }
    return h;
}

bool SdlRenderer::IsAccelerated() const {
    SDL_RendererInfo info{};
    if (m_Renderer == nullptr || SDL_GetRendererInfo(m_Renderer, &info) != 0) {
        return false;
    }
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// `argb` may be longer than needed, but not shorter; the product is taken in size_t so that large
// sizes do not overflow int.
TextureId SdlRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> argb) {
    if (m_Renderer == nullptr || width <= 0 || height <= 0 ||
        argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        platform::LogError("CreateTexture: bad size or missing renderer");
        return kNoTexture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        platform::LogError(std::string("CreateTexture: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    // Ids count up from 1 and are not handed back by DestroyTexture, so a stale id is simply not
    // found instead of naming a newer texture.
    const TextureId id = m_NextId++;
    TextureEntry entry{texture, width, height, {}};
    if (m_Software) {
        entry.pixels.assign(argb.begin(), argb.begin() + static_cast<std::ptrdiff_t>(width) * height);
    }
    m_Textures[id] = std::move(entry);
    return id;
}

// The size comes from the stored entry, so the caller must supply at least that many words. False
// also covers too few words and an upload SDL refuses.
bool SdlRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end() || argb.size() < static_cast<std::size_t>(it->second.width) *
                                                    static_cast<std::size_t>(it->second.height)) {
        return false;
    }
    // Cached variants were made from the old pixels and would go on being drawn if they stayed.
    m_Variants.Drop(id);
    if (m_Software) {
        it->second.pixels.assign(
            argb.begin(), argb.begin() + static_cast<std::ptrdiff_t>(it->second.width) * it->second.height);
    }
    return SDL_UpdateTexture(it->second.texture, nullptr, argb.data(), it->second.width * 4) == 0;
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) {
        return;
    }
    m_Variants.Drop(id);
    SDL_DestroyTexture(it->second.texture);
    m_Textures.erase(it);
}

// The pointer refers into the map entry, so it lasts until the texture is destroyed or the
// renderer released; UpdateTexture replaces the contents behind it.
const std::vector<std::uint32_t>* SdlRenderer::SoftwarePixels(TextureId id) const {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end() || it->second.pixels.empty()) {
        return nullptr;
    }
    return &it->second.pixels;
}

bool SdlRenderer::TextureSize(TextureId id, int& width, int& height) const {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) {
        return false;
    }
    width = it->second.width;
    height = it->second.height;
    return true;
}

void SdlRenderer::Clear(Rgba8 color) {
    if (m_Renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_Renderer);
}

// An unknown id draws nothing, while kNoTexture passes a null texture and leaves just the vertex
// colours.
void SdlRenderer::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
    if (m_Renderer == nullptr || vertices.empty() || indices.size() < 3) {
        return;
    }
    SDL_Texture* native = nullptr;
    if (texture != kNoTexture) {
        auto it = m_Textures.find(texture);
        if (it == m_Textures.end()) {
            return;
        }
        native = it->second.texture;
    }
    // The cast below reads Rgba8 as SDL_Color. The assertion checks the size alone, so the r, g,
    // b, a member order has to stay the same as well.
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    const RenderVertex* v = vertices.data();
    const int stride = static_cast<int>(sizeof(RenderVertex));
    // SDL steps through the interleaved vertices by stride, so nothing is copied. Leftover indices
    // that do not fill a triangle are cut off: 7 indices become 7 / 3 * 3 = 6.
    SDL_RenderGeometryRaw(m_Renderer, native, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->u, stride, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size() / 3 * 3), static_cast<int>(sizeof(int)));
}

// `dst` must have the variant's own size, since source and target offsets are shared. For a 100x50
// target with core {10, 5, 80, 40}, the strips are 100x5 above and below and 10x40 at either side,
// so no pixel is drawn twice.
void SdlRenderer::BlitVariant(const VariantTextures& v, const SDL_Rect& dst) {
    const SDL_Rect& c = v.core;
    if (v.opaque == nullptr || c.w <= 0 || c.h <= 0) {
        SDL_RenderCopy(m_Renderer, v.blended, nullptr, &dst);
        return;
    }
    // The opaque core without blending, then the four strips around it with blending.
    auto copy = [&](SDL_Texture* t, int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) {
            return;
        }
        const SDL_Rect src{x, y, w, h};
        const SDL_Rect to{dst.x + x, dst.y + y, w, h};
        SDL_RenderCopy(m_Renderer, t, &src, &to);
    };
    copy(v.opaque, c.x, c.y, c.w, c.h);
    copy(v.blended, 0, 0, dst.w, c.y);
    copy(v.blended, 0, c.y + c.h, dst.w, dst.h - c.y - c.h);
    copy(v.blended, 0, c.y, c.x, c.h);
    copy(v.blended, c.x + c.w, c.y, dst.w - c.x - c.w, c.h);
}

void SdlRenderer::FillRect(const SDL_FRect& dst, Rgba8 color) {
    if (m_Software) {
        // Both edges are rounded, not the width, so rectangles that share an edge meet without gap
        // or overlap: x 0.4 and width 10.2 cover pixels 0 up to 11.
        const int x0 = static_cast<int>(std::lround(dst.x));
        const int y0 = static_cast<int>(std::lround(dst.y));
        const SDL_Rect pixels{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                              static_cast<int>(std::lround(dst.y + dst.h)) - y0};
        if (pixels.w <= 0 || pixels.h <= 0) {
            return;
        }
        if (color.a == 255) {
            // Nothing to blend: a plain fill, many times faster than SDL's blending fill.
            SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, 255);
            SDL_RenderFillRect(m_Renderer, &pixels);
            SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        // A translucent fill blends faster as a copy of a ready-made block of that colour.
        static const std::uint32_t kWhite = 0xFFFFFFFFu;
        // The block is one white texel tinted with `color` and stretched to the target size, so
        // each colour and size has its own key. If the cache returns null, SDL's blending fill
        // below takes over.
        const VariantKey key{kSolidFillKey, color, 0, 0, 1, 1, pixels.w, pixels.h};
        if (const VariantTextures* block =
                m_Variants.Get(m_Renderer, key, std::span<const std::uint32_t>(&kWhite, 1), 1, m_Frame)) {
            SDL_RenderCopy(m_Renderer, block->blended, nullptr, &pixels);
            return;
        }
    }
    SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(m_Renderer, &dst);
}

void SdlRenderer::DrawRect(TextureId texture, const PixelRect& d, const UvRect& uv, Rgba8 color) {
    if (m_Renderer == nullptr || d.w <= 0.0f || d.h <= 0.0f || color.a == 0) {
        return;
    }
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    if (texture == kNoTexture) {
        FillRect(dst, color);
        return;
    }
    auto it = m_Textures.find(texture);
    if (it == m_Textures.end()) {
        return;
    }
    const TextureEntry& entry = it->second;
    const float w = static_cast<float>(entry.width);
    const float h = static_cast<float>(entry.height);
    SDL_Rect src{static_cast<int>(std::lround(uv.u0 * w)), static_cast<int>(std::lround(uv.v0 * h)), 0, 0};
    // A range narrower than a texel can round to nothing, so at least one is kept: on a width of
    // 64, u 0.5 to 0.505 rounds to 32 at both ends.
    src.w = std::max(1, static_cast<int>(std::lround(uv.u1 * w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(uv.v1 * h)) - src.y);
    const bool plain = color == Rgba8{255, 255, 255, 255};
    if (m_Software) {
        // Whole destination pixels, so a copy made at exactly that size is blitted unscaled.
        const int x0 = static_cast<int>(std::lround(d.x));
        const int y0 = static_cast<int>(std::lround(d.y));
        const SDL_Rect dstPixels{x0, y0, static_cast<int>(std::lround(d.x + d.w)) - x0,
                                 static_cast<int>(std::lround(d.y + d.h)) - y0};
        if (dstPixels.w <= 0 || dstPixels.h <= 0) {
            return;
        }
        // Already the right size and untinted, so the texture itself serves as the copy. This
        // relies on its modulation being white.
        if (plain && dstPixels.w == src.w && dstPixels.h == src.h) {
            SDL_RenderCopy(m_Renderer, entry.texture, &src, &dstPixels);
            return;
        }
        // Small tinted pictures (particles, fading icons) change colour too often to be worth a copy
        // each, and cost little through SDL's own modulation.
        const bool small = dstPixels.w * dstPixels.h < kMinTintedVariantPixels;
        // The key holds source region, colour and target size, so a change in any of them asks for
        // a different copy. A 64x63 tinted target (4032 pixels) counts as small and skips the
        // cache; 64x64 (4096) does not.
        const VariantKey key{texture, color, src.x, src.y, src.w, src.h, dstPixels.w, dstPixels.h};
        const VariantTextures* variant =
            (plain || !small) ? m_Variants.Get(m_Renderer, key, entry.pixels, entry.width, m_Frame) : nullptr;
        if (variant != nullptr) {
            BlitVariant(*variant, dstPixels);
            return;
        }
    }
    SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(entry.texture, color.a);
    SDL_RenderCopyF(m_Renderer, entry.texture, &src, &dst);
    // Back to white, because the direct copy above draws this texture without setting its
    // modulation.
    if (!plain) {
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, 255);
    }
}

void SdlRenderer::Present() {
    // The frame number is handed to m_Variants with each request, so it has to advance once per
    // frame.
    ++m_Frame;
    if (m_Renderer != nullptr) {
        SDL_RenderPresent(m_Renderer);
    }
}

std::vector<std::uint32_t> SdlRenderer::ReadPixels() {
    const int w = Width();
    const int h = Height();
    std::vector<std::uint32_t> pixels;
    if (m_Renderer == nullptr || w <= 0 || h <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Rows are packed without padding, w * 4 bytes each. A failed read returns an empty vector,
    // not half-filled pixels.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        platform::LogError(std::string("ReadPixels: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

}  // namespace engine
