#include "app/chaos/ChaosRun.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/chaos/ChaosInput.h"
#include "app/chaos/ChaosInvariants.h"
#include "app/common/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/HandOff.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "scene/GameScene.h"
#include "sdk/SdkSettings.h"

namespace Orlix::app {

namespace {

// A chaos run taps the privacy, rating and support buttons many times: the hand-offs are noted in
// the log and answered as started, never sent to the desktop's browser or mail composer.
class NotedLauncher final : public platform::IProcessLauncher {
public:
    platform::Result<void> Launch(const std::vector<std::string>& argv) override {
        platform::Log("Chaos: hand-off not started: " + (argv.empty() ? std::string() : argv.front()));
        return platform::Ok();
    }
};

// Installs a launcher for the run and takes it away again however the run ends.
class LauncherScope {
public:
    explicit LauncherScope(platform::IProcessLauncher& launcher) { platform::SetProcessLauncher(&launcher); }
    ~LauncherScope() { platform::SetProcessLauncher(nullptr); }
    LauncherScope(const LauncherScope&) = delete;
    LauncherScope& operator=(const LauncherScope&) = delete;
};

// A session lasts this many frames plus up to as many again before the quit and the new start.
constexpr int kShortestSession = 2000;
// Frames between two taps of the stuck probe: time for a popup or a screen to answer.
constexpr int kProbeSpacing = 30;

std::string ReplayCommand(const AppOptions& options, std::int64_t frames) {
    std::string command = "orlix-pour --headless --fixed-step --chaos " + std::to_string(*options.chaos) +
                          " --frames " + std::to_string(frames);
    if (options.seed) {
        command += " --seed " + std::to_string(*options.seed);
    }
    for (const auto& [name, value] : options.sets) {
        command += " --set " + name + "=" + value;
    }
    command += " --data-dir \"$(mktemp -d)\"";
    return command;
}

int Report(const AppOptions& options, std::int64_t frame, const ChaosFault& fault, const ChaosInput& input) {
    std::fprintf(stderr, "orlix-pour: chaos seed %d broke \"%s\" at frame %lld: %s\n", *options.chaos,
                 fault.invariant.c_str(), static_cast<long long>(frame), fault.detail.c_str());
    std::fprintf(stderr, "last %zu inputs:\n", input.Recent().size());
    for (const std::string& line : input.Recent()) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::fprintf(stderr, "replay: %s\n", ReplayCommand(options, frame + 1).c_str());
    return 1;
}

// What a quit and a new start of the process would leave behind: nothing but the data folder.
void ResetForNewStart(const AppOptions& options) {
    scene::ResetGameProcessState();
    Orlix::LocalizationWrapper::Clear();
    Orlix::LocalizationStore::Instance().Reset();
    engine::Random::InitState(options.seed.value_or(kFixedStepSeed));
    engine::Tweens::SetGlobalSpeed(1.0f);
    platform::SetSettings(nullptr);  // the next use opens the settings file afresh
}

}  // namespace

int RunChaos(const AppOptions& options) {
    const auto seed = static_cast<std::uint64_t>(*options.chaos);
    std::mt19937_64 sessions(seed * 7919u + 17u);
    NotedLauncher launcher;
    const LauncherScope launcherScope(launcher);
    ChaosInvariants invariants;
    std::unique_ptr<ChaosInput> input;
    std::int64_t frame = 0;
    int sessionCount = 0;
    while (frame < options.frames) {
        ++sessionCount;
        if (sessionCount > 1) {
            ResetForNewStart(options);
        }
        engine::Engine engine(std::make_unique<engine::FixedStepClock>());
        sdk::SetSettings(sdk::Settings().WithoutLatency());
        std::unique_ptr<Display> display = Display::CreateOffscreen(options.width, options.height);
        if (display == nullptr) {
            std::fputs("orlix-pour: cannot make the offscreen picture\n", stderr);
            return 1;
        }
        display->Attach(engine);
        display->input().Focus().SetNumberedTargets(scene::BoardTargets);
        engine.SetPresenter(nullptr);  // nobody looks: the frames are played, not drawn
        if (input == nullptr) {
            input = std::make_unique<ChaosInput>(seed, display->input(), display->presenter().Viewport(),
                                                 options.width, options.height);
        } else {
            input->Bind(display->input(), display->presenter().Viewport());
        }
        scene::GameSceneOptions sceneOptions;
        sceneOptions.overrides = options.sets;
        sceneOptions.acceptConsentByTap = true;
        invariants.AttachSession();
        engine.sceneManager().Load([sceneOptions](engine::Scene& s) { scene::BuildGameScene(s, sceneOptions); });

        const std::int64_t sessionEnd =
            frame + kShortestSession + static_cast<std::int64_t>(sessions() % kShortestSession);
        bool probing = false;
        std::int64_t nextProbe = 0;
        while (frame < options.frames && frame < sessionEnd && !engine.QuitRequested()) {
            if (invariants.Stalled() && !probing) {
                probing = true;
                input->StartProbe();
                nextProbe = frame;
            }
            if (probing && frame >= nextProbe) {
                nextProbe = frame + kProbeSpacing;
                if (!input->ProbeNext(frame)) {
                    return Report(options, frame, invariants.StuckFault(), *input);
                }
            } else if (!probing) {
                input->Step(frame);
            }
            invariants.BeforeInput(input->lastWasBoardInput());
            engine.Frame();
            if (auto fault = invariants.Check(engine::Time::time())) {
                return Report(options, frame, *fault, *input);
            }
            if (!invariants.Stalled()) {
                probing = false;
            }
            ++frame;
        }
        engine.Quit();
        // The quit's own saves and hand-offs are checked like any frame's.
        if (auto fault = invariants.Check(engine::Time::time())) {
            return Report(options, frame, *fault, *input);
        }
        invariants.DetachSession();
        display->Detach();
        engine.sceneManager().scene().DestroyAllImmediate(false);
    }
    std::printf("chaos seed %d: %lld frames in %d sessions, %d levels dealt, every invariant held\n", *options.chaos,
                static_cast<long long>(frame), sessionCount, invariants.levelsDealt());
    return 0;
}

}  // namespace Orlix::app
