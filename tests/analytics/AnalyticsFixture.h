// What the analytics back-end tests share: the three SDK stand-ins writing into a temporary folder,
// their lines read back, and stand-ins for the SDK set-up and the server-time client.
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/MainThreadQueue.h"
#include "sdk/AttributionSdk.h"
#include "sdk/JsonLinesReader.h"
#include "sdk/ProductAnalyticsSdk.h"
#include "sdk/SocialSdk.h"
#include "services/ISetUpSdkService.h"
#include "services/ITimeServer.h"
#include "tests/support/TempDir.h"

namespace analytics_test {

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
    template <class Sdk>
    std::vector<nlohmann::json> Lines(Sdk& sdk) {
        sdk.Flush();
        return sdk::ReadJsonLinesWithRotations(sdk.FilePath()).lines;
    }

    // Makes the product SDK itself usable, as its set-up does once the dependency check answers.
    void StartProductSdk() {
        product.CheckAndFixDependenciesAsync({});
        platform::MainThread().Drain();
    }
    // Starts the social SDK and waits for its worker to finish.
    void StartSocialSdk() {
        std::promise<void> done;
        social.Init([&done] { done.set_value(); });
        done.get_future().wait();
    }

    testing_support::TempDir dir;
    sdk::ProductAnalyticsSdk product{dir / "analytics" / "product.jsonl"};
    sdk::SocialSdk social{dir / "analytics" / "social.jsonl"};
    sdk::AttributionSdk attribution{dir / "analytics" / "attribution.jsonl"};
};

}  // namespace analytics_test
