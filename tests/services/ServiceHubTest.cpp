// The hub's start-up: its steps in order, the start-up queue, the event pipeline, the ticker and the
// service record kept across runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/IDataService.h"
#include "player/JsonModule.h"
#include "player/SecurePlayerPrefsModule.h"
#include "services/OfflineTimeServer.h"
#include "services/ServiceData.h"
#include "tests/services/ServiceHubFixture.h"
#include "tests/support/LogCapture.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

// Picks the lines with the given prefix and cuts it off, keeping their order: with "module:", the
// line "module:ads" becomes "ads".
Strings Starting(const Strings& journal, const std::string& prefix) {
    Strings out;
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line.substr(prefix.size()));
        }
    }
    return out;
}

TEST_F(ServiceHubTest, StepsRunInOrderAndStartUpEventsReachAListenerThatWakesLater) {
    ServicesController* hub = Start(JournalModules());
    // The factories note their names as they are called, so this list is the order in which the
    // hub builds its modules.
    EXPECT_EQ(Starting(journal, "module:"), (Strings{"firebaseSetUp", "facebookAnalytic", "firebaseAnalytic",
                                                     "adjustAnalytic", "facebookSetUp", "ads"}));
    // Every answer came during the hub's awake; nothing is raised before the start phase.
    const Strings beforeStart = Starting(journal, "Late:");
    EXPECT_EQ(std::count(beforeStart.begin(), beforeStart.end(), EventList::Service::FIREBASE_LOADED), 0);
    // The first frame runs the start phase, in which the queued events are raised.
    Frames(1);
    const Strings late = Starting(journal, "Late:");
    const auto awake = std::find(late.begin(), late.end(), "Awake");
    const auto firebase = std::find(late.begin(), late.end(), EventList::Service::FIREBASE_LOADED);
    const auto facebook = std::find(late.begin(), late.end(), EventList::Service::FACEBOOK_LOADED);
    const auto ads = std::find(late.begin(), late.end(), EventList::Service::INIT_AD_DONE);
    ASSERT_NE(firebase, late.end());
    EXPECT_LT(awake, firebase);
    EXPECT_LT(firebase, facebook);
    EXPECT_LT(facebook, ads);
    // A missing event gives late.end(), which compares greater than any found position. The check
    // facebook < ads would thus pass without the ads event, so its presence is tested separately.
    EXPECT_NE(ads, late.end());

    // After the start phase a start-up event is raised at once, with the hub as sender.
    EXPECT_TRUE(hub->IsNewInstall());
    // The fallback is true, so false can only come from a value that the hub has stored during its
    // first run.
    EXPECT_EQ(hub->DataNormal().GetBool(ServicesController::SERVICE_FIRST_TIME, true), false);
}

TEST_F(ServiceHubTest, AFailedAnalyticsSetUpIsNeverAnnouncedAFailedSocialOneIs) {
    ServiceModules modules = JournalModules();
    modules.firebaseSetUp = [] { return std::make_unique<InstantSetUp>(false); };
    modules.facebookSetUp = [] { return std::make_unique<InstantSetUp>(false); };
    ServicesController* hub = Start(std::move(modules));
    Frames(2);
    EXPECT_TRUE(TagsOf(EventList::Service::FIREBASE_LOADED).empty());
    // The listener gets the social event although that set-up failed, while the analytics event
    // above stays away. Whoever receives the social event cannot take it as a sign of success.
    EXPECT_EQ(TagsOf(EventList::Service::FACEBOOK_LOADED), Strings{"Late"});
    EXPECT_FALSE(hub->SetUpFirebase()->IsReady());
}

TEST_F(ServiceHubTest, AStoreReachedBeforeTheAwakePhaseIsTheOneTheHubKeeps) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    root->SetActive(false);
    auto* hub = root->CreateChild("ServicesController")->AddComponent<ServicesController>();
    hub->servicesConfig = config;
    // The root is still inactive, so the hub has not woken yet. Asking for the store at this point
    // has to create it on demand.
    Orlix::IDataService* early = &hub->DataNormal();
    early->SetInt("early", 3);
    root->AddComponent<Orlix::EventController>();
    root->SetActive(true);
    // Awake must keep the existing store object. Building a second one would leave earlier callers
    // holding a pointer to the old one.
    EXPECT_EQ(&hub->DataNormal(), early);
    EXPECT_EQ(hub->DataNormal().GetInt("early", 0), 3);
    // The pool and the hub must hand out the same record, or changes made through one would be
    // missed by the other.
    EXPECT_EQ(Orlix::Pool::GetShared<ServiceData>().get(), &hub->GetServiceData());
}

