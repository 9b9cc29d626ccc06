// How A/B-test assignments and results turn into feature-flag values, apart from the controller that
// runs it at start, so tools that deal levels with the final flags need no running service hub.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/Game.h"
#include "platform/Result.h"
#include "services/ABTestTable.h"

namespace Orlix {

struct ABTestApplication {
    // Tests the game was tuned with, oldest first; the application ties entry i to test i.
    static constexpr int kTestCount = 26;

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
};

}  // namespace Orlix
