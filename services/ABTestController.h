// Turns A/B-test assignments and results into feature-flag values at start.
//
// A controller of the framework: its start phase (before the game controller's) applies the tests
// once per run to the in-memory Orlix::Game, through the table of what each variant and result
// writes (Orlix::ABTestTable, from the hub's configuration), then runs the follow-ups the applied
// settings asked for (play-screen buttons, pour objects, free minor tubes), once each, on the final
// flags. It has no awake work and ignores events. The assignments
// themselves are made by the service hub's A/B module in the hub's awake phase; this controller
// reads them through that module (HasValue, and GetValue, which wraps a stored value to the test's
// variants, answers the test's default when nothing is stored and the forced value when one is set).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/Game.h"
#include "framework/BaseController.h"
#include "framework/EventHooks.h"
#include "services/ABTestApplication.h"

namespace Orlix {

class ABTestController final : public engine::Cloneable<ABTestController, Orlix::BaseController>,
                               public Orlix::IController,
                               public Orlix::IEventStart {
public:
    ABTestController() = default;
    ABTestController(const ABTestController& other) = default;

    // The key of every test in list order; when empty at the start phase, the keys of the service
    // hub's configuration.
    std::vector<std::string> testKeys;
    // Whether an assignment is stored under a key, and the assigned variant. When unset at the start
    // phase, the hub's A/B module answers.
    std::function<bool(const std::string&)> isStored;
    std::function<int(const std::string&)> storedValue;

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;

private:
    // What the flags show on the play screen and grant in the player record, in a fixed order.
    void ApplyFollowUps(const Orlix::ABTestFollowUps& followUps);
};

}  // namespace Orlix