TEST_F(ServiceHubTest, EveryPushCarriesTheCounterRetentionAndRevenue) {
    ServicesController* hub = Start(JournalModules());
    hub->GetServiceData().revTotalAd = 0.25f;
    // Drops anything pushed during the start-up, so that the indices 0 and 1 below are the two
    // tap_tube events.
    pushes.clear();
    hub->PushEvent("tap_tube", 1.0f, nullptr);
    // The caller's count of 99 must give way to the hub's own counter, here 2 for the second push,
    // while level passes through unchanged.
    AnalyticParams mine{{"count", 99}, {"level", 4}};
    hub->PushEvent("tap_tube", 2.0f, &mine);
    ASSERT_EQ(pushes.size(), 2u);
    Strings keys;
    for (const auto& [key, value] : pushes[0].param) {
        keys.push_back(key);
    }
    // The first push had no parameters from the caller, so these four keys are the ones the hub
    // adds by itself.
    EXPECT_EQ(keys, (Strings{"Dx", "Dy", "count", "cumulative_revenue"}));
    EXPECT_EQ(std::any_cast<int>(pushes[0].param.at("count")), 1);
    EXPECT_EQ(std::any_cast<int>(pushes[1].param.at("count")), 2) << "the caller's count is replaced";
    EXPECT_EQ(std::any_cast<int>(pushes[1].param.at("level")), 4);
    EXPECT_FLOAT_EQ(std::any_cast<float>(pushes[1].param.at("cumulative_revenue")), 0.25f);
    EXPECT_EQ(firebasePushes.size(), pushes.size()) << "every back-end gets every push";
    EXPECT_EQ(hub->GetEventCount("tap_tube"), 2);
}

TEST_F(ServiceHubTest, FirebaseSkipsTheEventsTheAttributionTableKeepsFromIt) {
    AdjustAnalyticEventConfig table;
    AdjustAnalyticEventConfig::Param row;
    row.gameEvent = "rev_inter_10";
    // The two platforms are set to opposite values to show which one is read. The configuration's
    // platform is android by default, so the event is kept from Firebase although the iOS side
    // allows it.
    row.android.isPushEventFirebase = false;
    row.iOS.isPushEventFirebase = true;
    table.listData = {row};
    config->adjustEventConfig = table;
    Start(JournalModules());
    EXPECT_EQ(ignoredByFirebase, Strings{"rev_inter_10"});
}

// The inert client, noting every address the hub gives it.
class AddressRecordingTime final : public ITimeServer {
public:
    explicit AddressRecordingTime(Strings* addresses) : m_Addresses(addresses) {}
    void SetCheckType(TimeCheckType) override {}
    // The requested interval is ignored and 0 is passed on to the inert client, which also
    // supplies the callback's answer.
    void RequestTimeAuto(float, std::function<void(bool)> callback) override {
        m_Inert.RequestTimeAuto(0, callback);
    }
    void RequestTimeNow(std::function<void(bool)> callback) override { m_Inert.RequestTimeNow(callback); }
    bool IsHaveTimeNow() override { return false; }
    platform::DateTime GetTimeNowToLocal() override { return m_Inert.GetTimeNowToLocal(); }
    platform::DateTime GetTimeNow() override { return m_Inert.GetTimeNow(); }
    void SetServerURL(const std::string& url) override { m_Addresses->push_back(url); }

private:
    Strings* m_Addresses;
    OfflineTimeServer m_Inert;
};

TEST_F(ServiceHubTest, TheTimeClientKeepsItsOwnAddressUnlessOneIsStored) {
    // One round stores no address and expects SetServerURL not to be called; the other stores one
    // and expects it to be passed on exactly once.
    for (const std::string stored : {"", "http://10.0.0.5:8787/helper/get_time_utc"}) {
        SCOPED_TRACE(stored);
        engine::GameObject* root = scene().CreateObject("Dispatcher");
        root->SetActive(false);
        auto* hub = root->CreateChild("ServicesController")->AddComponent<ServicesController>();
        hub->servicesConfig = config;
        Strings addresses;
        ServiceModules modules = JournalModules();
        // Captures a list that lives for one round only. This is why the hub is destroyed at the
        // end of the same round.
        modules.timeServer = [&addresses](engine::Behaviour&, IJsonService&) {
            return std::make_unique<AddressRecordingTime>(&addresses);
        };
        hub->SetModules(std::move(modules));
        if (!stored.empty()) {
            // Has to be written before the root is activated, because the hub looks for a stored
            // address while it starts. It goes into the secure store, not the normal one.
            hub->DataSecure().SetString(ServicesController::SERVER_URL_KEY, stored);
        }
        root->AddComponent<Orlix::EventController>();
        root->SetActive(true);
        EXPECT_EQ(addresses, stored.empty() ? Strings{} : Strings{stored});
        engine::Destroy(root);
        // The frame lets the destruction take effect before the next round builds another hub, and
        // before addresses goes out of scope.
        Frames(1);
    }
}

