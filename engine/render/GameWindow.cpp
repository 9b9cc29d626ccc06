/*
 * Opens the SDL window with a renderer bound to it and tears both down in reverse order. Create
 * performs each step that can fail and passes the finished handles to the private constructor, so
 * an object comes into being only with both a window and a renderer. PixelScale combines the
 * window's size in points with the renderer's size in pixels.
 */
#include "engine/render/GameWindow.h"

#include "platform/Log.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::LogError(std::string("Cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        platform::LogError(std::string("Cannot open the window: ") + SDL_GetError());
        // No GameWindow exists yet whose destructor could clean up, so each failure path undoes
        // the steps already taken.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        platform::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                             "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        platform::LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(window, std::make_unique<WindowRenderer>(renderer)));
}

GameWindow::GameWindow(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer)
    : m_Window(window), m_Renderer(std::move(renderer)) {}

GameWindow::~GameWindow() {
    // Left to the member destructors, the renderer would outlive the window it was made for and
    // the video subsystem.
    m_Renderer.reset();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::SizeInPoints(int& width, int& height) const {
    SDL_GetWindowSize(m_Window, &width, &height);
}

float GameWindow::PixelScale() const {
    int w = 0;
    int h = 0;
    SizeInPoints(w, h);
    // 2560 pixels across 1280 points give 2.0; a zero width gives 1.0 instead of a division by
    // zero.
    return w > 0 ? static_cast<float>(m_Renderer->Width()) / static_cast<float>(w) : 1.0f;
}

void GameWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(m_Window, title.c_str());
}

}  // namespace engine
