// The ad network module over the simulated ad network: loads answered from the stand-ins' thread reach
// the game through the main-thread queue, with the load/show state machine, retries and reloads.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "ads/ApplovinModule.h"
#include "platform/MainThreadQueue.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "sdk/AdNetwork.h"

using namespace Orlix;

namespace ads_test {
namespace {

using Format = sdk::AdNetwork::Format;

// One fill rate serves the three formats, so 1.0f fills each request and 0.0f none. The fixed seed
// makes a run repeatable. Banner prices stay at their defaults, so a test that checks a banner
// amount has to set them itself.
sdk::AdNetworkSettings Network(float fillRate) {
    sdk::AdNetworkSettings s;
    s.seed = 7;
    s.banner.fillRate = fillRate;
    s.interstitial.fillRate = fillRate;
    s.rewarded.fillRate = fillRate;
    // Equal minimum and maximum pin the price. eCPM is paid per thousand impressions, so one
    // interstitial earns 10 / 1000 = 0.01 and one rewarded advert 20 / 1000 = 0.02.
    s.interstitial.ecpmMin = s.interstitial.ecpmMax = 10.0f;
    s.rewarded.ecpmMin = s.rewarded.ecpmMax = 20.0f;
    s.interstitial.countdownSeconds = s.interstitial.closeAfterSeconds = 5.0f;
    s.rewarded.countdownSeconds = 15.0f;
    // Closing is possible long before the 15 s countdown ends, which is what lets a test close a
    // rewarded advert unwatched at 3 s.
    s.rewarded.closeAfterSeconds = 2.0f;
    return s;
}

AdsConfig Units(const std::string& appID = "app-key") {
    AdsConfig config;
    // Filled by position: application key, interstitial, banner, rewarded. The unit names matter,
    // as a test asks the SDK about "inter_unit" directly.
    config.android = {appID, "inter_unit", "banner_unit", "reward_unit"};
    return config;
}

class ApplovinModuleTest : public ::testing::Test {
protected:
    ApplovinModuleTest() {
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        // The queue is shared by the whole process, so anything an earlier test left in it is run
        // off before this test begins recording.
        platform::MainThread().Drain();
    }
    // The order matters. The module goes first, then the simulated network, so neither can post
    // more work. The last drain then runs leftover callbacks while the fixture members they
    // capture through `this` still exist, and before the settings store is taken away.
    ~ApplovinModuleTest() override {
        module.reset();
        sdk::AdNetwork::Reset();
        platform::MainThread().Drain();
        platform::SetSettings(nullptr);
    }

