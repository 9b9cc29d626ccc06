// The SDK set-up modules and the consent service over the stand-ins, with their failure rows.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "sdk/AdNetworkConsent.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"
#include "services/ApplovinConsentModule.h"
#include "services/SetUpFacebookModule.h"
#include "services/SetUpFirebaseModule.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

class SdkSetUpTest : public ::testing::Test {
protected:
    SdkSetUpTest() {
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        sdk::SocialSdk::Reset();
        sdk::AdNetworkConsent::Reset();
        sdk::SetSettings(settings);
    }
    ~SdkSetUpTest() override {
        Drain();
        sdk::SetSettings(std::nullopt);
        platform::SetSettings(nullptr);
    }
    // Changing the settings member has no effect by itself. A test edits it, then calls this
    // before the Init or CheckConsent that should see the change.
    void Use(const sdk::SdkSettings& s) { sdk::SetSettings(s); }
    // Runs the main-thread queue until `done` holds (answers from the stand-ins' thread included).
    static bool DrainUntil(const std::function<bool()>& done) {
        // Draining comes before the check, so an answer already queued is seen in the first round.
        // After 2000 rounds of at least one millisecond it gives up with false, so a lost answer
        // fails the test and does not hang it.
        for (int i = 0; i < 2000; ++i) {
            platform::MainThread().Drain();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static void Drain() { platform::MainThread().Drain(); }

    sdk::SdkSettings settings;
};

TEST_F(SdkSetUpTest, FirebaseAnswersTheLastCallerOnceTheCheckPasses) {
    SetUpFirebaseModule module;
    std::vector<std::string> answers;
    testing_support::LogCapture log;
    module.Init([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
    EXPECT_EQ(module.GetState(), SdkState::Initializing);
    // A second call while the check is running takes the first caller's place: an error is logged,
    // and the first callback gets no answer.
    module.Init([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Call Init Firebase while initializing"});
    ASSERT_TRUE(DrainUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"second true"});
    EXPECT_TRUE(module.IsReady());
    // Once ready, Init answers inside the call, so nothing is drained before the next check.
    module.Init([&](bool ok) { answers.push_back(ok ? "again true" : "again false"); });
    EXPECT_EQ(answers.back(), "again true");
}

TEST_F(SdkSetUpTest, FirebaseDependenciesUnavailableFailForTheRestOfTheRun) {
    settings.productAnalytics.fail = true;
    settings.productAnalytics.failStatus = "UnavailableMissing";
    Use(settings);
    SetUpFirebaseModule module;
    std::optional<bool> answer;
    testing_support::LogCapture log;
    module.Init([&](bool ok) { answer = ok; });
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(module.GetState(), SdkState::FailInit);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"});
    // A failed check is final for this module. The next Init answers false at once without trying
    // again, unlike the Facebook module, which returns to NotInit.
    answer.reset();
    module.Init([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(false)) << "answered at once";
}

TEST_F(SdkSetUpTest, FacebookAnswersThroughTheMainThreadQueueAndOnlyOnce) {
    // The delay keeps the first start pending, so the second Init arrives while the module is
    // still initializing.
    settings.social.latencySeconds = 0.01f;
    Use(settings);
    SetUpFacebookModule module;
    std::vector<bool> answers;
    module.Init([&](bool ok) { answers.push_back(ok); });
    testing_support::LogCapture log;
    module.Init([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Call Init Facebook while initializing"});
    ASSERT_TRUE(DrainUntil([&] { return !answers.empty(); }));
    // Both callbacks add the same value, so this proves that one answer came, not which caller got
    // it.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(module.GetState(), SdkState::Initialized);
    EXPECT_EQ(sdk::SocialSdk::ActivationCount(), 1);
    // After success a further Init only logs an error and drops its callback, where Firebase would
    // answer true. The drain gives a queued answer its chance to arrive before the size is
    // checked.
    module.Init([&](bool ok) { answers.push_back(ok); });
    Drain();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(log.Errors().back(), "Call Init Facebook but initialized");
}

TEST_F(SdkSetUpTest, AFailedFacebookStartGoesBackAndALaterCallTriesAgain) {
    settings.social.fail = true;
    Use(settings);
    SetUpFacebookModule module;
    std::optional<bool> answer;
    testing_support::LogCapture log;
    module.Init([&](bool ok) { answer = ok; });
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    // NotInit, not FailInit, is what lets the same module start again below.
    EXPECT_EQ(module.GetState(), SdkState::NotInit);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Facebook init fail"});
    settings.social.fail = false;
    Use(settings);
    answer.reset();
    module.Init([&](bool ok) { answer = ok; });
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
}

TEST_F(SdkSetUpTest, ConsentFromTheStoredKeyTheAdNetworkOrNobody) {
    struct Case {
        const char* name;
        bool stored;
        std::string appID;
        int dialogState;
        bool expected;
        std::vector<std::string> errors;
    };
    // Stored acceptance wins even with no app key and a dialog that applies. Otherwise state 2
    // gives consent and state 1 withholds it. A key of blanks counts as no key, and "  key-1 "
    // must reach the SDK as "key-1".
    const std::vector<Case> cases = {
        {"stored acceptance", true, "", 1, true, {}},
        {"dialog does not apply", false, "  key-1 ", 2, true, {}},
        {"dialog applies", false, "key-1", 1, false, {}},
        {"no app key", false, "   ", 2, false, {"Applovin ID null, cannot init SDK for Consent"}},
    };
    for (const Case& c : cases) {
        // An accepted row stores the consent key, which would settle the next row by itself, so
        // each row starts with a new store.
        platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
        sdk::AdNetworkConsent::Reset();
        if (c.stored) {
            platform::Settings().SetInt(IConsentService::IS_ACCEPT_CONSENT, 1);
        }
        settings.consent.consentDialogState = c.dialogState;
        Use(settings);
        AdsPlatformConfig entry;
        entry.appID = c.appID;
        ApplovinConsentModule module(entry);
        std::optional<bool> answer;
        testing_support::LogCapture log;
        module.CheckConsent([&](bool ok) { answer = ok; });
        // The result is not checked here: a row that got no answer leaves it empty, and the next
        // line reports that with the row's name.
        DrainUntil([&] { return answer.has_value(); });
        EXPECT_EQ(answer, std::optional<bool>(c.expected)) << c.name;
        EXPECT_EQ(log.Errors(), c.errors) << c.name;
        // The key is stored exactly when consent was given, so a refused row leaves nothing that a
        // later start could take for acceptance.
        EXPECT_EQ(platform::Settings().HasKey(IConsentService::IS_ACCEPT_CONSENT), c.expected) << c.name;
        if (!c.stored && !c.errors.empty()) {
            EXPECT_EQ(sdk::AdNetworkConsent::SdkKey(), "") << "no key, no SDK start";
        } else if (!c.stored) {
            EXPECT_EQ(sdk::AdNetworkConsent::SdkKey(), "key-1") << "the trimmed key";
        }
    }
}

}  // namespace
