/*
 * Builds the drawing stack over either a window or an offscreen target and lends it to an engine.
 * Both factories create the backend first and pass its renderer to Init, which layers the retained
 * renderer, graphics, presenter and input on it, each built from the one before. Attach gives the
 * engine plain pointers to this object and its presenter, so they must be withdrawn by Detach
 * before either goes away.
 */
#include "app/common/Display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/Log.h"

namespace Orlix::app {

bool Display::HasDisplay() {
    // SDL counts subsystem starts, so the matching quit below leaves video running if something
    // else had already started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The name is copied while the subsystem is still up; a null driver becomes an empty name and
    // counts as no display.
    const std::string name = driver != nullptr ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !name.empty() && name != "offscreen" && name != "dummy";
}

std::unique_ptr<Display> Display::CreateWindowed(int width, int height) {
    auto window = engine::GameWindow::Create(kTitle, width, height);
    if (window == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    d->m_Window = std::move(window);
    d->m_Translator = std::make_unique<engine::SdlEventTranslator>();
    d->Init(d->m_Window->Renderer());
    // Has to follow Init, which creates m_Input.
    d->m_Input->ReadSdlEvents(d->m_Translator.get());
    if (!d->m_Window->Renderer().IsAccelerated()) {
        platform::LogWarning("Drawing with SDL's software renderer");
    }
    return d;
}

std::unique_ptr<Display> Display::CreateOffscreen(int width, int height) {
    auto target = engine::OffscreenRenderer::Create(width, height);
    if (target == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    d->m_Offscreen = std::move(target);
    d->Init(*d->m_Offscreen);
    return d;
}

void Display::Init(engine::Renderer& renderer) {
    m_Retained = std::make_unique<engine::RetainedRenderer>(renderer);
    m_Graphics = std::make_unique<engine::Graphics>(*m_Retained);
    m_Presenter = std::make_unique<engine::UiPresenter>(*m_Graphics);
    m_Input = std::make_unique<engine::UiInput>(m_Presenter->Viewport());
    // Every sprite file of the assets, in name order so a later file's redefinition is predictable.
    std::error_code ec;
    const std::filesystem::path dir = platform::AssetPath("sprites");
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened yields an empty loop instead of an
    // exception, so no recipes are loaded.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        m_Graphics->Sprites().LoadRecipes(file);
    }
}

Display::~Display() {
    Detach();
    m_Input.reset();
    m_Presenter.reset();
    m_Graphics.reset();  // its textures go before the renderer that made them
    m_Retained.reset();
}

void Display::Attach(engine::Engine& engine) {
    // Clears the hooks of a previously attached engine, which would otherwise keep pointing here.
    Detach();
    m_Engine = &engine;
    engine.SetInputSource(this);
    engine.SetPresenter(m_Presenter.get());
}

void Display::Detach() {
    if (m_Engine != nullptr) {
        m_Engine->SetInputSource(nullptr);
        m_Engine->SetPresenter(nullptr);
        m_Engine = nullptr;
    }
}

void Display::Poll(engine::Engine& engine) {
    // Sizes are refreshed before the poll, so this frame's events are mapped with the window's
    // current scale; an offscreen display has neither object and skips this.
    if (m_Window != nullptr && m_Translator != nullptr) {
        const engine::Renderer& r = m_Window->Renderer();
        m_Translator->SetWindowMetrics(m_Window->PixelScale(), r.Width(), r.Height());
    }
    m_Input->Poll(engine);
    if (m_Translator != nullptr && m_Translator->TakeRedrawRequest()) {
        m_Retained->Invalidate();
    }
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    if (m_Offscreen == nullptr) {
        platform::LogError("A screenshot needs the offscreen display (--headless)");
        return false;
    }
    return m_Offscreen->SavePng(file);
}

}  // namespace Orlix::app
