// Stand-ins set up without latency are ready when their start call returns, so a run on the
// fixed-step clock sees them the same way whatever the machine's load.
#include <gtest/gtest.h>

#include "sdk/AttributionSdk.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"

namespace {

TEST(StandInStart, WithoutLatencyTheSdksAreReadyBeforeTheirStartReturns) {
    sdk::SetSettings(sdk::Settings().WithoutLatency());
    sdk::SocialSdk::Reset();
    sdk::AttributionSdk::Reset();
    bool initialized = false;
    sdk::SocialSdk::Init([&initialized] { initialized = sdk::SocialSdk::IsInitialized(); });
    EXPECT_TRUE(initialized);
    ASSERT_TRUE(sdk::AttributionSdk::Start("token"));
    EXPECT_TRUE(sdk::AttributionSdk::IsEnabled());
    sdk::SocialSdk::Reset();
    sdk::AttributionSdk::Reset();
    sdk::SetSettings(std::nullopt);
}

}  // namespace
