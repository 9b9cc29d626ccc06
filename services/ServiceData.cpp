/*
 * Keeps advert revenue totals per kind and, for each kind, a map from a milestone number to the
 * total at that milestone's last report. Subtracting the stored figure from the current total
 * gives the revenue earned since then, and storing the total again starts the next span. Init
 * supplies the milestone list, the event push and the maps, while CheckAmounts tests the amounts
 * without changing them.
 */
#include "services/ServiceData.h"

#include <cmath>

namespace Orlix {

platform::Result<void> ServiceData::CheckAmounts() const {
    // The finite test refuses infinities as well as NaN; zero passes.
    const auto isAmount = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    const std::pair<const char*, float> totals[] = {{"revTotalAd", revTotalAd},
                                                    {"revInterAd", revInterAd},
                                                    {"revRewardAd", revRewardAd},
                                                    {"revBannerAd", revBannerAd},
                                                    {"revInterNReward", revInterNReward}};
    for (const auto& [name, value] : totals) {
        if (!isAmount(value)) {
            return platform::Fail(std::string("holds a field out of range (") + name + ")");
        }
    }
    const std::pair<const char*, const std::optional<std::map<int, float>>*> maps[] = {
        {"dictMilestoneInter", &dictMilestoneInter},
        {"dictMilestoneReward", &dictMilestoneReward},
        {"dictMilestoneBanner", &dictMilestoneBanner},
        {"dictMilestoneRewardNInter", &dictMilestoneRewardNInter}};
    for (const auto& [name, map] : maps) {
        // A map that has not been made yet counts as valid, so a record can be checked before
        // Init.
        if (*map) {
            for (const auto& [milestone, value] : **map) {
                if (!isAmount(value)) {
                    return platform::Fail(std::string("holds a field out of range (") + name + ")");
                }
            }
        }
    }
    return platform::Ok();
}

std::vector<RevMilestone> ServiceData::BuiltInMilestones() {
    // Names count cents while steps are dollars: 5 cents is 0.05f, 100 cents is 1.0f.
    return {RevMilestone("rev_all_ad_1_cent", 0.01f), RevMilestone("rev_all_ad_5_cent", 0.05f),
            RevMilestone("rev_all_ad_10_cent", 0.1f), RevMilestone("rev_all_ad_50_cent", 0.5f),
            RevMilestone("rev_all_ad_100_cent", 1.0f)};
}

void ServiceData::Init(const AdjustAnalyticEventConfig* config, PushEventAction push) {
    ListRevMilestones = config != nullptr ? config->GetListRevAllAdCentMilestone() : m_ListSetup;
    m_PushEventAction = std::move(push);
    for (auto* map :
         {&dictMilestoneBanner, &dictMilestoneInter, &dictMilestoneReward, &dictMilestoneRewardNInter}) {
        if (!map->has_value()) {
            map->emplace();
        }
    }
}

float ServiceData::GetRevAd(RevAdType kind) const {
    switch (kind) {
        case RevAdType::INTER:
            return revInterAd;
        case RevAdType::REWARD:
            return revRewardAd;
        case RevAdType::INTER_N_REWARD:
            return revInterNReward;
        case RevAdType::BANNER:
            // Banner shares the return after the switch, which also gives a value outside the
            // enumerators a defined result.
            break;
    }
    return revBannerAd;
}

std::map<int, float>& ServiceData::GetDictMilestoneAd(RevAdType kind) {
    std::optional<std::map<int, float>>* map = &dictMilestoneBanner;
    switch (kind) {
        case RevAdType::INTER:
            map = &dictMilestoneInter;
            break;
        case RevAdType::REWARD:
            map = &dictMilestoneReward;
            break;
        case RevAdType::INTER_N_REWARD:
            map = &dictMilestoneRewardNInter;
            break;
        case RevAdType::BANNER:
            break;
    }
    if (!map->has_value()) {
        map->emplace();
    }
    // The reference points into the record itself, so writes through it change what is stored.
    return **map;
}

std::string ServiceData::GetPrefixEvent(RevAdType kind) {
    switch (kind) {
        case RevAdType::INTER:
            return "rev_inter_";
        case RevAdType::REWARD:
            return "rev_reward_";
        case RevAdType::INTER_N_REWARD:
            return "rev_inter_n_reward_";
        case RevAdType::BANNER:
            break;
    }
    return "rev_banner_";
}

float ServiceData::GetValueToSumRevAd(RevAdType kind, int milestone) {
    std::map<int, float>& map = GetDictMilestoneAd(kind);
    // try_emplace leaves an existing entry alone and adds 0 for a new one. With an interstitial
    // total of 0.30, a new milestone yields 0.30; one last reported at 0.12 yields 0.18.
    const float last = map.try_emplace(milestone, 0.0f).first->second;
    return GetRevAd(kind) - last;
}

void ServiceData::SetValueToSumRevAd(RevAdType kind, int milestone) {
    // Read the difference with GetValueToSumRevAd first: after this line it is 0 until more
    // revenue is added.
    GetDictMilestoneAd(kind)[milestone] = GetRevAd(kind);
}

}  // namespace Orlix
