/*
 * Turns each paid impression into running totals and then into analytics events. Install connects
 * the hub to three paths: a paid impression updates the record and checks the revenue milestones
 * and percentile rows, an advert count is checked against its milestone table, and a hook watches
 * pushed event names for the purchase report. The totals live in the hub's service record, while
 * the last total reported as a purchase is kept in the platform settings. Revenue milestones and
 * purchase reports send only the difference since their last report and move that starting point
 * as they do.
 */
#include "ads/AdRevenueTracker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/ObjectHandle.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "sdk/AnalyticsLogs.h"
#include "sdk/SocialEventLog.h"
#include "services/IRetentionCounters.h"
#include "services/ServiceData.h"
#include "services/ServiceModules.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

std::string Text(float value) {
    return std::to_string(value);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void AdRevenueTracker::Install(ServiceModules& modules) {
    modules.adRevenue = [](ServicesController& hub, AdsEnum kind, float revenue) {
        OnPaidImpression(hub, kind, revenue);
    };
    modules.milestoneAd = [](ServicesController& hub, RevAdType kind, int count) {
        PushEventMilestoneAd(hub, kind, count);
    };
    modules.defaultPushHook = [](ServicesController& hub) { return PurchaseTrigger(hub); };
}

bool AdRevenueTracker::IsEnoughRev(RevMilestone& milestone, float total) {
    if (total < milestone.value) {
        return false;
    }
    // Jumps past every multiple already reached, so one large payment yields a single event: with
    // a step of 0.5 and a total of 1.2, trunc(2.4) is 2 and the next threshold is 1.5. A total
    // exactly on a multiple moves to the one after it.
    milestone.value = milestone.step * (std::trunc(total / milestone.step) + 1.0f);
    platform::Log(milestone.eventName + " new milestone: " + Text(milestone.value));
    return true;
}

float AdRevenueTracker::RaiseRev(RevMilestone& milestone, float total) {
    const float last = milestone.lastRev;
    platform::Log(milestone.eventName + " lastRev: " + Text(last));
    platform::Log(milestone.eventName + " valueToSum: " + Text(total - last));
    milestone.lastRev = total;
    return total - last;
}

void AdRevenueTracker::OnAdRevenue(ServiceData& record, AdsEnum adType, float revenue) {
    record.revTotalAd += revenue;
    bool known = true;
    if (IsBanner(adType)) {
        record.revBannerAd += revenue;
        platform::Log("Rev Banner:" + Text(record.revBannerAd));
    } else if (adType == AdsEnum::INTERSTITIAL) {
        record.revInterAd += revenue;
        record.revInterNReward += revenue;
        platform::Log("Rev Inter:" + Text(record.revInterAd));
        platform::Log("Rev Reward & Inter:" + Text(record.revInterNReward));
    } else if (adType == AdsEnum::REWARD) {
        record.revRewardAd += revenue;
        record.revInterNReward += revenue;
        platform::Log("Rev Reward:" + Text(record.revRewardAd));
        platform::Log("Rev Reward & Inter:" + Text(record.revInterNReward));
    } else {
        known = false;
    }
    if (known) {
        platform::Log("Total Rev:" + Text(record.revTotalAd));
    }
    for (RevMilestone& milestone : record.ListRevMilestones) {
        if (IsEnoughRev(milestone, record.revTotalAd)) {
            // The milestone's lastRev moves even when no push action is set, so that revenue is
            // not carried into its next event.
            const float value = RaiseRev(milestone, record.revTotalAd);
            if (record.m_PushEventAction) {
                record.m_PushEventAction(milestone.eventName, value, nullptr);
            }
        }
    }
}

void AdRevenueTracker::OnPaidImpression(ServicesController& hub, AdsEnum adType, float revenue) {
    OnAdRevenue(hub.GetServiceData(), adType, revenue);
    PushPercentile(hub);
}

void AdRevenueTracker::PushEventMilestoneAd(ServicesController& hub, RevAdType kind, int count) {
    if (count <= 0) {
        return;
    }
    const auto& table = hub.GetDictListMilestoneAd();
    const auto it = table.find(kind);
    if (it == table.end()) {
        return;
    }
    ServiceData& record = hub.GetServiceData();
    // Every entry that divides the count fires, so a count of 20 with entries 5 and 10 sends two
    // events. Zero entries are skipped because a remainder by zero is undefined.
    for (const int m : it->second) {
        if (m == 0 || count % m != 0) {
            continue;
        }
        const std::string name = ServiceData::GetPrefixEvent(kind) + std::to_string(m);
        const float value = record.GetValueToSumRevAd(kind, m);
        platform::Log(name + " valueToSum:" + Text(value));
        platform::Log(name + " lastRev:" + Text(record.GetDictMilestoneAd(kind)[m]));
        hub.PushEvent(name, value, nullptr);
        record.SetValueToSumRevAd(kind, m);
    }
}

int AdRevenueTracker::Day(PercentileEventConfig::Param& row) {
    // A value of -1 marks a row not read yet. A failed read is stored as -2, so its error is
    // logged once and not again at every impression.
    if (row.m_Day != -1) {
        return row.m_Day;
    }
    const std::string prefix = "percentile_" + Lower(row.country) + "_d";
    const auto at = row.eventName.find(prefix);
    int day = 0;
    bool ok = false;
    if (at != std::string::npos) {
        const char* first = row.eventName.data() + at + prefix.size();
        const char* last = row.eventName.data() + row.eventName.size();
        const auto result = std::from_chars(first, last, day);
        // The digits must run to the end of the name: with country US, percentile_us_d7 gives 7,
        // while percentile_us_d and percentile_us_d7x are refused.
        ok = first != last && result.ec == std::errc() && result.ptr == last;
    }
    if (!ok) {
        platform::LogError("Error get day retention rev");
        day = -2;
    }
    row.m_Day = day;
    return day;
}

void AdRevenueTracker::PushPercentile(ServicesController& hub) {
    if (!hub.servicesConfig || !hub.servicesConfig->percentileEventConfig) {
        return;
    }
    const bool isIOS = hub.servicesConfig->IsIOS();
    ServiceData& record = hub.GetServiceData();
    const int day = hub.Retention().GetCountDay() - 1;
    platform::Log("day:" + std::to_string(day));
    for (auto& row : hub.servicesConfig->percentileEventConfig->listParam) {
        const int rowDay = Day(row);
        auto& sent = record.listPercentileEvent;
        const bool isPushed = std::find(sent.begin(), sent.end(), row.eventName) != sent.end();
        platform::Log("param Day:" + std::to_string(rowDay));
        platform::Log(std::string("Is Push Event:") + (isPushed ? "true" : "false"));
        const float threshold = isIOS ? row.revIOS : row.revAndroid;
        // A row stays open up to and including its own day, so a row for day 7 can be sent on day
        // 3 or 7 but not on day 8. The list in the record keeps it from being sent again at later
        // impressions, when the total is still above the threshold.
        if (record.revTotalAd >= threshold && rowDay >= day && !isPushed) {
            hub.PushEvent(row.eventName, record.revTotalAd, nullptr);
            sent.push_back(row.eventName);
        }
    }
}

std::function<void(const std::string&)> AdRevenueTracker::PurchaseTrigger(ServicesController& hub) {
    engine::ObjectHandle<ServicesController> self(&hub);
    return [self](const std::string& eventName) {
        ServicesController* services = self.Get();
        if (services == nullptr || (eventName != "show_full_ad" && eventName != "show_reward_ad")) {
            return;
        }
        // The name check above matters here: without it, any other push while the sum stood at,
        // say, 6 + 4 = 10 would report a purchase again.
        const int sum = services->GetEventCount("show_full_ad") + services->GetEventCount("show_reward_ad");
        if (sum % 10 == 0) {
            PushFBLogPurchase(*services);
        }
    };
}

void AdRevenueTracker::PushFBLogPurchase(ServicesController& hub) {
    sdk::SocialEventLog& social = sdk::SocialLog();
    // Leaves before GetValueToSum, which would move the stored total, so the unreported revenue
    // becomes part of the next report.
    if (!social.IsInitialized()) {
        return;
    }
    social.LogPurchase(GetValueToSum(hub), "USD", {});
}

// Reading has a side effect: a total of 1.5 against a stored 1.0 returns 0.5, and a second call
// straight after returns 0. With nothing stored yet the whole total is returned.
float AdRevenueTracker::GetValueToSum(ServicesController& hub) {
    const float last = platform::Settings().GetFloat(ServicesController::LAST_TOTAL_REV, 0.0f);
    platform::Log("Last Rev For Purchase:" + Text(last));
    const float total = hub.GetServiceData().revTotalAd;
    platform::Settings().SetFloat(ServicesController::LAST_TOTAL_REV, total);
    platform::Log("Value to sum purchase:" + Text(total - last));
    return total - last;
}

void AdRevenueTracker::SetRevAllAd(ServicesController& hub, float revenue) {
    hub.GetServiceData().revTotalAd = revenue;
}

float AdRevenueTracker::GetRevAllAd(ServicesController& hub) {
    return hub.GetServiceData().revTotalAd;
}

}  // namespace Orlix
