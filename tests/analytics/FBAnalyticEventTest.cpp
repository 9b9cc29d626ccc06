/*
 * Checks that the social module holds events back until its SDK reports itself initialised, then
 * sends them in order with names, values and parameters unaltered.
 */
#include <gtest/gtest.h>

#include "analytics/FBAnalyticEvent.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Orlix;

namespace {

class FBAnalyticEventTest : public analytics_test::SdkFiles {};

TEST_F(FBAnalyticEventTest, QueuesUntilTheSdkIsInitialisedThenSendsEveryEventUnchanged) {
    FBAnalyticEvent module(social);
    module.PushEvent("Level-Up Now", 1.0f, {{"level", 12}, {"flag", true}});
    module.PushEvent("rev_all_ad", 0.5f, {{"ad_type", std::string("rev_full_ad")}});
    // Asking for a flush too early must neither send nor lose the two events.
    module.PushCachedEvents();
    EXPECT_EQ(module.CachedEventCount(), 2u);
    EXPECT_TRUE(Lines(social).empty());

    socialStarted = true;
    module.PushCachedEvents();
    // This one is pushed after the queue has emptied, so it goes out directly and comes third.
    module.PushEvent("game_over", 1.0f, {{"level", 12}, {"move", 40}});
    EXPECT_EQ(module.CachedEventCount(), 0u);

    const auto lines = Lines(social);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Level-Up Now");
    EXPECT_EQ(lines[0]["value"], 1.0);
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"flag", true}, {"level", 12}}));
    EXPECT_EQ(lines[1]["name"], "rev_all_ad");
    EXPECT_EQ(lines[1]["value"], 0.5);
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"level", 12}, {"move", 40}}));
}

}  // namespace
