// Revenue tracking: the record's totals, the cumulative milestones, the ad-count milestones, the
// percentile events and the purchase report to the social SDK.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdRevenueTracker.h"
#include "ads/FBLogPurchase.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "sdk/AnalyticsLogs.h"
#include "services/ServiceData.h"
#include "tests/services/ServiceHubFixture.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace ads_test {
namespace {

// Checks how advert revenue is added up and when it is reported, from single milestone steps up to
// the whole game's start-up. Plain tests call AdRevenueTracker's functions on a bare record, while
// the fixture runs a hub whose pushes set off the reports. Reports of revenue carry what was
// earned since the same milestone's last report, so the tests add revenue to the record before
// they push the advert event. Purchase reports also pass through persistent settings and a log
// file, which is read back at the end.
struct Push {
    std::string name;
    float value;
};

class AdRevenueTrackerTest : public services_test::ServiceHubTest {
protected:
    // The tracker is installed into the modules before they are moved into the hub. Start-up
    // pushes are cleared, so Named sees only what the test itself causes.
    ServicesController* StartTracked() {
        ServiceModules modules = JournalModules();
        AdRevenueTracker::Install(modules);
        hub = Start(std::move(modules));
        Frames(2);
        pushes.clear();
        return hub;
    }

    // Matches at the start of the name only and keeps push order. The prefix "rev_inter_" also
    // takes in the combined "rev_inter_n_reward_" events.
    std::vector<Push> Named(const std::string& prefix) const {
        std::vector<Push> found;
        for (const auto& p : pushes) {
            if (p.name.rfind(prefix, 0) == 0) {
                found.push_back({p.name, p.value});
            }
        }
        return found;
    }

    // The social SDK initialised, writing its log under `dir`.
    static void StartSocialLog(const testing_support::TempDir& dir) {
        platform::SetDataDir(dir.Path());
        sdk::ResetAnalyticsLogs();
        sdk::SdkSettings settings;
        settings.social.alreadyInitialized = true;
        sdk::SetSettings(settings);
    }

    // Only gameEvent is filled in; the other fields of each row keep their defaults.
    static AdjustAnalyticEventConfig Table(std::initializer_list<const char*> events) {
        AdjustAnalyticEventConfig table;
        for (const char* e : events) {
            AdjustAnalyticEventConfig::Param row;
            row.gameEvent = e;
            table.listData.push_back(row);
        }
        return table;
    }

