// The attribution table: per game event, the attribution token and which back-ends get the event, per
// platform. The same rows name the revenue milestones.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/JsonRecord.h"
#include "services/RevMilestone.h"

namespace Orlix {

struct AdjustAnalyticEventConfig {
    struct PlatformParam {
        std::string adjustEventId;
        // The event also goes to the product-analytics SDK.
        bool isPushEventFirebase = true;
        // The event's value is sent to the attribution SDK as revenue.
        bool isAdjustRev = false;
    };
    struct Param {
        std::string gameEvent;
        PlatformParam android;
        PlatformParam iOS;
        // The entry of the platform in use: iOS when isIOS, Android otherwise.
        const PlatformParam& ForPlatform(bool isIOS) const { return isIOS ? iOS : android; }
    };

    // The sheet the rows are imported from at authoring time.
    std::string adjustEventConfigUrl;
    std::vector<Param> listData;

    // gameEvent -> Android token over the rows where both are set; a later row overwrites an earlier.
    std::map<std::string, std::string> GetDictEvent() const;
    // The count milestones per kind: rows named by the kind's prefix followed by an integer, in table
    // order. Logs one warning per kind.
    std::map<RevAdType, std::vector<int>> GetListMilestone() const;
    // The cumulative milestones: rows "rev_all_ad_" + N + "_cent", each with step N / 100, in table
    // order. Logs one warning per milestone.
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::AdjustAnalyticEventConfig::PlatformParam> {
    using T = Orlix::AdjustAnalyticEventConfig::PlatformParam;
    static constexpr auto fields = std::tuple{JsonField{"adjustEventId", &T::adjustEventId},
                                              JsonField{"isPushEventFirebase", &T::isPushEventFirebase},
                                              JsonField{"isAdjustRev", &T::isAdjustRev}};
};

template <>
struct platform::JsonRecord<Orlix::AdjustAnalyticEventConfig::Param> {
    using T = Orlix::AdjustAnalyticEventConfig::Param;
    static constexpr auto fields = std::tuple{JsonField{"gameEvent", &T::gameEvent},
                                              JsonField{"android", &T::android}, JsonField{"iOS", &T::iOS}};
};

template <>
struct platform::JsonRecord<Orlix::AdjustAnalyticEventConfig> {
    using T = Orlix::AdjustAnalyticEventConfig;
    static constexpr auto fields = std::tuple{JsonField{"adjustEventConfigUrl", &T::adjustEventConfigUrl},
                                              JsonField{"listData", &T::listData}};
};
