// One frame of game logic in the real game scene, headless, with 15 tubes on the board and 3 pours
// running at once (goal: under 0.5 ms). Nothing is drawn: this measures the game, not the renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/GameConfig.h"
#include "engine/core/Engine.h"
#include "framework/BaseBehaviour.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GameController.h"
#include "gameplay/ITubeHost.h"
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
    GameFrame() {
        platform::SetMinimumLevel(platform::LogLevel::Error);
        Orlix::EventController::ResetStatics();
        Controllers::Clear();
        Orlix::Pool::ClearAll();
        BaseBehaviour::ClearFindCache();
        PrefabHelper::Reset();
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->sceneManager().Load([](engine::Scene& s) { scene::BuildGameScene(s, {}); });
        m_Engine->Frame();
        GameConfig& config = *Orlix::Pool::Get<GameConfig>();
        config.listLevelTutorial.data.resize(2, FifteenTubes());
        config.listLevelTutorial.data[1] = FifteenTubes();
    }
    ~GameFrame() {
        m_Engine->sceneManager().scene().DestroyAllImmediate(false);
        m_Engine.reset();
        Orlix::EventController::ResetStatics();
        Controllers::Clear();
        Orlix::Pool::ClearAll();
        IPlayerSecretHost::Install(nullptr);
        Orlix::ITubeHost::Register(nullptr, nullptr);
        platform::SetSettings(nullptr);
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

private:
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

}  // namespace
