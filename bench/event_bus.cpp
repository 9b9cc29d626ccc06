// Named-event delivery and one frame's update fan-out over a dispatcher with the game's ten controllers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/BaseController.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventHooks.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

using namespace Orlix;

namespace {

// Measures raising one named event and running one engine frame, each with ten Listener components
// below a single dispatcher. Board must be built first: it resets the shared statics, creates the
// tree and runs one frame, and its destructor clears the statics again for the next benchmark. The
// listeners add to their own seen total on both paths, so each delivery has a small real effect.
class Listener final : public engine::Cloneable<Listener, Orlix::BaseController>,
                       public Orlix::IEventListener,
                       public Orlix::IEventUpdate {
public:
    Listener() = default;
    Listener(const Listener& other) = default;
    std::int64_t seen = 0;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override {
        if (gameEvent == EventList::GamePlay::ADD_MONEY) {
            if (const auto* gold = EventParam::As<std::int64_t>(param.p0)) {
                seen += *gold;
            }
        }
    }
    void BehaviourUpdate(float deltaTime) override { seen += deltaTime > 0.0f ? 1 : 0; }
};

struct Board {
    Board() {
        // The settings store and the cleared statics come before any object is created, so no
        // state from an earlier benchmark reaches the new tree.
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        Orlix::EventController::ResetStatics();
        engine::GameObject* root = engine.scene().CreateObject("Dispatcher");
        for (int i = 0; i < 10; ++i) {
            root->CreateChild("Controller" + std::to_string(i))->AddComponent<Listener>();
        }
        // Added last, when the ten controllers already hang below the root; the frame that follows
        // lets the components start before timing.
        root->AddComponent<Orlix::EventController>();
        engine.Frame();
    }
    // This body runs before the engine member is destroyed, so the statics are cleared while the
    // scene still exists.
    ~Board() {
        Orlix::EventController::ResetStatics();
        Controllers::Clear();
        Orlix::Pool::ClearAll();
    }
    engine::Engine engine;
};

void BM_RaiseEventTenListeners(benchmark::State& state) {
    Board board;
    // The amount is an explicit std::int64_t because that is the type the listener asks for; a
    // delivery adds 5 to its total.
    const EventParam param({}, std::int64_t{5});
    for (auto _ : state) {
        Orlix::EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, param);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseEventTenListeners);

void BM_FrameWithTenControllers(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.engine.Frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithTenControllers);

}  // namespace
