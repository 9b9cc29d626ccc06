/*
 * Flags are written in up to three layers, and a later write to the same flag wins: the results of
 * the tests before the last stored one, that test's own variant, then a fixed list of final
 * values. ApplyShippedFinalResults runs the last layer alone on a freshly loaded configuration.
 * Nothing here carries out the follow-ups; ApplyTests only gathers them for its caller.
 */
#include "services/ABTestApplication.h"

#include "platform/Log.h"
#include "services/ServicesConfig.h"
#include "services/ServicesConfigLoader.h"

namespace Orlix {

bool ABTestApplication::ApplyTests(const Orlix::ABTestTable& table, Orlix::Game& game,
                                  const std::vector<std::string>& keys,
                                  const std::function<bool(const std::string&)>& isStored,
                                  const std::function<int(const std::string&)>& storedValue,
                                  Orlix::ABTestFollowUps& followUps) {
    if (keys.empty()) {
        return false;
    }
    // Stays -1 when no key is stored or isStored is unset; both steps before the final values are
    // then skipped.
    int last = -1;
    for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i) {
        if (isStored && isStored(keys[static_cast<std::size_t>(i)])) {
            last = i;
            break;
        }
    }
    // With 26 keys, last = 7 applies results 0 to 6 and then test 7's stored variant, while last =
    // 25 is the newest and applies results 0 to 24 with no variant.
    const bool isNewest = last == static_cast<int>(keys.size()) - 1;
    if (static_cast<int>(keys.size()) != kTestCount) {
        platform::LogError("List Result AB Not Equal List AB Test - 1");
        return false;
    }
    // Keys and rows are matched by index alone, so the counts must agree before the first flag is
    // written.
    if (table.size() != keys.size()) {
        platform::LogError("A/B table has " + std::to_string(table.size()) + " rows for " +
                           std::to_string(keys.size()) + " tests");
        return false;
    }
    for (int i = 0; i < last && i < kTestCount - 1; ++i) {
        table.ApplyResult(i, game, followUps);
    }
    if (last >= 0 && !isNewest) {
        const int v = storedValue ? storedValue(keys[static_cast<std::size_t>(last)]) : 0;
        table.ApplyVariant(last, v, game, followUps);
    }
    ApplyFinalResults(table, game, followUps);
    return true;
}

void ABTestApplication::ApplyFinalResults(const Orlix::ABTestTable& table, Orlix::Game& game,
                                         Orlix::ABTestFollowUps& followUps) {
    // The order matters, because a table rule may read flags that earlier rules wrote.
    for (const int test : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        table.ApplyResult(test, game, followUps);
    }
    game.blindMode = 2;
    table.ApplyVariant(17, 0, game, followUps);
    table.ApplyVariant(20, 0, game, followUps);
    table.ApplyVariant(22, 1, game, followUps);
    table.ApplyResult(24, game, followUps);
}

platform::Result<void> ABTestApplication::ApplyShippedFinalResults(Orlix::Game& game) {
    const auto config = ServicesConfigLoader::LoadDefault();
    if (!config) {
        return platform::Fail(config.error());
    }
    // Needed only for the call; what it gathers is dropped on return.
    Orlix::ABTestFollowUps followUps;
    ApplyFinalResults(config->abTestTable, game, followUps);
    return platform::Ok();
}

}  // namespace Orlix