TEST_F(ServiceHubTest, TickerRaisesCountOneSecondEverySecondOfRealTime) {
    Start(JournalModules());
    // The counts fit 60 frames to a second: none after 59 frames, one after 61 and three after
    // 181. The checks keep off the exact boundary, so one frame more or less in the start-up does
    // no harm.
    Frames(59);
    EXPECT_TRUE(TagsOf(EventList::Service::COUNT_ONE_SEC).empty());
    Frames(2);
    EXPECT_EQ(TagsOf(EventList::Service::COUNT_ONE_SEC).size(), 1u);
    Frames(120);
    EXPECT_EQ(TagsOf(EventList::Service::COUNT_ONE_SEC).size(), 3u);
}

TEST_F(ServiceHubTest, TheRecordIsSavedOnPauseOnlyAndReadBackFieldByField) {
    ServicesController* hub = Start(JournalModules());
    ServiceData& record = hub->GetServiceData();
    // Each value set here differs from that of a fresh record, so a field that was not written or
    // not read back shows up below.
    record.isInterFallbackForReward = true;
    record.timeCheckType = TimeCheckType::Mix;
    record.listPercentileEvent = {"percentile_us_d1"};
    record.revTotalAd = 0.37f;
    record.revInterAd = 0.2f;
    // Asking for the map creates it if needed. Milestone 10 gets 0.125, which a float holds
    // exactly, so the map can be compared with == after the round trip.
    record.GetDictMilestoneAd(RevAdType::INTER)[10] = 0.125f;
    hub->BehaviourPauseApp(false);
    EXPECT_FALSE(hub->DataSecure().HasKey(ServicesController::SERVICE_DATA_KEY)) << "resuming saves nothing";
    hub->BehaviourPauseApp(true);
    ASSERT_TRUE(hub->DataSecure().HasKey(ServicesController::SERVICE_DATA_KEY));

    // Resetting the process state would lose the settings, so they are copied into a new store
    // first. This copy is what the second run finds.
    auto stored = std::make_unique<platform::MemorySettingsStore>();
    for (const auto& [key, value] : platform::Settings().Snapshot()) {
        std::visit(
            [&, k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Each setting is one of several types and must be copied through the matching
                // setter. What is neither text nor float is stored as an int.
                if constexpr (std::is_same_v<V, std::string>) {
                    stored->SetString(k, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    stored->SetFloat(k, v);
                } else {
                    stored->SetInt(k, v);
                }
            },
            value);
    }
    // The old engine goes first, while the settings its objects use still exist. The shared state
    // is reset next, then the copied store is put in place, and only then is a new engine built
    // for the second run.
    m_Engine.reset();
    ResetAll();
    platform::SetSettings(std::move(stored));
    m_Engine = std::make_unique<engine::Engine>();
    ServicesController* next = Start(JournalModules());
    const ServiceData& back = next->GetServiceData();
    // The first run left its mark in the copied store, so this start no longer counts as a new
    // install.
    EXPECT_FALSE(next->IsNewInstall());
    EXPECT_FALSE(back.isNoAdsReward);
    EXPECT_TRUE(back.isInterFallbackForReward);
    EXPECT_EQ(back.timeCheckType, TimeCheckType::Mix);
    EXPECT_EQ(back.listPercentileEvent, Strings{"percentile_us_d1"});
    EXPECT_FLOAT_EQ(back.revTotalAd, 0.37f);
    EXPECT_FLOAT_EQ(back.revInterAd, 0.2f);
    ASSERT_TRUE(back.dictMilestoneInter.has_value());
    EXPECT_EQ(*back.dictMilestoneInter, (std::map<int, float>{{10, 0.125f}}));
    // The reward map was never filled, yet it comes back present and empty, not absent.
    ASSERT_TRUE(back.dictMilestoneReward.has_value());
    EXPECT_TRUE(back.dictMilestoneReward->empty());
    // The cumulative milestones restart every run.
    ASSERT_EQ(back.ListRevMilestones.size(), 5u);
    // This list is not restored from the record but built anew, so index 2 again holds the
    // threshold of 0.1 for 10 cents.
    EXPECT_EQ(back.ListRevMilestones[2], RevMilestone("rev_all_ad_10_cent", 0.1f));
}

TEST_F(ServiceHubTest, ADamagedStoredRecordGivesAFreshOneWithOneErrorLineWithoutTheValue) {
    {
        // Written through the same kind of secure store that the hub uses, so that decryption
        // works and only the JSON is damaged: its closing brace is missing. The block ends before
        // the hub starts.
        JsonModule json;
        SecurePlayerPrefsModule secure(platform::Settings(), json);
        secure.SetString(ServicesController::SERVICE_DATA_KEY, "{\"revTotalAd\": \"secret-4242\"");
    }
    testing_support::LogCapture log;
    ServicesController* hub = Start(JournalModules());
    EXPECT_FLOAT_EQ(hub->GetServiceData().revTotalAd, 0.0f);
    const Strings errors = log.Errors();
    // Exactly one line is allowed, and the assertion also guards the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // The log can end up in a support mail, so the error may describe the problem but must not
    // quote the stored text.
    EXPECT_EQ(errors[0].find("secret-4242"), std::string::npos);
}

}  // namespace
}  // namespace services_test
