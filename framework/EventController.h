// The dispatcher: the one object that receives the engine's calls and fans them out to the
// controllers in a fixed order, and the named-event bus that carries events between them.
//
// Creation (engine Awake) checks for a duplicate dispatcher, records the persistent container,
// registers every controller, lets the groups put themselves into the Pool, then, when a
// ConsentController is in the scene, switches itself off and waits for consent; otherwise (or once
// consent is settled) it builds its eight receiver tables and runs every BehaviourAwake. The engine's
// Start, Update, FixedUpdate, LateUpdate, OnApplicationPause and OnApplicationQuit then fan out to the
// tables. Tables are built once and never change: controllers added or switched on later do not join.
//
// Walk order, for every table and for registration: the persistent root (the container's
// `staticControllersParent`) before the dispatcher's own object; within a root each child in order,
// and right after each child that child's own children in order. Roots and deeper objects are not
// visited. Only the first component implementing an interface on an object is seen.
//
// The creation walks the scene as it is when the engine awakes this component, so build the
// controller trees first and add the dispatcher last (or add it to a switched-off object and switch
// that on when the scene is complete). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "framework/EventHooks.h"
#include "framework/EventParam.h"
#include "framework/StaticObjectsContainer.h"

namespace Orlix {

class EventController final : public engine::Cloneable<EventController, engine::Behaviour> {
public:
    EventController() = default;
    // A copy keeps the designer switch only; it builds its own tables when it is created.
    EventController(const EventController& other);

    // Designer switch: keep the dispatcher alive across scene loads (its object must be a root).
    bool m_IsDontDestroy = false;

    // Delivers now through the current dispatcher; no effect without one.
    static void RaiseEvent(const std::string& gameEvent, const EventParam& param);
    // Delivers after `timeDelay` seconds of scaled game time, never before the next frame, through
    // the dispatcher current at delivery. Carried by the current dispatcher: dropped if that one is
    // destroyed first. No effect without a running dispatcher.
    static void RaiseEventDelay(float timeDelay, const std::string& gameEvent, const EventParam& param);
    // Delivers now through this dispatcher's listener table: each listener that is active at that
    // moment gets its own copy of param, in table order. Re-entrant: an event raised by a handler is
    // delivered completely before this delivery goes on. Nothing happens before the table is built.
    void RaiseEventLocal(const std::string& gameEvent, const EventParam& param);
    // An onlooker of every delivery (the chaos player's ledger and checks): called with isEnd false
    // before the first listener gets the event and with isEnd true after the last one, so nested
    // deliveries nest. One at a time; an empty function removes it. Main thread only.
    using DeliveryWatcher =
        std::function<void(const std::string& gameEvent, const EventParam& param, bool isEnd)>;
    static void SetDeliveryWatcher(DeliveryWatcher watcher);

    // The current dispatcher, or nullptr.
    static EventController* Instance() { return s_Instance.Get(); }
    // The recorded persistent container, or nullptr.
    static StaticObjectsContainer* StaticObjects() { return s_StaticObjects.Get(); }
    // True once the receiver tables are built (after consent, when a consent screen exists).
    bool IsRunning() const { return m_TablesBuilt; }

    // Forgets the class-wide state (current dispatcher, container, duplicate-check flag), for tests
    // that build several engines in one process.
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // One receiver: the interface to call and a handle that tells whether its object still lives.
    template <typename I>
    struct Receiver {
        I* hook = nullptr;
        engine::ObjectHandle<engine::GameObject> owner;
        // The receiver when its object lives and it answers IsActive() now.
        I* Live() const { return owner.Get() != nullptr && hook->IsActive() ? hook : nullptr; }
    };

    // Objects in walk order.
    std::vector<engine::GameObject*> WalkOrder() const;
    // Builds the tables and runs every BehaviourAwake (once per dispatcher).
    void InitFromAwake();
    bool IsDispatching() const;
    template <typename I>
    static void BuildTable(const std::vector<engine::GameObject*>& walk, std::vector<Receiver<I>>& table);

    static engine::ObjectHandle<EventController> s_Instance;
    static engine::ObjectHandle<StaticObjectsContainer> s_StaticObjects;
    static bool s_IsCheckInstance;
    static DeliveryWatcher s_Watcher;

    bool m_TablesBuilt = false;
    std::vector<Receiver<IEventListener>> m_Listeners;
    std::vector<Receiver<IEventAwake>> m_AwakeEvents;
    std::vector<Receiver<IEventStart>> m_StartEvents;
    std::vector<Receiver<IEventUpdate>> m_UpdateEvents;
    std::vector<Receiver<IEventFixedUpdate>> m_FixedUpdateEvents;
    std::vector<Receiver<IEventPauseApp>> m_PauseAppEvents;
    std::vector<Receiver<IEventQuitApp>> m_QuitAppEvents;
    std::vector<Receiver<IEventLateUpdate>> m_LateUpdateEvents;
};

}  // namespace Orlix
