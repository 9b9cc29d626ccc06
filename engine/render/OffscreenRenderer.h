// A renderer backend that draws into memory with SDL's software renderer and writes PNG files.
//
// Used by headless runs (--headless --screenshot), the CLI's pictures and tests; it needs no video
// driver, so it works under SDL_VIDEODRIVER=dummy. Draws exactly as the window does.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/SdlRenderer.h"

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
public:
    // Returns null (and logs) when the size is not positive or SDL cannot make the target.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;

    void Present() override;
    // Writes the current pixels as an opaque-or-not RGBA PNG; false (logged) on failure.
    bool SavePng(const std::filesystem::path& path);

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* m_Surface = nullptr;
};

}  // namespace engine
