// The desktop window the game is played in, with its renderer backend.
//
// Resizable, HiDPI aware (the renderer draws in physical pixels; PixelScale() tells how many per
// window point) and vsynced where the driver allows. The renderer is hardware accelerated when SDL
// offers it, otherwise SDL's software renderer. Owns SDL's video subsystem for its lifetime.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace engine {

class WindowRenderer final : public SdlRenderer {
public:
    explicit WindowRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer) {}
};

class GameWindow {
public:
    // Null (logged) when no video driver can open a window.
    static std::unique_ptr<GameWindow> Create(const std::string& title, int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    WindowRenderer& Renderer() { return *m_Renderer; }
    SDL_Window* Native() const { return m_Window; }
    // Window size in points (what SDL mouse events report).
    void SizeInPoints(int& width, int& height) const;
    // Physical pixels per point (2 on a typical HiDPI screen).
    float PixelScale() const;
    void SetTitle(const std::string& title);

private:
    GameWindow(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer);
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<WindowRenderer> m_Renderer;
};

}  // namespace engine
