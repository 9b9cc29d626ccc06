// A headless engine with clean registries, and a controller double that writes every hook it gets
// into a shared journal, for the framework's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/BaseBehaviour.h"
#include "framework/BaseController.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventHooks.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

namespace framework_test {

using namespace Orlix;

// Every hook a controller can take; each writes "tag:Hook" (events as "tag:event name").
class Recorder : public engine::Cloneable<Recorder, Orlix::BaseController>,
                 public Orlix::IController,
                 public Orlix::IEventListener,
                 public Orlix::IEventAwake,
                 public Orlix::IEventStart,
                 public Orlix::IEventUpdate,
                 public Orlix::IEventFixedUpdate,
                 public Orlix::IEventLateUpdate,
                 public Orlix::IEventPauseApp,
                 public Orlix::IEventQuitApp {
public:
    Recorder() = default;
    // A copy keeps the tag and the journal pointer, so recorders in an instantiated tree write to
    // the same journal under the same tags.
    Recorder(const Recorder& other) = default;

    std::string tag;
    // Not owned. While it is null the hooks write nothing.
    std::vector<std::string>* journal = nullptr;
    // Runs after the event was written down.
    std::function<void(const std::string&, const EventParam&)> onEvent;
    // Switches off the lines of the three update hooks. The other hooks and events are still
    // written.
    bool logUpdates = true;

    void LocateController() override { Write("Locate"); }
    void OnEventRaise(const std::string& gameEvent, EventParam param) override {
        // Written before the handler runs, so events raised from inside the handler appear after
        // this one in the journal.
        Write(gameEvent);
        if (onEvent) {
            onEvent(gameEvent, param);
        }
    }
    void BehaviourAwake() override { Write("Awake"); }
    void BehaviourStart() override { Write("Start"); }
    void BehaviourUpdate(float) override {
        if (logUpdates) {
            Write("Update");
        }
    }
    void BehaviourFixedUpdate(float) override {
        if (logUpdates) {
            Write("FixedUpdate");
        }
    }
    void BehaviourLateUpdate(float) override {
        if (logUpdates) {
            Write("LateUpdate");
        }
    }
    void BehaviourPauseApp(bool isPause) override { Write(isPause ? "Pause" : "Resume"); }
    void BehaviourQuitApp() override { Write("Quit"); }

private:
    void Write(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(tag + ":" + what);
        }
    }
};

// Gives each test a fresh engine, in-memory settings and empty registries.
class FrameworkTest : public ::testing::Test {
protected:
    // The registries are static and may hold entries of an earlier test, so they are emptied
    // first. The settings store is in place before the engine is created.
    FrameworkTest() {
        ResetAll();
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        m_Engine = std::make_unique<engine::Engine>();
    }
    ~FrameworkTest() override {
        // The engine goes first, so its objects are destroyed while the registries and settings
        // still exist. Clearing afterwards also removes whatever they registered on the way down.
        m_Engine.reset();
        ResetAll();
        platform::SetSettings(nullptr);
    }

    static void ResetAll() {
        Orlix::EventController::ResetStatics();
        Controllers::Clear();
        Orlix::Pool::ClearAll();
        BaseBehaviour::ClearFindCache();
        PrefabHelper::Reset();
    }

    engine::Scene& scene() { return m_Engine->scene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Engine->Frame();
        }
    }

    // The tag and journal are set after AddComponent returns, so a hook called during that step
    // would not be recorded. The name serves as both object name and tag.
    Recorder* AddRecorder(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* object = parent->CreateChild(name);
        auto* recorder = object->AddComponent<Recorder>();
        recorder->tag = name;
        recorder->journal = &journal;
        return recorder;
    }

    // The journal lines ending in ":what", as their tags.
    std::vector<std::string> TagsOf(const std::string& what) const {
        std::vector<std::string> tags;
        // The colon makes the match exact: looking for "Update" finds "A:Update" but not
        // "A:FixedUpdate", whose last seven characters are "dUpdate".
        const std::string suffix = ":" + what;
        for (const auto& line : journal) {
            // The size check keeps the position below from wrapping around on short lines, and
            // also skips a line with an empty tag.
            if (line.size() > suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                tags.push_back(line.substr(0, line.size() - suffix.size()));
            }
        }
        return tags;
    }

    // Declared before the engine and so destroyed after it, which keeps the recorders' pointers
    // valid for as long as they live.
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> m_Engine;
};

}  // namespace framework_test
