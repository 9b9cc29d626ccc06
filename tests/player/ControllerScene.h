// A headless run for controller tests: an engine on the fixed-step clock, an in-memory settings store
// installed as the process-wide one, and empty registries (emptied again at the end of the run). Controllers
// are added under the dispatcher's object with Add; Wake() adds the dispatcher last, which registers them,
// builds its tables and runs every awake hook, and one frame runs every start hook.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/BaseBehaviour.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/Pool.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "player/PlayerSecretHost.h"

class ControllerScene {
public:
    // With keepStore the settings store of the previous run stays (the next start of the app);
    // otherwise a new empty one is installed.
    explicit ControllerScene(bool keepStore = false) {
        Orlix::Pool::ClearAll();
        Orlix::Controllers::Clear();
        Orlix::EventController::ResetStatics();
        Orlix::BaseBehaviour::ClearFindCache();
        if (!keepStore || s_Store == nullptr) {
            auto store = std::make_unique<platform::MemorySettingsStore>();
            s_Store = store.get();
            platform::SetSettings(std::move(store));
        }
        m_Engine = std::make_unique<engine::Engine>();
        m_Root = m_Engine->scene().CreateObject("Controllers");
    }
    ~ControllerScene() {
        m_Engine.reset();
        Orlix::Pool::ClearAll();
        Orlix::Controllers::Clear();
        Orlix::EventController::ResetStatics();
        Orlix::BaseBehaviour::ClearFindCache();
        // The data controller installs the game's record host; later tests start from the inert one.
        Orlix::IPlayerSecretHost::Install(nullptr);
    }
    ControllerScene(const ControllerScene&) = delete;
    ControllerScene& operator=(const ControllerScene&) = delete;

    template <typename T>
    T* Add(const std::string& name) {
        return m_Root->CreateChild(name)->AddComponent<T>();
    }
    // Registers, builds the tables, awakes every controller, then runs one frame (the start hooks).
    void Wake() {
        m_Root->AddComponent<Orlix::EventController>();
        m_Engine->Frame();
    }
    static void Raise(const char* name) { Orlix::EventController::RaiseEvent(name, Orlix::EventParam()); }

    engine::Engine& Engine() { return *m_Engine; }
    engine::Scene& Scene() { return m_Engine->scene(); }
    // The process-wide store the data services sit on during this run.
    static platform::MemorySettingsStore& Store() { return *s_Store; }

private:
    // Owned by the platform's process-wide slot; kept until a later scene installs a new one.
    static inline platform::MemorySettingsStore* s_Store = nullptr;

    std::unique_ptr<engine::Engine> m_Engine;
    engine::GameObject* m_Root = nullptr;
};
