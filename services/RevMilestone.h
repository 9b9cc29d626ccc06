// A cumulative-revenue milestone of the service record: reported each time the revenue of all
// adverts has grown by `step` dollars since the last report.
#pragma once

#include <string>
#include <tuple>

#include "platform/JsonRecord.h"

namespace Orlix {

// Revenue kind of the ad-count milestones.
enum class RevAdType { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

struct RevMilestone {
    float step = 0.0f;
    // The next threshold.
    float value = 0.0f;
    // revTotalAd at the last report.
    float lastRev = 0.0f;
    std::string eventName;

    RevMilestone() = default;
    // A milestone that has never been reported: its threshold is one step.
    RevMilestone(std::string name, float stepValue)
        : step(stepValue), value(stepValue), eventName(std::move(name)) {}

    bool operator==(const RevMilestone&) const = default;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::RevMilestone> {
    static constexpr auto fields = std::tuple{JsonField{"step", &Orlix::RevMilestone::step},
                                              JsonField{"value", &Orlix::RevMilestone::value},
                                              JsonField{"lastRev", &Orlix::RevMilestone::lastRev},
                                              JsonField{"eventName", &Orlix::RevMilestone::eventName}};
};
