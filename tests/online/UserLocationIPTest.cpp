/*
 * Drives UserLocationIP through a fake HTTP client, so the test decides each answer or failure.
 * Lookup starts a request, steps the engine so that it goes out, settles it and steps again until
 * the callback has run. The tests then read the stored record and the region derived from its
 * country code.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "online/UserLocationIP.h"
#include "player/JsonModule.h"
#include "tests/online/FakeHttpClient.h"

using namespace Orlix;

namespace {

using Orlix::UserLocationIP;

class Host : public engine::Cloneable<Host, engine::Behaviour> {};

class UserLocationIPTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = engine.scene().CreateObject("Host")->AddComponent<Host>();
        location = std::make_unique<UserLocationIP>(*host, json);
    }
    // One lookup answered with `body` (or failed when nullopt); the callback's answer.
    std::optional<bool> Lookup(const std::optional<std::string>& body) {
        std::optional<bool> result;
        location->RequestInfo([&](bool ok) { result = ok; });
        engine.Frame();
        EXPECT_FALSE(http.requests.empty());
        if (body) {
            // The fake keeps the earlier requests too, so the newest one, at the last index, is
            // the one to settle.
            http.Answer(http.requests.size() - 1, *body);
        } else {
            http.Fail(http.requests.size() - 1);
        }
        engine.Frame();
        engine.Frame();
        return result;
    }

    // Members are destroyed in reverse order, so the location goes first, while the host, engine,
    // JSON service and client it was used with still exist.
    testing_support::FakeHttpClient http;
    engine::Engine engine;
    Host* host = nullptr;
    JsonModule json;
    std::unique_ptr<UserLocationIP> location;
};

TEST_F(UserLocationIPTest, RegionIsTheFirstRegionOfTheTableThatListsTheCountry) {
    // The order matters: the first region that lists a country wins, so gdpr has to stand before
    // europe.
    EXPECT_EQ(location->RegionNames(),
              (std::vector<std::string>{"gdpr", "europe", "oceania", "africa", "asia", "north america",
                                        "south america", "middle east"}));
    struct Case {
        const char* code;
        const char* region;
    };
    // Codes match in either case. An unknown or empty code still counts as a successful lookup and
    // just gives no region.
    const Case cases[] = {{"DE", "gdpr"},          {"gb", "gdpr"},        {"NO", "europe"}, {"na", "oceania"},
                          {"gd", "north america"}, {"am", "europe"},      {"ge", "europe"}, {"jp", "asia"},
                          {"BR", "south america"}, {"sa", "middle east"}, {"zz", ""},       {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(Lookup(std::string(R"({"ipAddress": "1.2.3.4", "countryCode": ")") + c.code + "\"}"), true);
        EXPECT_EQ(location->GetRegion(), c.region);
        EXPECT_EQ(location->IsRegionGDPR(), std::string(c.region) == "gdpr");
    }
}

TEST_F(UserLocationIPTest, AnswerFillsTheRecordAndFailuresKeepIt) {
    EXPECT_FALSE(location->IsHasInfo());
    EXPECT_EQ(location->GetRegion(), "");
    ASSERT_EQ(Lookup(R"({"ipAddress": "81.2.69.1", "countryCode": "GB", "countryName": "United Kingdom",
                          "region": "England", "city": "London"})"),
              true);
    EXPECT_TRUE(location->IsHasInfo());
    EXPECT_EQ(location->GetAddressInfo(), "81.2.69.1");
    EXPECT_EQ(location->GetCountryName(), "United Kingdom");

    // The four failures are no answer at all, a JSON null, text that is not JSON, and a country
    // code of the wrong type. Each must report false and leave the earlier GB record in place.
    for (const std::optional<std::string>& bad :
         {std::optional<std::string>{}, std::optional<std::string>{"null"},
          std::optional<std::string>{"<html>"}, std::optional<std::string>{R"({"countryCode": 5})"}}) {
        EXPECT_EQ(Lookup(bad), false) << bad.value_or("(no answer)");
        EXPECT_EQ(location->GetCountryCode(), "GB");
        EXPECT_TRUE(location->IsHasInfo());
    }
}

}  // namespace
