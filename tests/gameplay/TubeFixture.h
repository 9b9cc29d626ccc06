// A headless board for the tube's drawing and animation tests: the fixed-step engine, the real
// cosmetics catalogues, a dispatcher with an event spy, and a stand-in game controller.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/BaseBehaviour.h"
#include "framework/BaseController.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventHooks.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/Tube.h"
#include "gameplay/TubePrefab.h"
#include "shop/GameResourcesLoader.h"

namespace tube_test {

// Every named event with the game time it arrived at.
class EventSpy : public engine::Cloneable<EventSpy, Orlix::BaseController>, public Orlix::IEventListener {
public:
    EventSpy() = default;
    EventSpy(const EventSpy& other) = default;
    struct Seen {
        std::string name;
        EventParam param;
        double time = 0.0;
    };
    std::vector<Seen> seen;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override {
        // The stamp comes from the same clock FramesUntil answers with, so a test can set an
        // event's arrival against the moment a state changed.
        seen.push_back({gameEvent, param, engine::Time::timeAsDouble()});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Seen& s : seen) {
            n += s.name == name ? 1 : 0;
        }
        return n;
    }
};

// Counts what the tubes report to the game controller.
class HostDouble : public engine::Cloneable<HostDouble, BaseBehaviour>, public Orlix::ITubeHost {
public:
    HostDouble() = default;
    HostDouble(const HostDouble& other) = default;
    std::vector<Orlix::Tube*> removed;
    int suggestions = 0;
    // Calls are kept in order and repeats are not merged, so size() is the number of reports, even
    // when one tube reports twice.
    void RemoveTubeIn(Orlix::Tube* tube) override { removed.push_back(tube); }
    void ShowAddTubeSuggestNoMove() override { ++suggestions; }
};

class TubeTest : public ::testing::Test {
protected:
    TubeTest() {
        // Pool, controllers and listeners are static and outlive a test in the same process, so
        // they are emptied before the first object is built as well as in the destructor.
        ResetAll();
        m_Engine = std::make_unique<engine::Engine>();
        game = std::make_shared<Orlix::Game>();
        game->isMultiTube = false;
        // The pool shares this object with the fixture, so a flag a test sets on `game` is what
        // the tubes read.
        Orlix::Pool::Set(game);
        auto loaded = GameResourcesLoader::LoadDefault();
        // ASSERT cannot be used in a constructor, so a failed load is recorded here and the check
        // below keeps the empty result from being read.
        EXPECT_TRUE(loaded) << loaded.error();
        if (loaded) {
            Orlix::Pool::Set(std::make_shared<GameResources>(loaded->resources));
        }
        // A colour id is an index into this list, so tests may use 0 to 7: id 2 is blue, id 3
        // yellow.
        colors.colors = {engine::Color(1, 0, 0),          engine::Color(0, 1, 0),   engine::Color(0, 0, 1),
                         engine::Color(1, 1, 0),          engine::Color(0, 1, 1),   engine::Color(1, 0, 1),
                         engine::Color(0.5f, 0.5f, 0.5f), engine::Color(1, 0.5f, 0)};
        colors.colorsNightV1 = colors.colors;
        colors.blindColor = engine::Color(0.3f, 0.3f, 0.35f);
        anim.timeTubeMoveUp = 0.2f;
        anim.timeTubeMoveToDesPos = 1.0f;
        anim.timeLiquidOut = 3.0f;
        anim.timeTubeReturn = 1.0f;

        engine::GameObject* dispatcher = scene().CreateObject("Dispatcher");
        spy = dispatcher->CreateChild("Spy")->AddComponent<EventSpy>();
        dispatcher->AddComponent<Orlix::EventController>();
        host = scene().CreateObject("Host")->AddComponent<HostDouble>();
        Orlix::ITubeHost::Register(host, host);
        board = scene().CreateObject("Board");
    }
    ~TubeTest() override {
        // The engine goes first, while the pool and registrations its components were built with
        // still stand. ResetAll then drops the host pointer, which the engine's end has left
        // dangling.
        m_Engine.reset();
        ResetAll();
    }
    static void ResetAll() {
        Orlix::EventController::ResetStatics();
        Controllers::Clear();
        Orlix::Pool::ClearAll();
        BaseBehaviour::ClearFindCache();
        PrefabHelper::Reset();
        Orlix::ITubeHost::Register(nullptr, nullptr);
    }

    engine::Scene& scene() { return m_Engine->scene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Engine->Frame();
        }
    }
    // Frames until pred holds (at most `limit`); answers the game time it first held at, or -1.
    template <typename Pred>
    double FramesUntil(Pred pred, int limit = 1200) {
        // The frame runs before the test of `pred`, so one frame passes even if it already holds.
        // The default limit is 20 s of game time. A timeout does not fail the test by itself;
        // callers that compare the answer see -1.
        for (int i = 0; i < limit; ++i) {
            m_Engine->Frame();
            if (pred()) {
                return engine::Time::timeAsDouble();
            }
        }
        return -1.0;
    }

    // A skinned tube of capacity 4 loaded with colours given top first, at `x` on the board.
    Orlix::Tube* MakeTube(const std::vector<int>& topFirst, float x = 0.0f, int id = 0, int capacity = 4) {
        // The skin row is picked for size 4 whatever `capacity` is. Timings and colours go in
        // through Init, so a test that needs other ones sets them before this call.
        Orlix::Tube* tube = Orlix::TubePrefab::Build(board, ("Tube" + std::to_string(id)).c_str());
        tube->Init(capacity, 100.0f, colors, topFirst, nullptr, nullptr, anim, id, true, true);
        tube->SetTubeSkin(0, 4, false);
        tube->SetAnchorPos({x, 0.0f});
        return tube;
    }

    std::unique_ptr<engine::Engine> m_Engine;
    std::shared_ptr<Orlix::Game> game;
    ColorData colors;
    AnimationData anim;
    // These three point at objects of the engine's scene and are valid until the destructor resets
    // m_Engine.
    EventSpy* spy = nullptr;
    HostDouble* host = nullptr;
    engine::GameObject* board = nullptr;
};

// Alpha is left out of the comparison, so callers that care about opacity check `a` separately.
inline bool SameColor(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

}  // namespace tube_test
