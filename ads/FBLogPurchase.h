// Sets up the revenue report to the social SDK: every tenth shown full-screen advert (interstitials
// and rewarded adverts counted together) logs the revenue earned since the previous report as a
// purchase (AdRevenueTracker::PushFBLogPurchase).
//
// A controller of the framework whose only work is in its awake phase: it sets the service hub's
// onPushEvent hook to the report trigger, which then runs after every pushed event. Without this
// controller the hub installs the same trigger itself before its first push (the defaultPushHook
// slot that AdRevenueTracker fills), so the report never depends on the controller being present.
#pragma once

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class FBLogPurchase final : public engine::Cloneable<FBLogPurchase, BaseController>,
                            public IController,
                            public IEventAwake {
public:
    FBLogPurchase() = default;
    FBLogPurchase(const FBLogPurchase& other) : Cloneable(other) {}

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    // Points the hub's onPushEvent at the report trigger; nothing while no hub is registered.
    void BehaviourAwake() override;
};

}  // namespace Orlix
