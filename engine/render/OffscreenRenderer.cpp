#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

#include <string>

#include "platform/Log.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        platform::LogError("Offscreen target: bad size " + std::to_string(width) + "x" +
                           std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        platform::LogError(std::string("Offscreen target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        platform::LogError(std::string("Offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, renderer));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), m_Surface(surface) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The SDL renderer draws into the surface, so it must go first.
    ReleaseNative();
    SDL_FreeSurface(m_Surface);
}

void OffscreenRenderer::Present() {
    SdlRenderer::Present();
    if (Native() != nullptr) {
        SDL_RenderFlush(Native());
    }
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) {
    if (m_Surface == nullptr || Native() == nullptr) {
        return false;
    }
    SDL_RenderFlush(Native());
    if (IMG_SavePNG(m_Surface, path.string().c_str()) != 0) {
        platform::LogError("Cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
