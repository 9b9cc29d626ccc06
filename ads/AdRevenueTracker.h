// Advertising revenue into the service record and its analytics events: the totals per kind, the
// cumulative milestones ("rev_all_ad_N_cent"), the ad-count milestones ("rev_inter_N", ...), the
// once-per-install percentile events, and a purchase report to the social SDK every tenth shown
// full-screen advert. Main thread; the hub's event push carries every event.
#pragma once

#include <functional>
#include <string>

#include "services/AdsEnum.h"
#include "services/RevMilestone.h"
#include "services/ServicesConfig.h"

namespace Orlix {

class ServicesController;
struct ServiceData;
struct ServiceModules;

class AdRevenueTracker {
public:
    // Fills the hub's revenue slots (paid impression, count milestones, the purchase-report hook).
    static void Install(ServiceModules& modules);

    // A milestone reached by `total`: moves its threshold to the next multiple of its step above it.
    static bool IsEnoughRev(RevMilestone& milestone, float total);
    // The revenue since the milestone's last report; `total` becomes its last report.
    static float RaiseRev(RevMilestone& milestone, float total);
    // One paid impression: the totals, then every cumulative milestone reached (pushed through the
    // record's push).
    static void OnAdRevenue(ServiceData& record, AdsEnum adType, float revenue);
    // The hub's side of a paid impression: the record, then the percentile events.
    static void OnPaidImpression(ServicesController& hub, AdsEnum adType, float revenue);

    static void PushEventMilestoneAd(ServicesController& hub, RevAdType kind, int count);
    static void PushPercentile(ServicesController& hub);
    // The day count of a percentile row ("percentile_" + country in lower case + "_d" + days), read
    // once; -2 (never matches) when it cannot be read.
    static int Day(PercentileEventConfig::Param& row);

    // Called after every push: every tenth shown full-screen advert reports a purchase.
    static std::function<void(const std::string&)> PurchaseTrigger(ServicesController& hub);
    static void PushFBLogPurchase(ServicesController& hub);
    // The revenue since the last report; stores the current total as the last report.
    static float GetValueToSum(ServicesController& hub);

    static void SetRevAllAd(ServicesController& hub, float revenue);
    static float GetRevAllAd(ServicesController& hub);
};

}  // namespace Orlix
