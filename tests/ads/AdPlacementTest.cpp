// The hub's advert operations and the ad controller's reactions, over a scripted ad module and a
// scripted real-time clock.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "config/Game.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "services/ServiceData.h"
#include "tests/ads/ScriptedAds.h"
#include "tests/services/ServiceHubFixture.h"

namespace ads_test {
namespace {

// Runs the real ServicesController and AdsController against a scripted advert module and checks
// which callbacks, pushed events and module calls result. A test scripts `ads.loaded` and
// `ads.outcome`, sets `now`, then calls the hub directly or raises a game event. Frames have to
// run before an advert's answer is checked, while refusals and grants made without an advert can
// be checked at once. `ads`, `now` and the fixture's `pushes` are shared by the module, the clock
// and the checks, so StartHub has to come before anything is counted.
class AdPlacementTest : public services_test::ServiceHubTest {
protected:
    ServicesController* StartHub() {
        ServiceModules modules = JournalModules();
        modules.ads = [this](AdsModuleSetUp setUp) {
            // Initialisation is reported as successful inside the factory call, before the hub has
            // received the module it returns.
            setUp.afterInit(true);
            return std::make_unique<ScriptedAds>(&ads);
        };
        engine::GameObject* root = scene().CreateObject("Dispatcher");
        // The root stays inactive while children, configuration, modules and clock are put in
        // place, so the components wake with everything set once it is activated.
        root->SetActive(false);
        hub = root->CreateChild("ServicesController")->AddComponent<ServicesController>();
        hub->servicesConfig = config;
        hub->SetModules(std::move(modules));
        hub->realtimeNow = [this] { return now; };
        root->CreateChild("AdsController")->AddComponent<Orlix::AdsController>();
        AddRecorder(root, "Late");
        root->AddComponent<Orlix::EventController>();
        root->SetActive(true);
        Frames(2);
        // Start-up makes its own calls and pushes; dropping them here lets a test expect exact
        // counts of what it caused itself.
        ads.calls.clear();
        pushes.clear();
        journal.clear();
        return hub;
    }

    // Exact name matches among the pushes since the last clear, so "inter_10" does not count
    // "inter_100".
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& push : pushes) {
            n += push.name == name ? 1 : 0;
        }
        return n;
    }

    int CountCalls(const std::string& call) const {
        int n = 0;
        for (const auto& c : ads.calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    // Raises "GamePlay.ON_SHOW_FULL_ADS" at `at` seconds and lets the answer arrive.
    void LevelEnd(float at) {
        now = at;
        Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_FULL_ADS, EventParam());
        Frames(1);
    }

    ScriptedAds::State ads;
    ServicesController* hub = nullptr;
    float now = 0.0f;
};

// A skipped advert (DONE_SKIP) still counts as shown, so show_reward_ad is pushed, but it runs the
// skip callback and raises no SHOW_REWARD_DONE. Both failures skip without a push.
TEST_F(AdPlacementTest, RewardIsGrantedOnlyWhenWatchedToItsEnd) {
    StartHub();
    struct Case {
        std::optional<AdsEventArgs> outcome;
        int closes;
        int skips;
        int rewardPushes;
        bool rewardDone;
    };
    const Case cases[] = {
        {AdsEventArgs::DONE_NO_SKIP, 1, 0, 1, true},
        {AdsEventArgs::DONE_SKIP, 0, 1, 1, false},
        {AdsEventArgs::FAIL, 0, 1, 0, false},
        {AdsEventArgs::FAIL_NOT_LOADED, 0, 1, 0, false},
        // Closed before its end: the module answers nothing, so nothing is granted or skipped.
        {std::nullopt, 0, 0, 0, false},
    };
    ads.loaded[AdsEnum::REWARD] = true;
    for (const Case& c : cases) {
        // Outcomes persist between cases, so the old one is erased first; otherwise the last case,
        // which has none, would repeat FAIL_NOT_LOADED.
        ads.outcome.erase(AdsEnum::REWARD);
        if (c.outcome) {
            ads.outcome.insert_or_assign(AdsEnum::REWARD, *c.outcome);
        }
        pushes.clear();
        journal.clear();
        int closes = 0;
        int skips = 0;
        hub->ShowRewardAds([&] { ++closes; }, [&] { ++skips; }, true);
        Frames(3);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(skips, c.skips);
        EXPECT_EQ(Count("show_reward_ad"), c.rewardPushes);
        EXPECT_EQ(!TagsOf(EventList::Service::SHOW_REWARD_DONE).empty(), c.rewardDone);
    }
}

// The counters run on through three attempts: nothing loaded gives skip 1, a fallback interstitial
// that succeeds gives close 1, and one that fails gives skip 2 while closes stays at 1.
TEST_F(AdPlacementTest, MissingRewardedAdvertSkipsOrFallsBackToAnInterstitial) {
    StartHub();
    int closes = 0;
    int skips = 0;
    hub->ShowRewardAds([&] { ++closes; }, [&] { ++skips; }, true);
    Frames(1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(CountCalls("show:reward"), 0);

    hub->GetServiceData().isInterFallbackForReward = true;
    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::DONE);
    hub->ShowRewardAds([&] { ++closes; }, [&] { ++skips; }, true);
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Count("show_full_ad"), 1);

    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::FAIL);
    hub->ShowRewardAds([&] { ++closes; }, [&] { ++skips; }, true);
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(skips, 2);
}

