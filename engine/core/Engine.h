// The engine of one run: scene, clock, routines and tweens, and the frame that drives them.
//
// Frame() runs, in this order:
//   1 input hook and the platform main-thread queue, 2 time, 3 Start, 4 FixedUpdate steps then Update, 5
//   routines and timed calls, 6 tweens, 7 LateUpdate, 8 deferred destroys (then a pending scene load), 9 draw
//   hook.
// The newest live Engine is the current one that the static reads (Time, Tweens, SceneManager)
// go to; destroying it makes the one made before it current again. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class Engine {
public:
    // Without a clock the engine uses a FixedStepClock of 1/60 s.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Frame();

    SceneManager& sceneManager() { return m_sceneManager; }
    Scene& scene() { return m_sceneManager.scene(); }
    RoutineScheduler& routines() { return m_routines; }
    TweenRunner& tweens() { return m_tweens; }
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }

    void SetClock(std::unique_ptr<Clock> clock);
    // Hooks are not owned; nullptr removes one. They must outlive their use by the engine.
    void SetInputSource(InputSource* input) { m_input = input; }
    void SetPresenter(Presenter* presenter) { m_presenter = presenter; }

    // Sends OnApplicationPause(paused) to every awake behaviour on an active object, on a change only.
    void Pause(bool paused);
    bool paused() const { return m_paused; }
    // Sends OnApplicationQuit once and raises QuitRequested; the loop owner ends the run.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

    // Queues a destroy for step 8 (see engine::Destroy).
    void QueueDestroy(GameObject* object);
    // True while Frame() runs.
    bool inFrame() const { return m_inFrame; }

private:
    void AdvanceTime();
    void RunDestroys();

    SceneManager m_sceneManager;
    std::unique_ptr<Clock> m_clock;
    RoutineScheduler m_routines;
    TweenRunner m_tweens;
    TimeState m_time;
    double m_fixedAccumulator = 0.0;
    InputSource* m_input = nullptr;
    Presenter* m_presenter = nullptr;
    std::vector<ObjectHandle<GameObject>> m_destroyQueue;
    std::vector<ObjectHandle<GameObject>> m_destroyScratch;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace engine
