/*
 * Tests the product analytics module through the lines it writes to its log. A push is first
 * checked against an ignore list, then its name is normalised, its parameters are filtered by type
 * and a currency is added. Until the SDK set-up reports ready, events and user properties are
 * kept, and PushCachedEvents sends them later.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "analytics/FirebaseAnalyticModule.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Orlix;

namespace {

using analytics_test::FakeSetUp;

class FirebaseAnalyticModuleTest : public analytics_test::SdkFiles {
protected:
    // Must be declared before the module, which receives it on construction; members are built in
    // declaration order.
    FakeSetUp setUp;
    FirebaseAnalyticModule module{setUp, {"rev_all_ad", "no-firebase"}, product};
};

// The four parameters the hub adds to every push.
AnalyticParams WithCommon(AnalyticParams params) {
    params["count"] = 3;
    params["Dx"] = 2;
    params["Dy"] = 5;
    params["cumulative_revenue"] = 0.25f;
    return params;
}

TEST_F(FirebaseAnalyticModuleTest, SendsNormalisedNamesTheLevelAsValueAndOnlyTypedParameters) {
    setUp.ready = true;
    struct Case {
        std::string pushed;
        float value;
        AnalyticParams params;
        std::string sentName;
        double sentValue;
        nlohmann::json sentParams;
    };
    // An int "level" replaces the pushed value: game_over is pushed with 1 and sent with 12.
    // Without one the value stays, as with 2.5.
    const std::vector<Case> cases = {
        {"game_over",
         1.0f,
         WithCommon({{"level", 12}, {"move", 40}}),
         "game_over",
         12.0,
         {{"currency", "USD"},
          {"Dx", 2},
          {"Dy", 5},
          {"count", 3},
          {"cumulative_revenue", 0.25},
          {"level", 12},
          {"move", 40}}},
        {"Level-Up Now", 2.5f, {}, "Level_Up_Now", 2.5, {{"currency", "USD"}}},
        // A "level" that is not an int leaves the pushed value.
        {"rev_full_ad",
         0.02f,
         {{"level", std::string("7")}, {"revenue", 0.02}},
         "rev_full_ad",
         0.02,
         {{"currency", "USD"}, {"level", "7"}, {"revenue", 0.02}}},
        // Types the SDK does not take are left out; long and double are kept.
        {"show_reward_ad_gift_box",
         1.0f,
         {{"gold", std::int64_t{250}}, {"tube", -1}, {"flag", true}, {"list", std::vector<int>{1}}},
         "show_reward_ad_gift_box",
         1.0,
         {{"currency", "USD"}, {"gold", 250}, {"tube", -1}}},
    };
    for (const Case& c : cases) {
        module.PushEvent(c.pushed, c.value, c.params);
    }
    // Ignored by the name as pushed: the normalised form of "no-firebase" is not on the list.
    module.PushEvent("rev_all_ad", 0.5f, {});
    module.PushEvent("no-firebase", 1.0f, {});

    const auto lines = Lines(product);
    // Equal sizes also prove that the two ignored pushes left no line.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].pushed);
        EXPECT_EQ(lines[i]["kind"], "event");
        EXPECT_EQ(lines[i]["name"], cases[i].sentName);
        // The values start as floats, and 0.02 is not exact in one, so they are compared with a
        // tolerance.
        EXPECT_NEAR(lines[i]["value"].get<double>(), cases[i].sentValue, 1e-6);
        EXPECT_EQ(lines[i]["params"], cases[i].sentParams);
    }
    // JSON equality treats 12 and 12.0 as the same number, so the stored types need checks of
    // their own.
    EXPECT_TRUE(lines[0]["params"]["level"].is_number_integer());
    EXPECT_TRUE(lines[0]["params"]["cumulative_revenue"].is_number_float());
}

TEST_F(FirebaseAnalyticModuleTest, QueuesUntilReadyThenSendsInOrderWithTheLatestProperty) {
    module.PushEvent("play_level", 1.0f, {{"level", 3}});
    module.SetUserProperty("Gold", "10");
    module.PushEvent("hint_use_gold", 1.0f, {{"level", 4}});
    module.SetUserProperty("Gold", "25");
    module.PushCachedEvents();
    // Only events are counted here; the waiting property is not.
    EXPECT_EQ(module.CachedEventCount(), 2u);
    EXPECT_TRUE(Lines(product).empty());

    setUp.ready = true;
    module.PushCachedEvents();
    EXPECT_EQ(module.CachedEventCount(), 0u);
    const auto lines = Lines(product);
    // Four calls give three lines, because the second "Gold" replaces the first. The property
    // follows both events although it was first set between them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "play_level");
    EXPECT_EQ(lines[0]["value"], 3.0);
    EXPECT_EQ(lines[1]["name"], "hint_use_gold");
    EXPECT_EQ(lines[2]["kind"], "property");
    EXPECT_EQ(lines[2]["name"], "Gold");
    EXPECT_EQ(lines[2]["value"], "25");
}

TEST_F(FirebaseAnalyticModuleTest, SwitchedOffSendsAndKeepsNothing) {
    module.IsDisable = true;
    module.PushEvent("play_level", 1.0f, {});
    module.SetUserProperty("Gold", "1");
    // Becoming ready must not release anything from the disabled period, and the module stays
    // silent while the switch is on.
    setUp.ready = true;
    module.PushCachedEvents();
    module.PushEvent("play_level", 1.0f, {});
    EXPECT_EQ(module.CachedEventCount(), 0u);
    EXPECT_TRUE(Lines(product).empty());
}

}  // namespace
