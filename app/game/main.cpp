// Entry point of the game: parses the options and runs the frame loop.
//
// Until the window exists the game runs headless: a small demo scene for --frames N frames
// (or until SIGINT / SIGTERM). Exit codes: 0 normal end, 2 bad options.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AppOptions.h"
#include "app/common/DemoScene.h"
#include "app/common/FrameLoop.h"
#include "engine/core/Engine.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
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
    app::ApplyAppOptions(options);
    if (!options.headless) {
        platform::LogWarning("This build has no window yet; running headless");
    }

    std::unique_ptr<engine::Clock> clock;
    if (options.fixedStep) {
        clock = std::make_unique<engine::FixedStepClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::Engine engine(std::move(clock));
    engine.sceneManager().Load(app::BuildDemoScene);

    app::FrameLoop::InstallSignalHandlers();
    // A fixed-step headless run has no reason to wait for the wall clock.
    app::FrameLoop loop(engine, options.frames, !options.fixedStep);
    loop.Run();
    return 0;
}
