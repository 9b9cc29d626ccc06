/*
 * Registers itself as a controller, then in the awake phase replaces the hub's onPushEvent with a
 * trigger made for that hub.
 */
#include "ads/FBLogPurchase.h"

#include "ads/AdRevenueTracker.h"
#include "framework/Controllers.h"
#include "services/ServicesController.h"

namespace Orlix {

void FBLogPurchase::LocateController() {
    Controllers::Add<FBLogPurchase>(this);
}

void FBLogPurchase::BehaviourAwake() {
    if (ServicesController* services = Services()) {
        services->onPushEvent = AdRevenueTracker::PurchaseTrigger(*services);
    }
}

}  // namespace Orlix
