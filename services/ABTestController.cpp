/*
 * At start the hub's test list, stored assignments and table go into the flag application, and the
 * follow-ups it gathers become calls on the screen and the player record. Fields filled in
 * beforehand are kept, and only the unset ones are taken from the hub.
 */
#include "services/ABTestController.h"

#include "framework/AbTestHooks.h"
#include "framework/Controllers.h"
#include "player/PlayerSecret.h"
#include "services/IAnalyticABTestService.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"

namespace Orlix {

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

void ABTestController::BehaviourStart() {
    // Shares ownership, so the table passed by reference below stays alive through the whole
    // application.
    std::shared_ptr<const ServicesConfig> config;
    if (ServicesController* hub = Services()) {
        config = hub->servicesConfig;
        if (testKeys.empty() && hub->servicesConfig) {
            for (const ABTestConfig& test : hub->servicesConfig->abTestConfigs) {
                testKeys.push_back(test.KeyName);
            }
        }
        if (!isStored) {
            // Both lambdas stay in their fields after this call and hold a plain hub pointer, so
            // they may be called only while the hub exists.
            isStored = [hub](const std::string& key) { return hub->ABTest().HasValue(key); };
        }
        if (!storedValue) {
            storedValue = [hub](const std::string& key) { return hub->ABTest().GetValue(key, 0); };
        }
    }
    // Has zero rows, so without a configuration ApplyTests answers false and neither flags nor
    // follow-ups are touched.
    const Orlix::ABTestTable none;
    Orlix::ABTestFollowUps followUps;
    if (Orlix::ABTestApplication::ApplyTests(config ? config->abTestTable : none, Game(), testKeys, isStored, storedValue, followUps)) {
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
    // Each hook is optional, and an unset one is skipped.
    const Orlix::AbTestHooks& hooks = Orlix::AbTestHooks::Installed();
    if (followUps.refreshPourObjects && hooks.updateWaterBall) {
        hooks.updateWaterBall();
    }
    if (followUps.hideShopButton && hooks.hideShopButton) {
        hooks.hideShopButton();
    }
    if (followUps.grantFreeMinorTubes) {
        PlayerData().SetMinorFreeAddTube(Game().isFreeMinorTube);
    }
}

}  // namespace Orlix