    // Drains the main-thread queue, as the frame loop does, until `done` holds (or 5 s pass).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            // Draining comes before the check because the module's answers change the fixture only
            // when the queue runs. A condition that never comes true returns false after the
            // deadline instead of hanging the test.
            platform::MainThread().Drain();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Lets every answer due now arrive.
    void Settle() {
        // Used mostly where a test expects nothing more to arrive. There is no condition to pump
        // for then, so the wait is a fixed 60 ms of draining.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        while (std::chrono::steady_clock::now() < end) {
            platform::MainThread().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void StartModule(const sdk::AdNetworkSettings& network, const AdsConfig& units = Units()) {
        // The network is configured before the module exists, and the revenue hook is set before
        // Init, so no load runs on other settings and no payment goes unrecorded.
        sdk::AdNetwork::Configure(network);
        module = std::make_unique<ApplovinModule>(true);
        module->onAdRevenueAction = [this](AdsEnum kind, float revenue) {
            revenues.emplace_back(kind, revenue);
        };
        // The first callback records the outcome of initialisation, the second keeps just the
        // names of the analytics events, in the order they were sent.
        module->Init(
            units, true, true, [this](bool ok) { initialised = ok; },
            [this](const std::string& name, float, const AnalyticParams*) { pushes.push_back(name); });
    }

    void StartReady(float fillRate) {
        StartModule(Network(fillRate));
        // A failed ASSERT leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_TRUE(PumpUntil([this] { return initialised; }));
    }

    std::vector<AdsEventArgs> answers;
    IAdsService::AdsCallback Record() {
        // Callbacks made here share one list, so an entry tells its place in the order of arrival
        // but not which request it answers. Tests clear the list between phases.
        return [this](const AdsEventArgs& a) { answers.push_back(a); };
    }

    // Reset by hand in the destructor: the lists its callbacks write to are declared below it and
    // would otherwise be destroyed first.
    std::unique_ptr<ApplovinModule> module;
    bool initialised = false;
    std::vector<std::pair<AdsEnum, float>> revenues;
    std::vector<std::string> pushes;
};

TEST_F(ApplovinModuleTest, BeforeInitialisationEveryRequestFails) {
    // Nothing drains the queue between this call and the requests, so they are made while
    // `initialised` is still false. The full fill rate rules out a missing advert as the cause of
    // the failures.
    StartModule(Network(1.0f));
    module->Load(AdsEnum::INTERSTITIAL, Record());
    module->Show(AdsEnum::REWARD, Record());
    EXPECT_FALSE(module->IsLoaded(AdsEnum::BANNER_BOTTOM));
    EXPECT_FALSE(module->IsLoaded(AdsEnum::INTERSTITIAL));
    ASSERT_TRUE(PumpUntil([this] { return answers.size() == 2; }));
    for (const auto& a : answers) {
        EXPECT_FALSE(a.isSuccess);
    }
}

TEST_F(ApplovinModuleTest, AnSdkKeyOfSpacesNeverInitialises) {
    StartModule(Network(1.0f), Units("   "));
    Settle();
    EXPECT_FALSE(initialised);
    // Asking the SDK as well shows that it was not started, rather than started without the
    // callback being told.
    EXPECT_FALSE(sdk::AdNetwork::IsInitialized());
}

TEST_F(ApplovinModuleTest, FilledInterstitialLoadsShowsPaysAndReloadsAfterClosing) {
    StartReady(1.0f);
    // The banner counts as loaded once initialisation is through, with no Load call for it.
    EXPECT_TRUE(module->IsLoaded(AdsEnum::BANNER_BOTTOM));
    module->Load(AdsEnum::INTERSTITIAL, Record());
    // Load sets the flag before it returns; the queue has not been drained since.
    EXPECT_TRUE(module->FullAdsState().isLoading);
    ASSERT_TRUE(PumpUntil([this] { return !answers.empty(); }));
    EXPECT_TRUE(answers[0].isSuccess);
    EXPECT_TRUE(module->IsLoaded(AdsEnum::INTERSTITIAL));

    answers.clear();
    module->Show(AdsEnum::INTERSTITIAL, Record());
    // The display is up as soon as Show returns, whereas its revenue has to come through the
    // queue.
    ASSERT_TRUE(sdk::AdNetwork::CurrentDisplay().has_value());
    ASSERT_TRUE(PumpUntil([this] { return !revenues.empty(); }));
    EXPECT_EQ(revenues[0].first, AdsEnum::INTERSTITIAL);
    EXPECT_FLOAT_EQ(revenues[0].second, 0.01f);
    // One payment sends two events: one for full-screen adverts and one for the total.
    EXPECT_EQ(pushes, (std::vector<std::string>{"rev_full_ad", "rev_all_ad"}));

    EXPECT_FALSE(sdk::AdNetwork::Close());  // the close button is not shown yet
    // Moves the simulated clock, not the real one, by exactly the 5 s set as closeAfterSeconds.
    sdk::AdNetwork::Advance(5.0f);
    EXPECT_TRUE(sdk::AdNetwork::Close());
    ASSERT_TRUE(PumpUntil([this] { return !answers.empty(); }));
    EXPECT_TRUE(answers[0].isSuccess);
    EXPECT_EQ(answers.size(), 1u);
    // Reloaded at once after the display.
    EXPECT_TRUE(PumpUntil([this] { return module->IsLoaded(AdsEnum::INTERSTITIAL); }));
}

TEST_F(ApplovinModuleTest, NoFillRetriesThreeTimesThenWaitsForThePreloadLoop) {
    StartReady(0.0f);
    module->Load(AdsEnum::INTERSTITIAL, Record());
    module->Load(AdsEnum::REWARD, nullptr);
    ASSERT_TRUE(PumpUntil([this] {
        // A count of 3 alone is not enough, since the third load may still be out; the flags show
        // that its failure has arrived too.
        return module->LoadFullAdCount() == 3 && module->LoadRewardCount() == 3 &&
               !module->FullAdsState().isLoading && !module->RewardAdsState().isLoading;
    }));
    // Gives a fourth attempt the time to appear, so that the count checked next proves the retries
    // have stopped.
    Settle();
    EXPECT_EQ(module->LoadFullAdCount(), 3);
    EXPECT_FALSE(module->FullAdsState().isLoading);
    ASSERT_EQ(answers.size(), 1u);  // the first failure's waiting callback; retries have none
    EXPECT_FALSE(answers[0].isSuccess);

    answers.clear();
    module->Show(AdsEnum::INTERSTITIAL, Record());
    module->Show(AdsEnum::REWARD, Record());
    ASSERT_TRUE(PumpUntil([this] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[0].isSuccess);
    EXPECT_FALSE(answers[1].isSuccess);
    EXPECT_TRUE(revenues.empty());
}

TEST_F(ApplovinModuleTest, ALoadSlowerThanTheTimeoutFails) {
    sdk::AdNetworkSettings network = Network(1.0f);
    // Each answer takes 0.2 s against a limit of 0.05 s, so the load times out although the
    // network would have filled it.
    network.latencyMinSeconds = network.latencyMaxSeconds = 0.2f;
    network.loadTimeoutSeconds = 0.05f;
    StartModule(network);
    ASSERT_TRUE(PumpUntil([this] { return initialised; }));
    module->Load(AdsEnum::INTERSTITIAL, Record());
    ASSERT_TRUE(PumpUntil([this] { return !answers.empty(); }));
    EXPECT_FALSE(answers[0].isSuccess);
    EXPECT_FALSE(sdk::AdNetwork::IsInterstitialReady("inter_unit"));
}

TEST_F(ApplovinModuleTest, ALaterLoadReplacesTheWaitingCallback) {
    StartReady(1.0f);
    module->Load(AdsEnum::INTERSTITIAL, Record());
    // Loading again while the first request is out swaps its callback for none, so the fill that
    // follows is reported to nobody.
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return module->IsLoaded(AdsEnum::INTERSTITIAL); }));
    Settle();
    EXPECT_TRUE(answers.empty());