// The close callback has run before any frame passes, and neither the push nor the
// SHOW_REWARD_DONE event follows, so this grant is not counted as a watched advert.
TEST_F(AdPlacementTest, NoAdsRewardGrantsAtOnceWithoutAnAdvert) {
    StartHub();
    hub->GetServiceData().isNoAdsReward = true;
    int closes = 0;
    hub->ShowRewardAds([&] { ++closes; }, nullptr, true);
    EXPECT_EQ(closes, 1);
    Frames(1);
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(Count("show_reward_ad"), 0);
    EXPECT_TRUE(TagsOf(EventList::Service::SHOW_REWARD_DONE).empty());
}

TEST_F(AdPlacementTest, InterstitialsAreSpacedByTheFixedIntervalAndARewardRestartsIt) {
    StartHub();
    ads.loaded[AdsEnum::INTERSTITIAL] = true;
    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::DONE);
    LevelEnd(100.0f);  // the first of the run always may show
    // 29 s after the first advert is too early; 130 is exactly 30 s after it and is allowed, so
    // the limit is inclusive.
    LevelEnd(129.0f);
    EXPECT_EQ(Count("show_full_ad"), 1);
    LevelEnd(130.0f);
    EXPECT_EQ(Count("show_full_ad"), 2);

    // A rewarded advert 10 s before the next level end pushes the interstitial to 30 s after it.
    ads.loaded[AdsEnum::REWARD] = true;
    ads.outcome.insert_or_assign(AdsEnum::REWARD, AdsEventArgs::DONE_NO_SKIP);
    now = 150.0f;
    hub->ShowRewardAds(nullptr, nullptr, true);
    Frames(1);
    // 160 is already 30 s after the interstitial at 130, so only the rewarded advert at 150 can
    // hold this one back. 179 is 29 s after that reward and 180 is 30 s.
    LevelEnd(160.0f);
    LevelEnd(179.0f);
    EXPECT_EQ(Count("show_full_ad"), 2);
    LevelEnd(180.0f);
    EXPECT_EQ(Count("show_full_ad"), 3);
}

// The return value tells whether an attempt was made, not whether an advert was seen: a failure
// answers true, and a call refused by the pacing answers false.
TEST_F(AdPlacementTest, AFailedInterstitialKeepsThePacingAndAnswersTrue) {
    StartHub();
    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::FAIL);
    int closes = 0;
    int shown = 0;
    now = 50.0f;
    EXPECT_TRUE(hub->ShowFullAdsWithTime(
        30.0f, [&] { ++closes; }, [&] { ++shown; }));
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shown, 0);
    // A negative time means that no interstitial has been shown yet, so the failed attempt leaves
    // the next one free to run at the same second.
    EXPECT_LT(hub->lastFullAdsTime, 0.0f);

    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::DONE);
    EXPECT_TRUE(hub->ShowFullAdsWithTime(
        30.0f, [&] { ++closes; }, [&] { ++shown; }));
    Frames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(hub->lastFullAdsTime, 50.0f);
    now = 60.0f;
    // Only 10 of the 30 s have passed. The close callback still runs on refusal, bringing closes
    // to 3, one for each call, so a caller waiting on it can continue.
    EXPECT_FALSE(hub->ShowFullAdsWithTime(
        30.0f, [&] { ++closes; }, [&] { ++shown; }));
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(hub->IsCanShowFullAdsWithTime(30.0f));
}

