/*
 * Turns each clock tick into one pass of game code and keeps the list that decides which engine is
 * current. AdvanceTime writes m_time and feeds the accumulator that the FixedUpdate loop drains.
 * The passes walk the scene's behaviour registry by index, so it may grow while callbacks run.
 * Destroys asked for meanwhile wait as handles in a queue that RunDestroys works off after the
 * passes.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace engine {

namespace {
// Live engines, oldest first; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_sceneManager(this), m_clock(clock ? std::move(clock) : std::make_unique<FixedStepClock>()) {
    m_time.isFixedStep = m_clock->IsFixedStep();
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Behaviours get OnDisable / OnDestroy while the scheduler and tweens still exist.
    m_sceneManager.scene().DestroyAllImmediate(false);
    m_tweens.KillAll(false);
    // Done last, so Current() can still answer this engine during the callbacks above; erasing by
    // value lets engines die in any order.
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() {
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        m_clock = std::move(clock);
        m_time.isFixedStep = m_clock->IsFixedStep();
    }
}

void Engine::AdvanceTime() {
    double unscaled = std::max(0.0, m_clock->Tick());
    // Only game time is capped: a 2 s tick at timeScale 0.5 gives unscaledDeltaTime 2 but
    // deltaTime 1/6.
    double capped = std::min(unscaled, static_cast<double>(Time::maximumDeltaTime));
    double scaled = capped * m_time.timeScale;
    m_time.unscaledDeltaTime = static_cast<float>(unscaled);
    m_time.deltaTime = static_cast<float>(scaled);
    m_time.time += scaled;
    m_time.unscaledTime += unscaled;
    // With a fixed-step clock real time also advances by the frame, so real-time timers repeat too.
    m_time.realtime += unscaled;
    m_time.isFixedStep = m_clock->IsFixedStep();
    ++m_time.frameCount;
    m_fixedAccumulator += scaled;
}

void Engine::Frame() {
    m_inFrame = true;
    BehaviourRegistry& registry = m_sceneManager.scene().behaviours();

    if (m_input != nullptr) {
        m_input->Poll(*this);
    }
    // Work other threads handed to the main thread runs with the frame's input, before any game code.
    platform::MainThread().Drain();
    // Poll and the drained work above still read the previous frame's time.
    AdvanceTime();
    registry.RunStarts();

    // A slack of a millionth of a step keeps float sums of equal steps from skipping one.
    const double step = m_time.fixedDeltaTime;
    int steps = 0;
    while (m_fixedAccumulator + step * 1e-6 >= step && steps < kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= step;
        ++steps;
        // n is taken before the pass, so behaviours added beyond it by a callback wait for a later
        // pass. deltaTime holds the whole frame's time here, however many steps run.
        for (std::size_t i = 0, n = registry.size(); i < n; ++i) {
            Behaviour* b = registry.at(i);
            if (b != nullptr && b->RunsEachFrame(Behaviour::kLacksFixedUpdate)) {
                b->FixedUpdate();
            }
        }
    }
    // Drops the backlog of a stall: 1/3 s at a 1/60 s step is about 20 steps, of which 5 run and
    // the other 15 shrink to one. Kept whole, it would burden the following frames.
    if (steps == kMaxFixedStepsPerFrame) {
        m_fixedAccumulator = std::min(m_fixedAccumulator, step);
    }
    for (std::size_t i = 0, n = registry.size(); i < n; ++i) {
        Behaviour* b = registry.at(i);
        if (b != nullptr && b->RunsEachFrame(Behaviour::kLacksUpdate)) {
            b->Update();
        }
    }

    m_routines.Run(m_time.frameCount, m_time.time, m_time.unscaledTime);
    m_tweens.Update(m_time.deltaTime, m_time.unscaledDeltaTime);

    for (std::size_t i = 0, n = registry.size(); i < n; ++i) {
        Behaviour* b = registry.at(i);
        if (b != nullptr && b->RunsEachFrame(Behaviour::kLacksLateUpdate)) {
            b->LateUpdate();
        }
    }

    RunDestroys();
    m_sceneManager.RunPendingLoad();
    registry.Compact();

    if (m_presenter != nullptr) {
        m_presenter->Present(*this);
    }
    m_inFrame = false;
}

void Engine::QueueDestroy(GameObject* object) {
    if (object == nullptr || object->m_destroyRequested) {
        return;
    }
    object->m_destroyRequested = true;
    m_destroyQueue.emplace_back(object);
}

void Engine::RunDestroys() {
    // OnDestroy may ask for more destroys; they run in this same step.
    for (int round = 0; round < 16 && !m_destroyQueue.empty(); ++round) {
        m_destroyScratch.clear();
        // Callbacks append to the emptied queue, never to the list being walked. What is still
        // queued after 16 rounds waits for the next frame.
        std::swap(m_destroyScratch, m_destroyQueue);
        for (const auto& handle : m_destroyScratch) {
            GameObject* object = handle.Get();
            if (object == nullptr || object->m_scene == nullptr) {
                continue;  // gone with a parent already
            }
            Scene* scene = object->m_scene;
            object->LeaveScene();
            auto& list = object->m_parent != nullptr ? object->m_parent->m_children : scene->m_roots;
            // Searched only after LeaveScene, because its callbacks may have changed the sibling
            // list.
            auto it =
                std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
            if (it != list.end()) {
                // Holding the object here lets the erase finish first, so its destructor runs when
                // the list no longer contains it.
                std::unique_ptr<GameObject> doomed = std::move(*it);
                list.erase(it);
            }
        }
    }
    m_destroyScratch.clear();
}

void Engine::Pause(bool paused) {
    if (m_paused == paused) {
        return;
    }
    // Set before the callbacks, so they read the new state. Frame() does not consult it.
    m_paused = paused;
    BehaviourRegistry& registry = m_sceneManager.scene().behaviours();
    for (std::size_t i = 0, n = registry.size(); i < n; ++i) {
        Behaviour* b = registry.at(i);
        if (b != nullptr && b->m_awake && !b->m_destroyed && b->gameObject()->activeInHierarchy()) {
            b->OnApplicationPause(paused);
        }
    }
}

void Engine::Quit() {
    if (m_quitRequested) {
        return;
    }
    // Never reset; a callback that calls Quit again returns at the check above.
    m_quitRequested = true;
    BehaviourRegistry& registry = m_sceneManager.scene().behaviours();
    for (std::size_t i = 0, n = registry.size(); i < n; ++i) {
        Behaviour* b = registry.at(i);
        if (b != nullptr && b->m_awake && !b->m_destroyed && b->gameObject()->activeInHierarchy()) {
            b->OnApplicationQuit();
        }
    }
}

}  // namespace engine