    module->Load(AdsEnum::REWARD, nullptr);
    // Ready in the SDK is not enough: until its "loaded" notice reaches the main thread, the load
    // is still out and a new callback would get its answer.
    ASSERT_TRUE(PumpUntil([this] {
        return module->IsLoaded(AdsEnum::REWARD) && !module->RewardAdsState().isLoading;
    }));
    module->Load(AdsEnum::REWARD, Record());  // already ready: no answer
    Settle();
    EXPECT_TRUE(answers.empty());
}

TEST_F(ApplovinModuleTest, RewardedAdvertAnswersOnlyWhenWatchedToItsEnd) {
    StartReady(1.0f);
    module->Load(AdsEnum::REWARD, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return module->IsLoaded(AdsEnum::REWARD); }));

    // Closed early: nobody hears of it, and a new rewarded load starts.
    module->Show(AdsEnum::REWARD, Record());
    // At 3 s the advert may be closed (from 2 s) but is far from the 15 s that earn the reward.
    sdk::AdNetwork::Advance(3.0f);
    ASSERT_TRUE(sdk::AdNetwork::Close());
    // The new load shows that the module has dealt with the closing, so an empty list afterwards
    // means no answer was sent, not that it is still on its way.
    ASSERT_TRUE(PumpUntil([this] { return module->RewardAdsState().isLoading; }));
    Settle();
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(PumpUntil([this] { return module->IsLoaded(AdsEnum::REWARD); }));
    module->Show(AdsEnum::REWARD, Record());
    sdk::AdNetwork::Advance(15.0f);
    sdk::AdNetwork::Advance(1.0f);
    // The answer is awaited before Close: the reward comes from reaching the end of the countdown.
    // Closing afterwards must not add a second answer, hence the exact count below.
    ASSERT_TRUE(PumpUntil([this] { return !answers.empty(); }));
    EXPECT_TRUE(sdk::AdNetwork::Close());
    Settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].isSuccess);
    EXPECT_FALSE(answers[0].isSkip);
    int rewardedRevenue = 0;
    for (const auto& [kind, value] : revenues) {
        rewardedRevenue += kind == AdsEnum::REWARD ? 1 : 0;
    }
    EXPECT_EQ(rewardedRevenue, 2);  // each display is a paid impression
}

TEST_F(ApplovinModuleTest, MissingUnitIdentifiersAnswerEmptyId) {
    AdsConfig units = Units();
    // Spaces alone and an empty string both count as a missing identifier.
    units.android.interstitialID = "  ";
    units.android.bannerID = "";
    StartModule(Network(1.0f), units);
    ASSERT_TRUE(PumpUntil([this] { return initialised; }));
    module->Load(AdsEnum::INTERSTITIAL, Record());
    module->Load(AdsEnum::BANNER_BOTTOM, Record());
    // The rewarded unit keeps its identifier and must still load, so one missing unit does not
    // hold up the others.
    module->Load(AdsEnum::REWARD, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].message, "Empty ads ID");
    EXPECT_EQ(answers[1].message, "Empty ads ID");
    EXPECT_TRUE(PumpUntil([this] { return module->IsLoaded(AdsEnum::REWARD); }));
}

TEST_F(ApplovinModuleTest, BannerPaysWhenShownAndAgainAtEachRefresh) {
    sdk::AdNetworkSettings network = Network(1.0f);
    // Pins the banner price that Network() leaves open: 1 / 1000 = 0.001 for each impression.
    network.banner.ecpmMin = network.banner.ecpmMax = 1.0f;
    network.bannerRefreshSeconds = 30.0f;
    StartModule(network);
    ASSERT_TRUE(PumpUntil([this] { return initialised; }));
    module->Load(AdsEnum::BANNER_BOTTOM, nullptr);
    module->Show(AdsEnum::BANNER_BOTTOM, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return revenues.size() == 1; }));
    EXPECT_TRUE(sdk::AdNetwork::Banner().visible);
    // Exactly one refresh period, which brings exactly one more payment.
    sdk::AdNetwork::Advance(30.0f);
    ASSERT_TRUE(PumpUntil([this] { return revenues.size() == 2; }));
    EXPECT_EQ(revenues[1].first, AdsEnum::BANNER_BOTTOM);
    EXPECT_FLOAT_EQ(revenues[1].second, 0.001f);
    EXPECT_EQ(pushes[0], "rev_banner_ad");

    module->Hide(AdsEnum::BANNER_BOTTOM);
    // Two refresh periods pass while the banner is hidden, and the count must stay at 2.
    sdk::AdNetwork::Advance(60.0f);
    Settle();
    EXPECT_EQ(revenues.size(), 2u);
}

}  // namespace
}  // namespace ads_test
