/*
 * Brings the feature flags to their start values by replaying the A/B table over the game object.
 * BehaviourStart gathers the keys, the stored assignments and the table from the service hub,
 * ApplyTests writes the flags, and ApplyFollowUps then acts on what the applied rows requested.
 * Writes happen in sequence and later ones win, so the fixed final values override whatever the
 * player's own assignment wrote to the same flags.
 */
#include "services/ABTestController.h"

#include "framework/AbTestHooks.h"
#include "framework/Controllers.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "services/IAnalyticABTestService.h"
#include "services/ServicesConfig.h"
#include "services/ServicesConfigLoader.h"
#include "services/ServicesController.h"

void ABTestController::ApplyFinalResults(const Orlix::ABTestTable& table, Orlix::Game& game,
                                         Orlix::ABTestFollowUps& followUps) {
    // Test 1 is left out here, so what it wrote in ApplyTests stays unless another row overwrites
    // it.
    for (const int test : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        table.ApplyResult(test, game, followUps);
    }
    // Written after the loop, so it replaces a blindMode set by the results above; the rows below
    // could still change it.
    game.blindMode = 2;
    table.ApplyVariant(17, 0, game, followUps);
    table.ApplyVariant(20, 0, game, followUps);
    table.ApplyVariant(22, 1, game, followUps);
    table.ApplyResult(24, game, followUps);
}

platform::Result<void> ABTestController::ApplyShippedFinalResults(Orlix::Game& game) {
    std::string error;
    const auto config = ServicesConfigLoader::LoadDefault(error);
    if (!config) {
        return platform::Fail(error);
    }
    Orlix::ABTestFollowUps followUps;
    ApplyFinalResults(config->abTestTable, game, followUps);
    return platform::Ok();
}

bool ABTestController::ApplyTests(const Orlix::ABTestTable& table, Orlix::Game& game,
                                  const std::vector<std::string>& keys,
                                  const std::function<bool(const std::string&)>& isStored,
                                  const std::function<int(const std::string&)>& storedValue,
                                  Orlix::ABTestFollowUps& followUps) {
    if (keys.empty()) {
        return false;
    }
    // Searches from the newest test backwards for the last one with a stored assignment; -1 means
    // none, or no isStored function.
    int last = -1;
    for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i) {
        if (isStored && isStored(keys[static_cast<std::size_t>(i)])) {
            last = i;
            break;
        }
    }
    const bool isNewest = last == static_cast<int>(keys.size()) - 1;
    if (static_cast<int>(keys.size()) != kTestCount) {
        platform::LogError("List Result AB Not Equal List AB Test - 1");
        return false;
    }
    if (table.size() != keys.size()) {
        platform::LogError("A/B table has " + std::to_string(table.size()) + " rows for " +
                           std::to_string(keys.size()) + " tests");
        return false;
    }
    // With last = 5, tests 0 to 4 get their results and test 5 its stored variant. With last = -1
    // neither step runs and only the final values are written.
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

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

void ABTestController::BehaviourStart() {
    // Sharing ownership keeps the table alive while it is being applied.
    std::shared_ptr<const ServicesConfig> config;
    if (ServicesController* hub = Services()) {
        config = hub->servicesConfig;
        // Keys and functions set beforehand are kept; the hub only fills the gaps.
        if (testKeys.empty() && hub->servicesConfig) {
            for (const ABTestConfig& test : hub->servicesConfig->abTestConfigs) {
                testKeys.push_back(test.KeyName);
            }
        }
        if (!isStored) {
            // Captures the hub as a plain pointer, so the hub must outlive every call of this
            // function.
            isStored = [hub](const std::string& key) { return hub->ABTest().HasValue(key); };
        }
        if (!storedValue) {
            storedValue = [hub](const std::string& key) { return hub->ABTest().GetValue(key, 0); };
        }
    }
    // Stands in when there is no configuration: having no rows, it makes ApplyTests stop before
    // any flag is written.
    const Orlix::ABTestTable none;
    Orlix::ABTestFollowUps followUps;
    if (ApplyTests(config ? config->abTestTable : none, Game(), testKeys, isStored, storedValue, followUps)) {
        ApplyFollowUps(followUps);
    }
}

void ABTestController::ApplyFollowUps(const Orlix::ABTestFollowUps& followUps) {
    if (followUps.refreshAdOneTube) {
        UpdateAbTestAdOneTube();
    }
    if (followUps.refreshUndo) {
        UpdateAbTestUndo();
    }
    const Orlix::AbTestHooks& hooks = Orlix::AbTestHooks::Installed();
    if (followUps.refreshPourObjects && hooks.updateWaterBall) {
        hooks.updateWaterBall();
    }
    if (followUps.hideShopButton && hooks.hideShopButton) {
        hooks.hideShopButton();
    }
    if (followUps.grantFreeMinorTubes) {
        // Passes on the flag's current value, which may be false; the follow-up only says that the
        // record needs updating.
        PlayerData().SetMinorFreeAddTube(Game().isFreeMinorTube);
    }
}
