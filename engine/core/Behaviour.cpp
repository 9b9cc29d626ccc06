/*
 * Turns changes of the enabled switch and of the object's activity into lifecycle calls, and hands
 * routines and timed calls to the engine's scheduler. Activation leads through Awake to Enable,
 * which queues Start; deactivation and destruction undo this. Registry and scheduler are looked up
 * through the object's scene on each use, so both are null outside a scene.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/BehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    // Normally the object's departure from the scene already did this; a behaviour must never
    // leave a routine, call or registry slot pointing at freed memory.
    if (m_registryIndex >= 0 || m_routineCount > 0 || m_callCount > 0) {
        if (RoutineScheduler* s = Scheduler()) {
            s->StopAll(this);
            s->CancelAllCalls(this);
        }
        if (BehaviourRegistry* r = Registry()) {
            r->Remove(this);
        }
    }
}

BehaviourRegistry* Behaviour::Registry() const {
    GameObject* o = gameObject();
    return o != nullptr && o->scene() != nullptr ? &o->scene()->behaviours() : nullptr;
}

RoutineScheduler* Behaviour::Scheduler() const {
    GameObject* o = gameObject();
    if (o == nullptr || o->scene() == nullptr || o->scene()->engine() == nullptr) {
        return nullptr;
    }
    return &o->scene()->engine()->routines();
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    // Before Awake or after destruction only the switch is recorded; HandleActivated reads it when
    // the object first becomes active.
    if (!m_awake || m_destroyed) {
        return;
    }
    if (enabled) {
        if (gameObject()->activeInHierarchy()) {
            Enable();
        }
    } else {
        HandleDeactivated();
    }
}

void Behaviour::Enable() {
    // Set before OnEnable, so a behaviour that switches itself off inside OnEnable still gets its
    // OnDisable.
    m_enabledCalled = true;
    if (!m_started && !m_startQueued) {
        if (BehaviourRegistry* r = Registry()) {
            r->QueueStart(this);
        }
    }
    OnEnable();
}

void Behaviour::HandleActivated() {
    if (m_destroyed) {
        return;
    }
    if (!m_awake) {
        // Set before the call, so an activation triggered from within Awake does not run it again.
        m_awake = true;
        Awake();
    }
    // Awake may have switched the behaviour or its object on or off, so every condition is tested
    // afresh here.
    if (m_enabled && !m_enabledCalled && !m_destroyed && gameObject()->activeInHierarchy()) {
        Enable();
    }
}

void Behaviour::HandleDeactivated() {
    if (!m_enabledCalled) {
        return;
    }
    m_enabledCalled = false;
    OnDisable();
    // Checked after OnDisable, so a routine that was running or got started there is stopped too.
    // Timed calls are left pending.
    if (m_routineCount > 0) {
        if (RoutineScheduler* s = Scheduler()) {
            s->StopAll(this);
        }
    }
}

void Behaviour::HandleDestroyed() {
    if (m_destroyed) {
        return;
    }
    HandleDeactivated();
    // Set after OnDisable but before OnDestroy, so StartRoutine and CallLater refuse requests made
    // from OnDestroy.
    m_destroyed = true;
    if (m_awake) {
        OnDestroy();
    }
    if (RoutineScheduler* s = Scheduler()) {
        s->StopAll(this);
        s->CancelAllCalls(this);
    }
    if (BehaviourRegistry* r = Registry()) {
        r->Remove(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    RoutineScheduler* s = Scheduler();
    if (s == nullptr || !isActiveAndEnabled()) {
        platform::LogError("StartRoutine: " + (gameObject() ? gameObject()->name() : std::string("?")) +
                           " is not active in a scene; the routine does not run");
        return {};
    }
    return s->Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = Scheduler()) {
        s->Stop(this, handle);
    }
}

void Behaviour::StopAllRoutines() {
    if (RoutineScheduler* s = Scheduler()) {
        s->StopAll(this);
    }
}

void Behaviour::CallLater(std::string name, float seconds, std::function<void()> fn) {
    RoutineScheduler* s = Scheduler();
    if (s == nullptr || m_destroyed) {
        platform::LogError("CallLater: " + name + " asked of a behaviour outside a scene; it never runs");
        return;
    }
    // The due time is absolute: a call asked for at 10 s with a delay of 2.5 s is due at 12.5 s of
    // game time.
    s->CallLater(this, std::move(name), Time::timeAsDouble() + seconds, std::move(fn));
}

void Behaviour::CancelCall(const std::string& name) {
    if (RoutineScheduler* s = Scheduler()) {
        s->CancelCall(this, name);
    }
}

bool Behaviour::IsCallPending(const std::string& name) const {
    RoutineScheduler* s = Scheduler();
    return s != nullptr && s->IsCallPending(this, name);
}

}  // namespace engine
