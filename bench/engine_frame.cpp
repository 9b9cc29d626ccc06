// One engine frame with 5,000 active objects, 1,000 running tweens and 500 routines (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

// Counts heap allocations, to show that a steady frame makes none.
namespace {
// Times one engine frame over a scene of 50 roots with 99 children each, with routines and tweens
// running on some of those objects. The replaced operator new adds to this counter for the whole
// program; BM_EngineFrame reads it after a warm-up frame and again after the loop, and divides the
// difference by the frames run. Objects, routines and tweens are all created before that warm-up
// frame, so their setup stays out of the count.
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose; g++ cannot see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation here, so an empty
    // request takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

class Mover final : public engine::Cloneable<Mover, engine::Behaviour> {
public:
    void Update() override {
        auto* t = transform();
        engine::Vector3 p = t->localPosition();
        p.x += engine::Time::deltaTime();
        t->SetLocalPosition(p);
    }
};

class Waiter final : public engine::Cloneable<Waiter, engine::Behaviour> {
public:
    int steps = 0;
    void Start() override { StartRoutine(Loop()); }
    // The loop has no exit, so a started routine stays alive for the whole run, switching between
    // a one-frame wait and a timed one.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            ++steps;
            co_await engine::WaitSeconds{0.05f};
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    std::vector<engine::GameObject*> objects;
    objects.reserve(5000);
    for (int r = 0; r < 50; ++r) {
        engine::GameObject* root = scene.CreateObject("Root");
        root->AddComponent<Mover>();
        objects.push_back(root);
        for (int c = 0; c < 99; ++c) {
            engine::GameObject* child = root->CreateChild("Child");
            child->AddComponent<Mover>();
            objects.push_back(child);
        }
    }
    for (int i = 0; i < 500; ++i) {
        // Every tenth object gets one: indices 0, 10, up to 4990.
        objects[static_cast<std::size_t>(i) * 10]->AddComponent<Waiter>();
    }
    // Sized once and never grown, because each tween below keeps a raw pointer to its slot.
    std::vector<float> values(1000);
    for (int i = 0; i < 1000; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        // Durations run from 0.5 to 1.499 s, so the tweens turn round at different times, and the
        // endless loops keep them from finishing.
        engine::Tweens::To([slot](float v) { *slot = v; }, 0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(objects[static_cast<std::size_t>(i) * 5]);
    }
    engine.Frame();  // Start for everything
    std::size_t before = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames) : 0.0;
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = engine.tweens().activeCount();
    state.counters["routines"] = static_cast<double>(engine.routines().routineCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