// With limits 3 and 6, the gap after the 1st and 2nd advert is 30 s, after the 3rd to 5th 45 s,
// and after the 6th and 7th 90 s. Eight adverts therefore give seven gaps.
TEST_F(AdPlacementTest, DynamicPacingLengthensTheIntervalWithTodaysCount) {
    auto* game = Orlix::Pool::Get<Orlix::Game>();
    game->ishaveDynamicInter = true;
    InterDelayConfig delays;
    delays.inter45CountRequire = 3;
    delays.inter90CountRequire = 6;
    game->interDelayConfig = delays;
    StartHub();
    ads.loaded[AdsEnum::INTERSTITIAL] = true;
    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::DONE);

    // Each level end comes as soon as the pacing allows; the gaps are what the count selects.
    std::vector<float> gaps;
    float at = 0.0f;
    float last = 0.0f;
    // Time advances one second per pass and `shown` only when a new push appears. Whole seconds
    // are exact in a float, so the gaps can be compared for equality.
    for (int shown = 0; shown < 8;) {
        at += 1.0f;
        LevelEnd(at);
        if (Count("show_full_ad") > shown) {
            if (shown > 0) {
                gaps.push_back(at - last);
            }
            last = at;
            ++shown;
        }
    }
    EXPECT_EQ(gaps, (std::vector<float>{30, 30, 45, 45, 45, 90, 90}));
    EXPECT_EQ(Orlix::Pool::Get<Orlix::PlayerSecret>()->GetNumberInterShow(), 8);
}

// Each pass shows one advert of either kind, so both counts end at 100. Interstitials report at
// multiples of 10 and rewarded adverts at multiples of 5, which is why inter_5 must be absent
// while reward_5 is present.
TEST_F(AdPlacementTest, CountEventsFireAtTheirMultiplesBelowAHundred) {
    StartHub();
    ads.loaded[AdsEnum::REWARD] = true;
    ads.outcome.insert_or_assign(AdsEnum::INTERSTITIAL, AdsEventArgs::DONE);
    ads.outcome.insert_or_assign(AdsEnum::REWARD, AdsEventArgs::DONE_NO_SKIP);
    for (int i = 0; i < 100; ++i) {
        hub->ShowFullAds(nullptr, nullptr, nullptr);
        hub->ShowRewardAds(nullptr, nullptr, false);
        Frames(1);
    }
    EXPECT_EQ(Count("inter_10"), 1);
    EXPECT_EQ(Count("inter_90"), 1);
    EXPECT_EQ(Count("inter_100"), 0);
    EXPECT_EQ(Count("inter_5"), 0);
    EXPECT_EQ(Count("reward_5"), 1);
    EXPECT_EQ(Count("reward_95"), 1);
    EXPECT_EQ(Count("reward_100"), 0);
}

TEST_F(AdPlacementTest, EveryLevelStartShowsTheBannerAndNoAdsShowsNothing) {
    StartHub();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    EXPECT_EQ(CountCalls("show:banner"), 1);

    // Set after the hub has started, so the flag has to be read at each request. All three
    // requests still run their close callback, and the next level start adds no banner call.
    config->IsNoAds = true;
    int closes = 0;
    EXPECT_FALSE(hub->ShowFullAdsWithTime(
        0.0f, [&] { ++closes; }, nullptr));
    hub->ShowFullAds([&] { ++closes; }, nullptr, nullptr);
    hub->ShowRewardAds([&] { ++closes; }, nullptr, true);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(CountCalls("show:inter"), 0);
    EXPECT_EQ(CountCalls("show:reward"), 0);
    Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    EXPECT_EQ(CountCalls("show:banner"), 1);
}

}  // namespace
}  // namespace ads_test
