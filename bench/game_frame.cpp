// One frame of game logic in the real game scene, headless, with 15 tubes on the board and 3 pours
// running at once (goal: under 0.5 ms). Nothing is drawn: this measures the game, not the renderer.
// Beside it, an autoplay frame against an idle frame of the same scene (goal: at most twice the
// idle one), undrawn and drawn into the offscreen target through the retained renderer the game
// uses (goal for a drawn autoplay frame: at most three times bench_bare_sdl's clear and present).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RetainedRenderer.h"
#include "engine/ui/UiPresenter.h"
#include "framework/BaseBehaviour.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GameController.h"
#include "gameplay/ITubeHost.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "player/PlayerSecret.h"
#include "player/PlayerSecretHost.h"
#include "scene/GameScene.h"

using namespace Orlix;

namespace {

// 15 tubes: three sources (0-2) whose top layers go to three partly filled targets (3-5); the other
// nine are full, so no tap reaches them.
LevelData FifteenTubes() {
    LevelData level;
    level.numberTube = 15;
    level.tubes = {{{0, 1, 2, 3}}, {{1, 2, 3, 4}}, {{2, 3, 4, 5}}, {{0, 6}}, {{1, 6}}, {{2, 6}}};
    for (int i = 0; i < 9; ++i) {
        level.tubes.push_back({{i % 7, (i + 1) % 7, (i + 2) % 7, (i + 3) % 7}});
    }
    return level;
}

class GameFrame {
public:
    explicit GameFrame(scene::GameSceneOptions options = {}, bool drawn = false) {
        platform::SetMinimumLevel(platform::LogLevel::Error);
        scene::ResetGameProcessState();
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        // What the game writes beside its settings (analytics logs, the reminder schedule) goes to a
        // folder of the benchmark's own, never to the player's data folder.
        m_DataDir = (std::filesystem::temp_directory_path() / "orlix-pour-bench-XXXXXX").string();
        if (mkdtemp(m_DataDir.data()) == nullptr) {
            m_DataDir.clear();
        }
        platform::SetDataDir(m_DataDir.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(m_DataDir));
        m_Engine = std::make_unique<engine::Engine>();
        if (drawn) {
            m_Target = engine::OffscreenRenderer::Create(540, 960);
            m_Retained = std::make_unique<engine::RetainedRenderer>(*m_Target);
            m_Graphics = std::make_unique<engine::Graphics>(*m_Retained);
            m_Presenter = std::make_unique<engine::UiPresenter>(*m_Graphics);
            m_Engine->SetPresenter(m_Presenter.get());
        }
        m_Engine->sceneManager().Load([options](engine::Scene& s) { scene::BuildGameScene(s, options); });
        m_Engine->Frame();
        GameConfig& config = *Orlix::Pool::Get<GameConfig>();
        config.listLevelTutorial.data.resize(2, FifteenTubes());
        config.listLevelTutorial.data[1] = FifteenTubes();
    }
    ~GameFrame() {
        m_Engine->sceneManager().scene().DestroyAllImmediate(false);
        m_Engine.reset();
        m_Presenter.reset();
        m_Graphics.reset();
        m_Retained.reset();
        m_Target.reset();
        scene::ResetGameProcessState();
        platform::SetSettings(nullptr);
        platform::SetDataDir({});
        if (!m_DataDir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_DataDir, ignored);
        }
    }

    // A fresh board with the three pours started and under way.
    void StartPours() {
        Orlix::Pool::Get<Orlix::PlayerSecret>()->level = 1;
        Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
        auto* controller = Controllers::Get<Orlix::GameController>();
        for (int pour = 0; pour < 3; ++pour) {
            controller->TubeClickAction(pour);
            Frames(15);
            controller->TubeClickAction(pour + 3);
            Frames(2);
        }
    }
    bool PoursRunning() const { return !Controllers::Get<Orlix::GameController>()->IsPouringAllDone(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_Engine->Frame();
        }
    }
    engine::Engine& engine() { return *m_Engine; }
    const engine::RetainedRenderer* retained() const { return m_Retained.get(); }

private:
    std::unique_ptr<engine::OffscreenRenderer> m_Target;
    std::unique_ptr<engine::RetainedRenderer> m_Retained;
    std::unique_ptr<engine::Graphics> m_Graphics;
    std::unique_ptr<engine::UiPresenter> m_Presenter;
    std::string m_DataDir;
    std::unique_ptr<engine::Engine> m_Engine;
};

void BM_GameFrameFifteenTubesThreePours(benchmark::State& state) {
    GameFrame game;
    game.StartPours();
    for (auto _ : state) {
        if (!game.PoursRunning()) {
            state.PauseTiming();
            game.StartPours();
            state.ResumeTiming();
        }
        game.engine().Frame();
    }
}
BENCHMARK(BM_GameFrameFifteenTubesThreePours)->Unit(benchmark::kMicrosecond);

// The dealt first level, left alone (arg 1: drawn) or played by the autoplay through the hint
// solver and its playback, level after level (arg 1: drawn). The drawn counters say how many frames
// the retained renderer drew and how many it left as they were.
void RunSceneFrames(benchmark::State& state, bool autoplay) {
    scene::GameSceneOptions options;
    options.autoplay = autoplay;
    options.acceptConsentByTap = true;
    const bool drawn = state.range(0) != 0;
    GameFrame game(options, drawn);
    game.Frames(120);
    for (auto _ : state) {
        game.engine().Frame();
    }
    if (const engine::RetainedRenderer* retained = game.retained()) {
        state.counters["shown"] = static_cast<double>(retained->Stats().framesShown);
        state.counters["skipped"] = static_cast<double>(retained->Stats().framesSkipped);
        state.counters["mended"] = static_cast<double>(retained->Stats().framesMended);
    }
}
void BM_GameIdleFrame(benchmark::State& state) {
    RunSceneFrames(state, false);
}
void BM_GameAutoplayFrame(benchmark::State& state) {
    RunSceneFrames(state, true);
}
BENCHMARK(BM_GameIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameAutoplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