    ServicesController* hub = nullptr;
};

// IsEnoughRev asks whether the total has reached the threshold; RaiseRev then returns the revenue
// since the last report and moves the threshold past the total. With a step of 0.1, a total of
// 0.35 crosses 0.1, 0.2 and 0.3 but gives a single report of 0.35, and the next threshold is 0.4.
TEST(RevMilestoneTest, FiresOnceAtItsThresholdWithTheRevenueSinceItsLastReport) {
    struct Case {
        std::vector<float> totals;
        std::vector<bool> fired;
        float lastValue;
        float nextThreshold;
    };
    const Case cases[] = {
        {{0.04f, 0.08f, 0.12f}, {false, false, true}, 0.12f, 0.2f},
        {{0.35f}, {true}, 0.35f, 0.4f},
        // A restart with 0.37 already earned: the first report carries all of it.
        {{0.38f}, {true}, 0.38f, 0.4f},
    };
    for (const Case& c : cases) {
        RevMilestone milestone("rev_all_ad_10_cent", 0.1f);
        float value = 0.0f;
        for (std::size_t i = 0; i < c.totals.size(); ++i) {
            const bool fired = AdRevenueTracker::IsEnoughRev(milestone, c.totals[i]);
            EXPECT_EQ(fired, c.fired[i]);
            if (fired) {
                value = AdRevenueTracker::RaiseRev(milestone, c.totals[i]);
            }
        }
        EXPECT_FLOAT_EQ(value, c.lastValue);
        EXPECT_NEAR(milestone.value, c.nextThreshold, 1e-6);
    }
}

TEST(ServiceDataRevenueTest, ImpressionsAddToTheirKindsTotalsAndFireMilestones) {
    ServiceData record;
    std::vector<Push> fired;
    // The callback takes the place of a hub, so the record's reports can be collected without
    // starting any services.
    record.Init(nullptr, [&](const std::string& name, float value, const AnalyticParams*) {
        fired.push_back({name, value});
    });
    record.ListRevMilestones = {RevMilestone("rev_all_ad_1_cent", 0.01f),
                                RevMilestone("rev_all_ad_10_cent", 0.1f)};
    // The total runs 0.005, 0.055, 0.115. The first is under one cent; the second fires the 1-cent
    // milestone with 0.055; the third fires it again with 0.115 - 0.055 = 0.06 and also the
    // 10-cent one with the full 0.115. The banner's 0.005 is part of revTotalAd but not of
    // revInterNReward.
    AdRevenueTracker::OnAdRevenue(record, AdsEnum::BANNER_BOTTOM, 0.005f);
    AdRevenueTracker::OnAdRevenue(record, AdsEnum::INTERSTITIAL, 0.05f);
    AdRevenueTracker::OnAdRevenue(record, AdsEnum::REWARD, 0.06f);
    EXPECT_FLOAT_EQ(record.revBannerAd, 0.005f);
    EXPECT_FLOAT_EQ(record.revInterAd, 0.05f);
    EXPECT_FLOAT_EQ(record.revRewardAd, 0.06f);
    EXPECT_FLOAT_EQ(record.revInterNReward, 0.11f);
    EXPECT_FLOAT_EQ(record.revTotalAd, 0.115f);
    // One report per impression that reaches a threshold, however many steps it crosses.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].name, "rev_all_ad_1_cent");
    EXPECT_FLOAT_EQ(fired[0].value, 0.055f);
    EXPECT_EQ(fired[1].name, "rev_all_ad_1_cent");
    EXPECT_FLOAT_EQ(fired[1].value, 0.06f);
    EXPECT_EQ(fired[2].name, "rev_all_ad_10_cent");
    EXPECT_FLOAT_EQ(fired[2].value, 0.115f);
}

TEST_F(AdRevenueTrackerTest, CountMilestonesReportTheKindsRevenueSinceTheirOwnLastReport) {
    config->adjustEventConfig =
        Table({"rev_inter_5", "rev_inter_10", "rev_inter_n_reward_10", "rev_reward_x"});
    // The capture has to exist before the hub starts, because the line checked at the end is
    // logged while the table is read.
    testing_support::LogCapture log;
    StartTracked();
    for (int i = 1; i <= 10; ++i) {
        // Revenue goes in before the push that triggers the report; the other way round, the fifth
        // push would report 0.04 instead of 0.05.
        hub->GetServiceData().revInterAd += 0.01f;
        hub->PushEvent("show_full_ad", 1.0f);
    }
    const auto inter = Named("rev_inter_");
    // The 5th advert gives one report and the 10th gives three. rev_inter_5 carries 0.05 both
    // times, while rev_inter_10 carries 0.10 because each milestone remembers its own last report.
    ASSERT_EQ(inter.size(), 4u);
    EXPECT_EQ(inter[0].name, "rev_inter_5");
    EXPECT_NEAR(inter[0].value, 0.05f, 1e-6);
    EXPECT_EQ(inter[1].name, "rev_inter_5");
    EXPECT_NEAR(inter[1].value, 0.05f, 1e-6);
    EXPECT_EQ(inter[2].name, "rev_inter_10");
    EXPECT_NEAR(inter[2].value, 0.10f, 1e-6);
    // The combined kind counts both kinds' adverts; its own total stayed 0 here.
    EXPECT_EQ(inter[3].name, "rev_inter_n_reward_10");
    EXPECT_TRUE(Named("rev_reward_").empty());
    // The table is read once at start: its one line per kind is not repeated for every advert.
    const auto warnings = log.Of(platform::LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "INTER:5,10"), 1);
}

