#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/Log.h"

namespace engine {

namespace {
// Pixels of tinted copies kept at most (64 MB).
constexpr std::size_t kTintBudgetPixels = 16u * 1024u * 1024u;

std::uint64_t TintKey(TextureId id, Rgba8 c) {
    return (std::uint64_t{id} << 32) | (std::uint64_t{c.a} << 24) | (std::uint64_t{c.r} << 16) |
           (std::uint64_t{c.g} << 8) | c.b;
}
}  // namespace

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

void SdlRenderer::ReleaseNative() {
    for (auto& [key, tint] : m_Tints) {
        SDL_DestroyTexture(tint.texture);
    }
    m_Tints.clear();
    m_TintPixels = 0;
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
    const TextureId id = m_NextId++;
    TextureEntry entry{texture, width, height, {}};
    if (m_Software) {
        entry.pixels.assign(argb.begin(), argb.begin() + static_cast<std::ptrdiff_t>(width) * height);
    }
    m_Textures[id] = std::move(entry);
    return id;
}

bool SdlRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end() || argb.size() < static_cast<std::size_t>(it->second.width) *
                                                    static_cast<std::size_t>(it->second.height)) {
        return false;
    }
    DropTints(id);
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
    DropTints(id);
    SDL_DestroyTexture(it->second.texture);
    m_Textures.erase(it);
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
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    const RenderVertex* v = vertices.data();
    const int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(m_Renderer, native, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->u, stride, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size() / 3 * 3), static_cast<int>(sizeof(int)));
}

void SdlRenderer::DropTints(TextureId id) {
    for (auto it = m_Tints.begin(); it != m_Tints.end();) {
        if ((it->first >> 32) == id) {
            SDL_DestroyTexture(it->second.texture);
            m_TintPixels -= it->second.pixels;
            it = m_Tints.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::Tinted(TextureId id, const TextureEntry& entry, Rgba8 c) {
    const std::uint64_t key = TintKey(id, c);
    auto found = m_Tints.find(key);
    if (found != m_Tints.end()) {
        found->second.lastUse = m_Frame;
        return found->second.texture;
    }
    const std::size_t count = entry.pixels.size();
    while (m_TintPixels + count > kTintBudgetPixels && !m_Tints.empty()) {
        auto oldest = m_Tints.begin();
        for (auto it = m_Tints.begin(); it != m_Tints.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        SDL_DestroyTexture(oldest->second.texture);
        m_TintPixels -= oldest->second.pixels;
        m_Tints.erase(oldest);
    }
    if (count > kTintBudgetPixels) {
        return nullptr;
    }
    std::vector<std::uint32_t> tinted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = entry.pixels[i];
        const std::uint32_t a = ((p >> 24) * c.a + 127) / 255;
        const std::uint32_t r = (((p >> 16) & 0xFF) * c.r + 127) / 255;
        const std::uint32_t g = (((p >> 8) & 0xFF) * c.g + 127) / 255;
        const std::uint32_t b = ((p & 0xFF) * c.b + 127) / 255;
        tinted[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             entry.width, entry.height);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, tinted.data(), entry.width * 4);
    m_Tints[key] = TintedCopy{texture, count, m_Frame};
    m_TintPixels += count;
    return texture;
}

void SdlRenderer::DrawRect(TextureId texture, const PixelRect& d, const UvRect& uv, Rgba8 color) {
    if (m_Renderer == nullptr || d.w <= 0.0f || d.h <= 0.0f || color.a == 0) {
        return;
    }
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    if (texture == kNoTexture) {
        SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_Renderer, &dst);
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
    src.w = std::max(1, static_cast<int>(std::lround(uv.u1 * w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(uv.v1 * h)) - src.y);
    SDL_Texture* native = entry.texture;
    const bool plain = color == Rgba8{255, 255, 255, 255};
    if (!plain && m_Software) {
        if (SDL_Texture* tinted = Tinted(texture, entry, color)) {
            SDL_RenderCopyF(m_Renderer, tinted, &src, &dst);
            return;
        }
    }
    SDL_SetTextureColorMod(native, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(native, color.a);
    SDL_RenderCopyF(m_Renderer, native, &src, &dst);
    if (!plain) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
}

void SdlRenderer::Present() {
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
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        platform::LogError(std::string("ReadPixels: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

}  // namespace engine
