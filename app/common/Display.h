// Where the game is shown: the desktop window, or an offscreen picture for headless runs, with the
// drawing services, the canvas presenter and the input source hooked into an engine.
//
// The window is "Orlix Pour", resizable, HiDPI aware and vsynced; closing it or pressing Escape
// quits through Engine::Quit, losing focus or minimising pauses. The offscreen display draws the
// same frames into memory and can write the last one as a PNG. Either way a frame that is the same
// as the last one shown is not drawn again (engine::RetainedRenderer). The sprite recipes of assets/sprites
// are registered at creation.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameHooks.h"
#include "engine/input/SdlEventTranslator.h"
#include "engine/input/UiInput.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RetainedRenderer.h"
#include "engine/ui/UiPresenter.h"

namespace Orlix::app {

class Display final : public engine::InputSource {
public:
    static constexpr const char* kTitle = "Orlix Pour";

    // True when SDL finds a real display. Its offscreen and dummy video drivers (which it falls back
    // on without one) open "windows" nobody sees, so they count as no display.
    static bool HasDisplay();
    // A window of width x height points; null (logged) when no window can be opened.
    static std::unique_ptr<Display> CreateWindowed(int width, int height);
    // An offscreen target of width x height pixels; null (logged) when it cannot be made.
    static std::unique_ptr<Display> CreateOffscreen(int width, int height);
    ~Display() override;

    // Sets this display as the engine's input source and presenter (until Detach or destruction).
    void Attach(engine::Engine& engine);
    void Detach();

    // Writes the last drawn frame; only an offscreen display can (false and logged otherwise).
    bool SaveScreenshot(const std::filesystem::path& file);

    engine::Graphics& graphics() { return *m_Graphics; }
    // Frames shown and frames left as they were because nothing on them changed.
    const engine::RetainedStats& frameStats() const { return m_Retained->Stats(); }
    engine::UiInput& input() { return *m_Input; }
    engine::UiPresenter& presenter() { return *m_Presenter; }
    bool windowed() const { return m_Window != nullptr; }

    // Step 1: keeps the pointer mapping in step with the window, then reads input.
    void Poll(engine::Engine& engine) override;

private:
    Display() = default;
    void Init(engine::Renderer& renderer);

    std::unique_ptr<engine::GameWindow> m_Window;
    std::unique_ptr<engine::OffscreenRenderer> m_Offscreen;
    // Between the drawing services and the backend: a frame the same as the last is not drawn.
    std::unique_ptr<engine::RetainedRenderer> m_Retained;
    std::unique_ptr<engine::Graphics> m_Graphics;
    std::unique_ptr<engine::UiPresenter> m_Presenter;
    std::unique_ptr<engine::UiInput> m_Input;
    std::unique_ptr<engine::SdlEventTranslator> m_Translator;
    engine::Engine* m_Engine = nullptr;
};

}  // namespace Orlix::app