// The total goes 1.0, 1.6, 2.2 against a threshold of 1.5: the second impression sends the event
// with 1.6, and the third sends nothing because the name is already in listPercentileEvent.
TEST_F(AdRevenueTrackerTest, APercentileEventIsSentOnceWhenReachedInTime) {
    PercentileEventConfig table;
    table.listParam.push_back({"percentile_us_d3", "US", 1.5f, 1.5f});
    // Any revenue would pass a threshold of 0, so this row stays unsent because its name holds no
    // readable day, which is stored as -2.
    table.listParam.push_back({"percentile_us_dx", "US", 0.0f, 0.0f});
    config->percentileEventConfig = table;
    StartTracked();
    AdRevenueTracker::OnPaidImpression(*hub, AdsEnum::INTERSTITIAL, 1.0f);
    EXPECT_TRUE(Named("percentile_").empty());
    AdRevenueTracker::OnPaidImpression(*hub, AdsEnum::REWARD, 0.6f);
    AdRevenueTracker::OnPaidImpression(*hub, AdsEnum::REWARD, 0.6f);
    const auto sent = Named("percentile_");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "percentile_us_d3");
    EXPECT_FLOAT_EQ(sent[0].value, 1.6f);
    EXPECT_EQ(hub->GetServiceData().listPercentileEvent, (std::vector<std::string>{"percentile_us_d3"}));
    EXPECT_EQ(config->percentileEventConfig->listParam[1].m_Day, -2);
}

// The country is matched without regard to case, and everything after the "d" must be digits.
// Another country, no digits or a trailing letter all give -2.
TEST(PercentileDayTest, ReadsTheDaysAfterTheCountryPrefix) {
    struct Case {
        const char* eventName;
        const char* country;
        int day;
    };
    const Case cases[] = {{"percentile_us_d3", "US", 3},
                          {"percentile_jp_d14", "jp", 14},
                          {"percentile_us_d3", "JP", -2},
                          {"percentile_us_d", "US", -2},
                          {"percentile_us_d3x", "US", -2}};
    for (const Case& c : cases) {
        PercentileEventConfig::Param row{c.eventName, c.country, 0.0f, 0.0f};
        EXPECT_EQ(AdRevenueTracker::Day(row), c.day) << c.eventName << " " << c.country;
    }
}

// Both advert kinds count towards the same ten. The setting stores the total already reported,
// while the purchase sent is the difference: 0.14 after ten adverts, then 0.24 - 0.14 = 0.10 after
// twenty.
TEST_F(AdRevenueTrackerTest, EveryTenthFullScreenAdvertReportsThePurchaseSinceTheLastReport) {
    testing_support::TempDir dir;
    StartSocialLog(dir);
    StartTracked();
    ServiceData& record = hub->GetServiceData();
    auto show = [&](const char* name, float revenue) {
        record.revTotalAd += revenue;
        hub->PushEvent(name, 1.0f);
    };
    for (int i = 0; i < 6; ++i) {
        show("show_full_ad", 0.01f);
    }
    for (int i = 0; i < 3; ++i) {
        show("show_reward_ad", 0.02f);
    }
    // Nine adverts have earned 6 x 0.01 + 3 x 0.02 = 0.12, yet nothing is stored, so the fallback
    // of -1 comes back.
    EXPECT_FLOAT_EQ(platform::Settings().GetFloat(ServicesController::LAST_TOTAL_REV, -1.0f), -1.0f);
    show("show_reward_ad", 0.02f);
    EXPECT_NEAR(platform::Settings().GetFloat(ServicesController::LAST_TOTAL_REV, -1.0f), 0.14f, 1e-6);
    for (int i = 0; i < 10; ++i) {
        show("show_full_ad", 0.01f);
    }
    // The 20th advert has just reported, so nothing is left to send.
    EXPECT_NEAR(AdRevenueTracker::GetValueToSum(*hub), 0.0f, 1e-6);

    sdk::ResetAnalyticsLogs();
    std::ifstream log(dir / "analytics" / "social.jsonl");
    std::vector<double> purchases;
    for (std::string line; std::getline(log, line);) {
        const auto entry = nlohmann::json::parse(line);
        // The log may hold other events, so lines are picked by name. A missing amount reads as -1
        // and would fail the comparison below.
        if (entry.value("name", "") == "fb_mobile_purchase") {
            EXPECT_EQ(entry.value("currency", ""), "USD");
            purchases.push_back(entry.value("amount", -1.0));
        }
    }
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_NEAR(purchases[0], 0.14, 1e-6);
    EXPECT_NEAR(purchases[1], 0.10, 1e-6);
    platform::SetDataDir({});
}

