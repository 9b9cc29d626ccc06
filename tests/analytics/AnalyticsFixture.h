// What the analytics back-end tests share: the three SDK stand-ins writing into a temporary folder,
// their lines read back, and stand-ins for the SDK set-up and the server-time client.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "sdk/AttributionEventLog.h"
#include "sdk/JsonLinesReader.h"
#include "sdk/ProductAnalyticsLog.h"
#include "sdk/SocialEventLog.h"
#include "services/ISetUpSdkService.h"
#include "services/ITimeServer.h"
#include "tests/support/TempDir.h"

namespace analytics_test {

using namespace Orlix;

// A set-up whose readiness the test switches.
class FakeSetUp final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override {
        if (callback) {
            callback(ready);
        }
    }
    SdkState GetState() override { return ready ? SdkState::Initialized : SdkState::NotInit; }
    bool IsReady() override { return ready; }

    bool ready = false;
};

// A server-time client whose local time the test sets.
class FakeTimeServer final : public ITimeServer {
public:
    void SetCheckType(TimeCheckType) override {}
    void RequestTimeAuto(float, std::function<void(bool)>) override {}
    void RequestTimeNow(std::function<void(bool)> callback) override { callback(true); }
    bool IsHaveTimeNow() override { return true; }
    platform::DateTime GetTimeNowToLocal() override { return now; }
    platform::DateTime GetTimeNow() override { return now; }
    void SetServerURL(const std::string&) override {}

    platform::DateTime now;
};

class SdkFiles : public ::testing::Test {
protected:
    // Lines written so far by one SDK (flushed first).
    template <class Log>
    std::vector<nlohmann::json> Lines(Log& log) {
        log.Flush();
        return sdk::ReadJsonLinesWithRotations(log.FilePath()).lines;
    }

    testing_support::TempDir dir;
    // Whether the social SDK reports itself initialised.
    bool socialStarted = false;
    sdk::ProductAnalyticsLog product{dir / "analytics" / "product.jsonl"};
    sdk::SocialEventLog social{dir / "analytics" / "social.jsonl", [this] { return socialStarted; }};
    sdk::AttributionEventLog attribution{dir / "analytics" / "attribution.jsonl"};
};

}  // namespace analytics_test
