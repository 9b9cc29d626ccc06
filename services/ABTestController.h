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
#include "platform/Result.h"
#include "services/ABTestTable.h"

class ABTestController final : public engine::Cloneable<ABTestController, Orlix::BaseController>,
                               public Orlix::IController,
                               public Orlix::IEventStart {
public:
    // Tests the game was tuned with, oldest first; the application ties entry i to test i.
    static constexpr int kTestCount = 26;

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

    // The application: nothing for an empty list; an error ("List Result AB Not Equal List AB Test - 1")
    // and no change for a list of another length, or for a table without one row per test; otherwise
    // the results of every test before the last assigned one, that one's variant unless it is the
    // newest test, then the final values. Answers whether the flags were written; `followUps` gathers
    // what the applied settings ask for.
    static bool ApplyTests(const Orlix::ABTestTable& table, Orlix::Game& game,
                           const std::vector<std::string>& keys,
                           const std::function<bool(const std::string&)>& isStored,
                           const std::function<int(const std::string&)>& storedValue,
                           Orlix::ABTestFollowUps& followUps);

    // The final values, in this order: the results of tests 0 and 2 to 12, blindMode 2, test 17's
    // variant 0, test 20's variant 0, test 22's variant 1, test 24's result.
    static void ApplyFinalResults(const Orlix::ABTestTable& table, Orlix::Game& game,
                                  Orlix::ABTestFollowUps& followUps);
    // The final values from the shipped configuration's table, for tools that deal levels without a
    // running hub; a failure, naming the file and the member, when the configuration cannot be loaded.
    static platform::Result<void> ApplyShippedFinalResults(Orlix::Game& game);

private:
    // What the flags show on the play screen and grant in the player record, in a fixed order.
    void ApplyFollowUps(const Orlix::ABTestFollowUps& followUps);
};
