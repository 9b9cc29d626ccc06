// Entry point of the game: parses the options, opens the window (or the offscreen target with
// --headless) and runs the game scene in the frame loop. Keyboard: U undo, R restart, H hint,
// Escape quits.
//
// Exit codes: 0 normal end, 1 no window or picture could be made, the screenshot failed or the run
// stopped on an unexpected error (printed as one line), 2 bad options.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AppOptions.h"
#include "app/common/Display.h"
#include "app/common/FrameLoop.h"
#include "engine/core/Engine.h"
#include "platform/Log.h"
#include "scene/GameScene.h"
#include "sdk/SdkSettings.h"

namespace {

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "orlix-pour: %s\n%s", error.c_str(), app::AppUsage("orlix-pour").c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::AppUsage("orlix-pour").c_str(), stdout);
        return 0;
    }
    if (options.screenshot && !options.headless) {
        std::fprintf(stderr, "orlix-pour: --screenshot needs --headless\n%s",
                     app::AppUsage("orlix-pour").c_str());
        return 2;
    }
    app::ApplyAppOptions(options);

    // Headless runs are reproducible: they always use the fixed-step clock.
    const bool fixedStep = options.fixedStep || options.headless;
    std::unique_ptr<engine::Clock> clock;
    if (fixedStep) {
        clock = std::make_unique<engine::FixedStepClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::Engine engine(std::move(clock));
    if (fixedStep) {
        sdk::SetSettings(sdk::Settings().WithoutLatency());
    }

    std::unique_ptr<app::Display> display = options.headless
                                                ? app::Display::CreateOffscreen(options.width, options.height)
                                                : app::Display::CreateWindowed(options.width, options.height);
    if (display == nullptr) {
        std::fprintf(stderr, "orlix-pour: %s\n",
                     options.headless ? "cannot make the offscreen picture"
                                      : "cannot open the window (try --headless where there is no display)");
        return 1;
    }
    display->Attach(engine);
    if (options.headless && !options.screenshot) {
        // Nobody sees a headless frame unless it is written out: skip drawing, keep the input.
        engine.SetPresenter(nullptr);
    }
    scene::GameSceneOptions sceneOptions;
    sceneOptions.autoplay = options.autoplay;
    sceneOptions.levelLimit = options.levels;
    sceneOptions.overrides = options.sets;
    sceneOptions.acceptConsentByTap = options.headless;
    engine.sceneManager().Load([sceneOptions](engine::Scene& s) { scene::BuildGameScene(s, sceneOptions); });

    app::FrameLoop::InstallSignalHandlers();
    // The window paces itself on vsync and the real clock; headless runs go as fast as they can.
    app::FrameLoop loop(engine, options.frames, !options.headless);
    loop.Run();

    int code = 0;
    if (options.screenshot) {
        if (display->SaveScreenshot(*options.screenshot)) {
            platform::Log("Screenshot written to " + options.screenshot->string());
        } else {
            code = 1;
        }
    }
    display->Detach();
    engine.sceneManager().scene().DestroyAllImmediate(false);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orlix-pour: stopped on an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orlix-pour: stopped on an unexpected error\n");
    }
    return 1;
}
