/*
 * Checks that the mock analytics module turns events and user properties into log lines, and that
 * an event pushed while it is disabled leaves none.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticEventMock.h"
#include "platform/Log.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(AnalyticEventMock, WritesEventsAndPropertiesToTheLogOnly) {
    platform::SetDeveloperLogging(true);
    testing_support::LogCapture log;
    AnalyticEventMock mock;
    mock.PushEvent("game_over", 1.0f, {{"level", 12}, {"name", std::string("x")}});
    mock.SetUserProperty("Gold", "120");
    mock.IsDisable = true;
    mock.PushEvent("play_level", 1.0f, {});
    // The switch is global, so it is turned off again for later tests.
    platform::SetDeveloperLogging(false);

    const auto lines = log.Of(platform::LogLevel::Log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "AnalyticMockEvent game_over: {\"level\":12,\"name\":\"x\"}");
    EXPECT_EQ(lines[1], "AnalyticMock SetUserProperty: Gold; 120");
}

}  // namespace
