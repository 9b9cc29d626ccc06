// The persisted service record: advertising revenue in US dollars, the revenue at each milestone's
// last report, the percentile events already sent and a few advertising switches.
//
// Stored as JSON under "ServiceData" in the secure store, members named as the fields, in field
// order; maps with integer keys as objects with decimal member names. Loaded once by the hub's
// binding step, shared through the Pool, written back on every pause and on quit.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/JsonRecord.h"
#include "platform/Result.h"
#include "services/AdjustAnalyticEventConfig.h"
#include "services/AnalyticParams.h"
#include "services/RevMilestone.h"
#include "services/TimeCheckType.h"

namespace Orlix {

struct ServiceData {
    using PushEventAction = std::function<void(const std::string&, float, const AnalyticParams*)>;

    // Rewarded placements grant their reward without an advert (developer menu only).
    bool isNoAdsReward = false;
    // When no rewarded advert is loaded, an interstitial is offered in its place.
    bool isInterFallbackForReward = false;
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    std::vector<std::string> listPercentileEvent;
    // Not stored: the hub's event push, set by Init.
    PushEventAction m_PushEventAction;
    float revTotalAd = 0.0f;
    float revInterAd = 0.0f;
    std::optional<std::map<int, float>> dictMilestoneInter;
    float revRewardAd = 0.0f;
    std::optional<std::map<int, float>> dictMilestoneReward;
    float revBannerAd = 0.0f;
    std::optional<std::map<int, float>> dictMilestoneBanner;
    float revInterNReward = 0.0f;
    std::optional<std::map<int, float>> dictMilestoneRewardNInter;
    // Rebuilt at every start by Init.
    std::vector<RevMilestone> ListRevMilestones;
    // Not stored: the built-in milestones used without an attribution table.
    std::vector<RevMilestone> m_ListSetup = BuiltInMilestones();

    static std::vector<RevMilestone> BuiltInMilestones();
    // Fails naming the first amount that is not a finite, non-negative number of dollars (revenue
    // totals and the milestone maps' values).
    platform::Result<void> CheckAmounts() const;

    // Replaces the milestone list (from the table, or the built-in one), keeps the push, and makes
    // every missing milestone map (banner, interstitial, rewarded, combined) while keeping stored ones.
    void Init(const AdjustAnalyticEventConfig* config, PushEventAction push);

    float GetRevAd(RevAdType kind) const;
    // The kind's milestone map (made by Init; an empty one is made when Init has not run).
    std::map<int, float>& GetDictMilestoneAd(RevAdType kind);
    static std::string GetPrefixEvent(RevAdType kind);
    // The kind's revenue since milestone m was last reported; adds m -> 0 when it has no entry.
    float GetValueToSumRevAd(RevAdType kind, int milestone);
    // Marks milestone m as reported now.
    void SetValueToSumRevAd(RevAdType kind, int milestone);
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::ServiceData> {
    using T = Orlix::ServiceData;
    static constexpr auto fields =
        std::tuple{JsonField{"isNoAdsReward", &T::isNoAdsReward},
                   JsonField{"isInterFallbackForReward", &T::isInterFallbackForReward},
                   JsonField{"timeCheckType", &T::timeCheckType},
                   JsonField{"listPercentileEvent", &T::listPercentileEvent},
                   JsonField{"revTotalAd", &T::revTotalAd},
                   JsonField{"revInterAd", &T::revInterAd},
                   JsonField{"dictMilestoneInter", &T::dictMilestoneInter},
                   JsonField{"revRewardAd", &T::revRewardAd},
                   JsonField{"dictMilestoneReward", &T::dictMilestoneReward},
                   JsonField{"revBannerAd", &T::revBannerAd},
                   JsonField{"dictMilestoneBanner", &T::dictMilestoneBanner},
                   JsonField{"revInterNReward", &T::revInterNReward},
                   JsonField{"dictMilestoneRewardNInter", &T::dictMilestoneRewardNInter},
                   JsonField{"ListRevMilestones", &T::ListRevMilestones}};
};
