#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "analytics/AdjustAnalyticModule.h"
#include "platform/MemorySettingsStore.h"
#include "tests/analytics/AnalyticsFixture.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

class AdjustAnalyticModuleTest : public analytics_test::SdkFiles {
protected:
    // Each test gets its own empty in-memory store, so a sandbox value cannot leak from one to the
    // next.
    void SetUp() override { platform::SetSettings(std::make_unique<platform::MemorySettingsStore>()); }
    void TearDown() override { platform::SetSettings(nullptr); }
};

TEST_F(AdjustAnalyticModuleTest, SendsOnlyEventsWithATokenAndRevenueForTheRevenueRows) {
    AdjustAnalyticModule module("android-app", "ios-app", true, attribution);
    module.DictEvent = std::make_shared<const std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"play_level", "tok_play"}, {"rev_all_ad", "tok_rev"}});
    module.SetListEventRev({"rev_all_ad"});

    module.PushEvent("play_level", 7.0f, {{"level", 7}});
    // This name has no token in the table, so three pushes leave two lines.
    module.PushEvent("game_over", 1.0f, {});
    module.PushEvent("rev_all_ad", 0.25f, {{"network_name", std::string("house")}});

    const auto lines = Lines(attribution);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["token"], "tok_play");
    // A plain event drops both the pushed value 7 and the level parameter.
    EXPECT_FALSE(lines[0].contains("amount"));
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_EQ(lines[1]["kind"], "revenue");
    EXPECT_EQ(lines[1]["token"], "tok_rev");
    EXPECT_DOUBLE_EQ(lines[1]["amount"].get<double>(), 0.25);
    EXPECT_EQ(lines[1]["currency"], "USD");
}

TEST_F(AdjustAnalyticModuleTest, WithoutATableOrSwitchedOffNothingIsSent) {
    AdjustAnalyticModule module("android-app", "ios-app", true, attribution);
    // The first push has no table; the second has one but the module is disabled. Each condition
    // is thus tested alone.
    module.PushEvent("play_level", 1.0f, {});
    module.DictEvent = std::make_shared<const std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"play_level", "tok_play"}});
    module.IsDisable = true;
    module.PushEvent("play_level", 1.0f, {});
    EXPECT_TRUE(Lines(attribution).empty());
}

TEST_F(AdjustAnalyticModuleTest, StartsWithThePlatformTokenAndTheSandboxSwitch) {
    struct Case {
        std::optional<int> sandbox;
        bool isAndroid;
        sdk::AttributionEnvironment environment;
        std::string token;
    };
    // Only the value 1 selects the sandbox: 0, 2 and an unset key all give production.
    const Case cases[] = {
        {1, true, sdk::AttributionEnvironment::Sandbox, "android-app"},
        {0, true, sdk::AttributionEnvironment::Production, "android-app"},
        {2, false, sdk::AttributionEnvironment::Production, "ios-app"},
        {std::nullopt, false, sdk::AttributionEnvironment::Production, "ios-app"},
    };
    for (const Case& c : cases) {
        // Without this the last case, which needs the key unset, would still read the 2 stored
        // before it.
        platform::Settings().DeleteAll();
        if (c.sandbox) {
            platform::Settings().SetInt(AdjustAnalyticModule::ADJUST_SANDBOX, *c.sandbox);
        }
        // The capture must exist before the module, whose constructor logs the version, and a new
        // one per case keeps the warning count at one.
        testing_support::LogCapture log;
        AdjustAnalyticModule module("android-app", "ios-app", c.isAndroid, attribution);
        ASSERT_TRUE(attribution.Config().has_value());
        EXPECT_EQ(attribution.Config()->environment, c.environment);
        EXPECT_EQ(attribution.Config()->appToken, c.token);
        EXPECT_TRUE(attribution.Config()->suppressLogging);
        EXPECT_FALSE(attribution.Config()->sendInBackground);
        EXPECT_FALSE(attribution.Config()->eventBuffering);
        EXPECT_FALSE(attribution.Config()->launchDeferredDeeplink);
        const auto warnings = log.Of(platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "Adjust Version:" + attribution.SdkVersion());
    }
}

}  // namespace
