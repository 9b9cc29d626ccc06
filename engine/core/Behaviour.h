// A component with engine calls: the base of every scripted part of the game.
//
// Calls, for behaviours on objects that are in the scene:
// - Awake once, when the object is first active in the hierarchy (at AddComponent, Instantiate
//   or the first activation); OnEnable right after it when the behaviour is enabled.
// - OnEnable / OnDisable once per change of isActiveAndEnabled().
// - Start once, at step 3 of the first frame in which the behaviour is active and enabled,
//   so always before its first Update.
// - FixedUpdate, Update and LateUpdate every frame while active, enabled and started.
// - OnDestroy once when the object (or a parent) is destroyed, if Awake ran.
// - OnApplicationPause / OnApplicationQuit to every awake behaviour on an active object.
// Routines and timed calls belong to the behaviour: switching it (or its object) off stops its
// routines; destroying it stops routines and timed calls. A stopped routine never resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class BehaviourRegistry;
class RoutineScheduler;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; afterwards the scheduler resumes it at step 5.
    // Answers an empty handle (and logs an error) when the behaviour is not active or not in a scene.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls fn after `seconds` of game time, at step 5. Several calls may share a name;
    // CancelCall removes every pending call of that name. Runs while the behaviour is switched
    // off; dies with the behaviour.
    void CallLater(std::string name, float seconds, std::function<void()> fn);
    void CancelCall(const std::string& name);
    bool IsCallPending(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the three per-frame calls note that the behaviour has none of its own, and the
    // frame walks pass it by from then on (an override therefore never calls them).
    virtual void FixedUpdate() { m_lacks |= kLacksFixedUpdate; }
    virtual void Update() { m_lacks |= kLacksUpdate; }
    virtual void LateUpdate() { m_lacks |= kLacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;
    explicit Behaviour(ComponentRole role) : Component(role) {}
    // A copy keeps the enabled switch only; it is awoken and started on its own.
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;

private:
    friend class GameObject;
    friend class BehaviourRegistry;
    friend class RoutineScheduler;
    friend class Engine;

    // Engine calls, idempotent: Awake if first, then OnEnable when enabled.
    void HandleActivated();
    // OnDisable when OnEnable ran, and the routines stop.
    void HandleDeactivated();
    // OnDisable when needed, OnDestroy when awake; routines and calls end; leaves the registry.
    void HandleDestroyed();
    void Enable();
    BehaviourRegistry* Registry() const;
    RoutineScheduler* Scheduler() const;

    enum : std::uint8_t { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4 };
    // True when a frame walk makes the per-frame call marked `lacks`: the behaviour has its own
    // (as far as is known), has started and is on.
    bool RunsEachFrame(std::uint8_t lacks) const {
        return (m_lacks & lacks) == 0 && m_started && isActiveAndEnabled();
    }

    bool m_enabled = true;
    std::uint8_t m_lacks = 0;  // the per-frame calls found to be the defaults
    bool m_awake = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyed = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    std::int32_t m_registryIndex = -1;
    std::int32_t m_routineCount = 0;  // running routines; lets a switch-off skip the scheduler
    std::int32_t m_callCount = 0;     // pending timed calls
};

}  // namespace engine