// The controller alone sets the trigger here (no default hook is installed in the hub), so every
// report below comes from the hook it set in its awake phase.
TEST_F(AdRevenueTrackerTest, TheFBLogPurchaseControllerReportsAtEveryTenthShownAdvertAndOnlyThen) {
    testing_support::TempDir dir;
    StartSocialLog(dir);

    // The hierarchy is built by hand so that the purchase controller sits under the same inactive
    // root and wakes together with the hub.
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    root->SetActive(false);
    hub = root->CreateChild("ServicesController")->AddComponent<ServicesController>();
    hub->servicesConfig = config;
    hub->SetModules(JournalModules());
    root->CreateChild("FBLogPurchase")->AddComponent<Orlix::FBLogPurchase>();
    root->AddComponent<Orlix::EventController>();
    root->SetActive(true);
    Frames(2);
    ASSERT_NE(Controllers::Get<Orlix::FBLogPurchase>(), nullptr);
    ASSERT_TRUE(hub->onPushEvent) << "set in the awake phase, before any push needed it";

    // Every push gets a new total; a report stores the total it reported.
    ServiceData& record = hub->GetServiceData();
    // Indexes 12, 13 and 24 hold level events straight after the 10th and 20th advert; a hook that
    // looked only at the count would report again there.
    const std::vector<std::string> sequence = {
        "show_full_ad",   "show_full_ad",   "level_start",  "show_reward_ad", "show_full_ad",  // 4 shown
        "show_reward_ad", "show_full_ad",   "show_full_ad", "show_reward_ad", "level_end",     // 8
        "show_full_ad",   "show_reward_ad", "level_start",  "level_start",    "show_full_ad",  // 10, 11
        "show_reward_ad", "show_reward_ad", "show_full_ad", "show_full_ad",   "show_full_ad",  // 16
        "show_reward_ad", "show_full_ad",   "show_full_ad", "show_reward_ad", "level_end"};    // 20
    std::vector<int> reportedAt;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // Multiples of 0.25 are exact in a float, so the stored total can be compared with ==.
        // Index 11 has total 3.0 and index 23 has 6.0, and no earlier report can match a later
        // push.
        record.revTotalAd = 0.25f * static_cast<float>(i + 1);
        hub->PushEvent(sequence[i], 1.0f);
        if (platform::Settings().GetFloat(ServicesController::LAST_TOTAL_REV, -1.0f) == record.revTotalAd) {
            reportedAt.push_back(static_cast<int>(i));
        }
    }
    // The 10th shown advert is the push at index 11, the 20th the one at index 23; nothing else
    // reports, not even other events pushed while the combined count stands at a multiple of 10.
    EXPECT_EQ(reportedAt, (std::vector<int>{11, 23}));
    platform::SetDataDir({});
}

// Starts the whole game instead of a hand-built hierarchy, which shows that its own start-up
// creates the controller and that the hook reaches the hub.
TEST(FBLogPurchaseScene, TheGameStartsTheControllerWhichSetsTheHook) {
    testing_support::GameTestApp app;
    ASSERT_NE(Controllers::Get<Orlix::FBLogPurchase>(), nullptr);
    ServicesController* hub = Controllers::Get<ServicesController>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->onPushEvent);
}

}  // namespace
}  // namespace ads_test
