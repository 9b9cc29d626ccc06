// The service side in the real game scene: the consent screen on a first start, the one-second
// ticker driving the lives countdown, and the A/B assignments stored at start.
#include <gtest/gtest.h>

#include "framework/Controllers.h"
#include "platform/DateTime.h"
#include "scene/ConsentScreen.h"
#include "services/ConsentScreen.h"
#include "services/IConsentService.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Runs whole game starts through GameTestApp and then reads what they left in the settings, the
// scene and the player data. The options choose the start: consent already stored or not,
// declined, or a consent service that fails. The app's constructor carries the start through,
// including the tap on the panel, so the checks can follow directly. A second app started from the
// first one's settings stands for the next launch. The lives test also fixes the platform clock,
// which is shared by the whole process, and releases it at the end.
TEST(ServicesScene, AFirstStartShowsTheConsentScreenAndWakesTheGameOnAccept) {
    GameTestApp::Options options;
    options.consentStored = false;
    GameTestApp app(options);
    EXPECT_FALSE(app.Find(scene::kConsentCanvas)->activeSelf()) << "Accept was tapped and the screen hidden";
    // The fallback is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(app.settings().GetInt(IConsentService::IS_ACCEPT_CONSENT, 0), 1);
    EXPECT_TRUE(app.Controller().isActiveAndEnabled());
    bool hasLayers = false;
    for (int i = 0; i < 4; ++i) {
        // Any one of the four indexes with layers is enough; the test does not depend on which the
        // first level fills.
        hasLayers = hasLayers || !app.Layers(i).empty();
    }
    EXPECT_TRUE(hasLayers) << "the first level is on the board";

    // The next start settles consent from the stored key, in the first frame, without the panel.
    GameTestApp::Options next;
    next.startFrom = &app.settings();
    // Consent is not stored in advance here either, so the answer has to come from the first run's
    // settings.
    next.consentStored = false;
    GameTestApp again(next);
    EXPECT_FALSE(again.Find(scene::kConsentCanvas)->activeSelf());
    EXPECT_FALSE(again.Find("ConsentCanvas/PanelConsent")->activeSelf());
}

TEST(ServicesScene, DeclineStoresTheRefusalPlaysOnAndAsksForNonPersonalisedAdverts) {
    GameTestApp::Options options;
    options.consentStored = false;
    options.declineConsent = true;
    GameTestApp app(options);
    EXPECT_FALSE(app.Find(scene::kConsentCanvas)->activeSelf());
    // A refusal is stored as 0, which a read with fallback 0 could not tell from no answer. Hence
    // the key check, and the fallback of 1 in the next check.
    ASSERT_TRUE(app.settings().HasKey(IConsentService::IS_ACCEPT_CONSENT));
    EXPECT_EQ(app.settings().GetInt(IConsentService::IS_ACCEPT_CONSENT, 1), 0);
    EXPECT_FALSE(IConsentService::IsAcceptConsent());
    EXPECT_TRUE(app.Controller().isActiveAndEnabled()) << "the game wakes as after Accept";

    // Later, from the settings popup's Privacy entry: the panel again, and Accept changes the choice.
    auto* screen = app.Find(scene::kConsentCanvas)->GetComponent<ConsentScreen>();
    ASSERT_NE(screen, nullptr);
    screen->ShowChoice();
    EXPECT_TRUE(screen->IsPanelShown());
    // The click goes through the same button a player taps, and has to overwrite the stored 0 with
    // 1.
    screen->btnAccept.Get()->Click();
    EXPECT_FALSE(screen->IsPanelShown());
    EXPECT_EQ(app.settings().GetInt(IConsentService::IS_ACCEPT_CONSENT, 0), 1);

    // The next start is settled by the stored choice, without the panel.
    GameTestApp::Options next;
    next.startFrom = &app.settings();
    next.consentStored = false;
    GameTestApp again(next);
    EXPECT_FALSE(again.Find("ConsentCanvas/PanelConsent")->activeSelf());
}

TEST(ServicesScene, AConsentServiceThatNeverAnswersShowsThePanelAfterTheTimeOut) {
    GameTestApp::Options options;
    options.consentStored = false;
    // The service gives no answer in this run, so the stored 1 checked below has to come from the
    // panel.
    options.consentSdkFails = true;
    GameTestApp app(options);
    // The panel showed after the time-out and Accept was tapped: the game runs.
    EXPECT_FALSE(app.Find(scene::kConsentCanvas)->activeSelf());
    EXPECT_EQ(app.settings().GetInt(IConsentService::IS_ACCEPT_CONSENT, 0), 1);
    EXPECT_TRUE(app.Controller().isActiveAndEnabled());
}

TEST(ServicesScene, TheTickerBringsALostLifeBackAfterItsPeriodOfRealTime) {
    const platform::DateTime start = platform::DateTime::Now();
    // Fixed before the app is built, so the start and the used life see the same moment. From here
    // on the clock moves only when the test sets it.
    platform::SetFixedNow(start);
    GameTestApp::Options options;
    // The player's liveData is asserted below, and this override switches the lives feature on for
    // it.
    options.overrides = {{"isHaveLive", "true"}};
    GameTestApp app(options);
    ASSERT_TRUE(app.Player().liveData.has_value());
    LiveData& lives = *app.Player().liveData;
    const int full = LiveData::LiveConfig().maxLive;
    // Set to full first, so that UseLife leaves exactly one life to win back.
    lives.liveAmount = full;
    lives.UseLife();
    // Two seconds of frames let the one-second ticker run, but the fixed clock stands still, so no
    // life may return.
    app.RunSeconds(2.0f);
    EXPECT_EQ(lives.liveAmount, full - 1) << "the period has not passed";
    // One second beyond the full period, so the check does not sit on the exact boundary.
    platform::SetFixedNow(start.AddSeconds(LiveData::LiveConfig().countdownTime + 1.0));
    // Moving the clock alone changes nothing until the ticker looks at it; 1.1 seconds is long
    // enough for one tick.
    app.RunSeconds(1.1f);
    EXPECT_EQ(lives.liveAmount, full);
    // Hands the clock back to real time for the tests that run after this one in the same process.
    platform::SetFixedNow(std::nullopt);
}

TEST(ServicesScene, TheShippedTestsAreAssignedOnceWithTheirVersionCodes) {
    GameTestApp app;
    ServicesController* hub = Controllers::Get<ServicesController>();
    ASSERT_NE(hub, nullptr);
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(app.settings().GetInt(ServicesController::SERVICE_FIRST_TIME, -1), 0);
    int assigned = 0;
    for (const ABTestConfig& test : hub->servicesConfig->abTestConfigs) {
        if (!test.IsActive) {
            // An inactive test must leave no assignment behind, so its key has to be absent
            // altogether.
            EXPECT_FALSE(app.settings().HasKey(test.KeyName)) << test.KeyName;
            continue;
        }
        ++assigned;
        EXPECT_TRUE(app.settings().HasKey(test.KeyName)) << test.KeyName;
        // The version is stored under the test's own key with "Ver" in front, so key "k" would use
        // "Verk".
        EXPECT_EQ(app.settings().GetInt("Ver" + test.KeyName, 0), hub->servicesConfig->bundleVersion);
        EXPECT_EQ(app.settings().GetInt("EventCount." + test.KeyName, 0), 1) << "reported once";
    }
    // Without this, a file with no active test would pass the loop unchecked.
    EXPECT_GT(assigned, 0);
}

}  // namespace
