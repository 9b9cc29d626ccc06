#include "framework/EventController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "framework/ConsentController.h"
#include "framework/Controllers.h"
#include "framework/ModuleController.h"
#include "platform/Log.h"

namespace Orlix {

engine::ObjectHandle<EventController> EventController::s_Instance;
engine::ObjectHandle<StaticObjectsContainer> EventController::s_StaticObjects;
bool EventController::s_IsCheckInstance = false;
EventController::DeliveryWatcher EventController::s_Watcher;

namespace {

// Waits the delay on scaled game time, and at least into the next frame, then delivers through the
// dispatcher current at that moment. Owned by the dispatcher that carried the event, so it dies
// with that dispatcher.
engine::Routine DelayedDelivery(float timeDelay, std::string gameEvent, EventParam param) {
    const std::int64_t raisedInFrame = engine::Time::frameCount();
    if (timeDelay > 0.0f) {
        co_await engine::WaitSeconds{timeDelay};
    }
    if (engine::Time::frameCount() == raisedInFrame) {
        co_await engine::NextFrame{};
    }
    if (EventController* current = EventController::Instance()) {
        current->RaiseEventLocal(gameEvent, param);
    }
}

}  // namespace

EventController::EventController(const EventController& other)
    : Cloneable(other), m_IsDontDestroy(other.m_IsDontDestroy) {}

void EventController::ResetStatics() {
    s_Instance.Reset();
    s_StaticObjects.Reset();
    s_IsCheckInstance = false;
}

void EventController::Awake() {
    // Only one touch at a time: the engine's input layer delivers a single pointer by design.

    // Duplicate check. It also runs when the recorded dispatcher is gone, so a dispatcher that died
    // before its Start (for instance while waiting for consent) cannot leave every later one inert.
    if (!s_IsCheckInstance || s_Instance.Get() == nullptr) {
        s_IsCheckInstance = true;
        EventController* current = s_Instance.Get();
        std::vector<EventController*> others;
        for (EventController* found : engine::SceneManager::FindObjectsOfType<EventController>()) {
            if (found != current) {
                others.push_back(found);
            }
        }
        if (others.size() > 1) {
            platform::LogError("More than 1 EventController on Scene");
            return;
        }
        if (!others.empty()) {
            if (current != nullptr) {
                engine::Destroy(current->gameObject());
            }
            s_Instance = engine::ObjectHandle<EventController>(others.front());
        }
    }
    if (s_Instance.Get() != this) {
        return;
    }

    platform::Log("EventController Awake");
    if (m_IsDontDestroy) {
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }

    // Persistent container: the first one found is kept; copies later scenes bring are destroyed.
    if (s_StaticObjects.Get() == nullptr) {
        if (auto* container = engine::SceneManager::FindObjectOfType<StaticObjectsContainer>()) {
            s_StaticObjects = engine::ObjectHandle<StaticObjectsContainer>(container);
            engine::SceneManager::DontDestroyOnLoad(container->gameObject());
        }
    } else {
        StaticObjectsContainer* kept = s_StaticObjects.Get();
        for (auto* container : engine::SceneManager::FindObjectsOfType<StaticObjectsContainer>(true)) {
            if (container != kept) {
                engine::Destroy(container->gameObject());
            }
        }
    }

    // Registration: the dispatcher, then every switched-on controller in walk order.
    Controllers::Add<EventController>(this);
    for (engine::GameObject* object : WalkOrder()) {
        if (!object->activeSelf()) {
            continue;
        }
        if (auto* controller = object->GetComponent<IController>()) {
            controller->LocateController();
        }
    }

    // Groups, in the engine's lookup order.
    for (IGroup* group : engine::SceneManager::FindObjectsOfType<IGroup>()) {
        group->LocateGroup();
    }

    // Consent hold: nothing wakes until the consent screen reports done.
    if (auto* consent = engine::SceneManager::FindObjectOfType<ConsentController>()) {
        gameObject()->SetActive(false);
        const auto& hubConfig = ConsentController::HubConfig();
        const ServicesConfig* config = hubConfig ? hubConfig() : nullptr;
        engine::ObjectHandle<EventController> self(this);
        consent->StartGetConsent(config, [self]() {
            EventController* dispatcher = self.Get();
            if (dispatcher == nullptr || dispatcher->m_TablesBuilt) {
                return;
            }
            dispatcher->gameObject()->SetActive(true);
            dispatcher->InitFromAwake();
        });
        return;
    }
    InitFromAwake();
}

std::vector<engine::GameObject*> EventController::WalkOrder() const {
    std::vector<engine::GameObject*> walk;
    auto visitRoot = [&walk](engine::GameObject* root) {
        if (root == nullptr) {
            return;
        }
        for (const auto& child : root->children()) {
            walk.push_back(child.get());
            for (const auto& grandchild : child->children()) {
                walk.push_back(grandchild.get());
            }
        }
    };
    if (StaticObjectsContainer* container = s_StaticObjects.Get()) {
        visitRoot(container->staticControllersParent.Get());
    }
    visitRoot(gameObject());
    return walk;
}

template <typename I>
void EventController::BuildTable(const std::vector<engine::GameObject*>& walk,
                                 std::vector<Receiver<I>>& table) {
    table.clear();
    for (engine::GameObject* object : walk) {
        I* hook = object->GetComponent<I>();
        if (hook != nullptr && hook->IsActive()) {
            table.push_back(Receiver<I>{hook, engine::ObjectHandle<engine::GameObject>(object)});
        }
    }
    table.shrink_to_fit();
}

void EventController::InitFromAwake() {
    if (m_TablesBuilt) {
        return;
    }
    const std::vector<engine::GameObject*> walk = WalkOrder();
    BuildTable(walk, m_Listeners);
    BuildTable(walk, m_AwakeEvents);
    BuildTable(walk, m_StartEvents);
    BuildTable(walk, m_UpdateEvents);
    BuildTable(walk, m_FixedUpdateEvents);
    BuildTable(walk, m_PauseAppEvents);
    BuildTable(walk, m_QuitAppEvents);
    BuildTable(walk, m_LateUpdateEvents);
    m_TablesBuilt = true;

    // Same rule as the module holder: every message with the developer switch, else warnings and errors.
    ModuleController::ApplyLogLevel();
    // The camera helper and the frame-rate cap join here once the renderer provides them.

    for (const auto& receiver : m_AwakeEvents) {
        if (IEventAwake* hook = receiver.Live()) {
            hook->BehaviourAwake();
        }
    }
}

bool EventController::IsDispatching() const {
    return m_TablesBuilt && s_Instance.Get() == this;
}

void EventController::Start() {
    if (!IsDispatching()) {
        return;
    }
    platform::Log("EventController Start");
    s_IsCheckInstance = false;
    for (const auto& receiver : m_StartEvents) {
        if (IEventStart* hook = receiver.Live()) {
            hook->BehaviourStart();
        }
    }
}

void EventController::Update() {
    if (!IsDispatching()) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    for (const auto& receiver : m_UpdateEvents) {
        if (IEventUpdate* hook = receiver.Live()) {
            hook->BehaviourUpdate(deltaTime);
        }
    }
}

void EventController::FixedUpdate() {
    if (!IsDispatching()) {
        return;
    }
    const float deltaTime = engine::Time::fixedDeltaTime();
    for (const auto& receiver : m_FixedUpdateEvents) {
        if (IEventFixedUpdate* hook = receiver.Live()) {
            hook->BehaviourFixedUpdate(deltaTime);
        }
    }
}

void EventController::LateUpdate() {
    if (!IsDispatching()) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    for (const auto& receiver : m_LateUpdateEvents) {
        if (IEventLateUpdate* hook = receiver.Live()) {
            hook->BehaviourLateUpdate(deltaTime);
        }
    }
}

void EventController::OnApplicationPause(bool paused) {
    if (!IsDispatching()) {
        return;
    }
    for (const auto& receiver : m_PauseAppEvents) {
        if (IEventPauseApp* hook = receiver.Live()) {
            hook->BehaviourPauseApp(paused);
        }
    }
}

void EventController::OnApplicationQuit() {
    if (!IsDispatching()) {
        return;
    }
    for (const auto& receiver : m_QuitAppEvents) {
        if (IEventQuitApp* hook = receiver.Live()) {
            hook->BehaviourQuitApp();
        }
    }
}

void EventController::RaiseEvent(const std::string& gameEvent, const EventParam& param) {
    if (EventController* current = s_Instance.Get()) {
        current->RaiseEventLocal(gameEvent, param);
    }
}

void EventController::RaiseEventLocal(const std::string& gameEvent, const EventParam& param) {
    if (!m_TablesBuilt) {
        return;
    }
    // A copy, so that a watcher that removes itself goes on to the end of this delivery.
    const DeliveryWatcher watcher = s_Watcher;
    if (watcher) {
        watcher(gameEvent, param, false);
    }
    // Indexing, not iterators: the table never changes, and a handler may raise events re-entrantly.
    for (std::size_t i = 0; i < m_Listeners.size(); ++i) {
        if (IEventListener* hook = m_Listeners[i].Live()) {
            hook->OnEventRaise(gameEvent, param);
        }
    }
    if (watcher) {
        watcher(gameEvent, param, true);
    }
}

void EventController::SetDeliveryWatcher(DeliveryWatcher watcher) {
    s_Watcher = std::move(watcher);
}

void EventController::RaiseEventDelay(float timeDelay, const std::string& gameEvent,
                                      const EventParam& param) {
    EventController* current = s_Instance.Get();
    // A dispatcher waiting for consent (switched off) delivers nothing yet, so nothing is kept.
    if (current == nullptr || !current->m_TablesBuilt || !current->isActiveAndEnabled()) {
        return;
    }
    current->StartRoutine(DelayedDelivery(timeDelay, gameEvent, param));
}

std::function<const ServicesConfig*()>& ConsentController::HubConfig() {
    static std::function<const ServicesConfig*()> reader;
    return reader;
}

}  // namespace Orlix
