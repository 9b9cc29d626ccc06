#include "engine/render/SdlRenderer.h"

#include <cstddef>
#include <string>

#include "platform/Log.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_Renderer(renderer) {
    if (m_Renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderer::~SdlRenderer() {
    ReleaseNative();
}

void SdlRenderer::ReleaseNative() {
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
    m_Textures[id] = TextureEntry{texture, width, height};
    return id;
}

bool SdlRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end() || argb.size() < static_cast<std::size_t>(it->second.width) *
                                                    static_cast<std::size_t>(it->second.height)) {
        return false;
    }
    return SDL_UpdateTexture(it->second.texture, nullptr, argb.data(), it->second.width * 4) == 0;
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) {
        return;
    }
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

void SdlRenderer::Present() {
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
