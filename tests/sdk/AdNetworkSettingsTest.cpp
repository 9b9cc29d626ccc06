// The simulated ad network's settings: the shipped section is valid, and a bad section is refused
// with the field named.
#include <gtest/gtest.h>

#include <fstream>

#include "sdk/AdNetworkSettings.h"

namespace {

// The path is relative, so the tests must run from the folder that holds assets. A missing file or
// section throws here instead of returning an empty object.
nlohmann::json Shipped() {
    std::ifstream file("assets/config/sdk.json");
    return nlohmann::json::parse(file).at("adNetwork");
}

TEST(AdNetworkSettingsTest, TheShippedSectionIsValid) {
    const auto settings = sdk::AdNetworkSettings::Parse(Shipped(), "sdk.json");
    ASSERT_TRUE(settings.has_value()) << settings.error();
    EXPECT_GT(settings->interstitial.fillRate, 0.0f);
    EXPECT_LE(settings->interstitial.ecpmMin, settings->interstitial.ecpmMax);
    // WithoutLatency hands back a changed copy: waiting times drop to zero while the countdown,
    // which is not latency, stays.
    const auto fast = settings->WithoutLatency();
    EXPECT_EQ(fast.latencyMaxSeconds, 0.0f);
    EXPECT_EQ(fast.interstitial.countdownSeconds, settings->interstitial.countdownSeconds);
}

TEST(AdNetworkSettingsTest, BadFieldsAreRefusedWithTheirNames) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    };
    // Each case breaks one field of an otherwise valid section. A maximum below the minimum is
    // reported under the pair's name, since neither number is wrong alone, and the text "15" is
    // refused, not converted.
    const Case cases[] = {
        {"/units/interstitial/fillRate", 1.5, "adNetwork.units.interstitial.fillRate"},
        {"/units/rewarded/fillRate", -0.1, "adNetwork.units.rewarded.fillRate"},
        {"/latencySeconds/min", -1.0, "adNetwork.latencySeconds.min"},
        {"/latencySeconds/max", 0.0, "adNetwork.latencySeconds"},  // below min
        {"/units/banner/ecpm/min", -2.0, "adNetwork.units.banner.ecpm.min"},
        {"/units/rewarded/countdownSeconds", "15", "adNetwork.units.rewarded.countdownSeconds"},
        {"/seed", 1.5, "adNetwork.seed"},
        {"/units", nullptr, "adNetwork.units"},
    };
    for (const Case& c : cases) {
        // A fresh copy each round keeps one case's damage from hiding the next.
        nlohmann::json section = Shipped();
        section[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const auto settings = sdk::AdNetworkSettings::Parse(section, "sdk.json");
        EXPECT_FALSE(settings.has_value()) << c.pointer;
        EXPECT_NE(settings.error().find("sdk.json: " + std::string(c.field)), std::string::npos)
            << settings.error();
    }
    const auto empty = sdk::AdNetworkSettings::Parse(nlohmann::json::object(), "sdk.json");
    EXPECT_FALSE(empty.has_value());
    // Only the common prefix is checked, so the test does not depend on which missing field is
    // noticed first.
    EXPECT_NE(empty.error().find("sdk.json: adNetwork"), std::string::npos) << empty.error();
}

}  // namespace
