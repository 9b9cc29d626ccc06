/*
 * Holds the plain and the secure preference service to one contract by running each parameterised
 * case against both over an in-memory store. A last test checks that the plain service passes keys
 * and values to the store unchanged. Objects travel as JSON text through the JSON module, and
 * Sample stands in for a record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/MemorySettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerPrefsModule.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

struct Sample {
    int a = 0;
    std::string b;
    bool operator==(const Sample&) const = default;
};

}  // namespace

template <>
struct platform::JsonRecord<Sample> {
    // A specialisation must be declared in a namespace that encloses its template, hence the break
    // in the unnamed namespace, and before the first SetObject or GetObject on Sample uses it.
    static constexpr auto fields = std::tuple{JsonField{"a", &Sample::a}, JsonField{"b", &Sample::b}};
};

namespace {

// Each case runs against both stores: what the interface promises holds for either.
class DataServiceContract : public ::testing::TestWithParam<bool> {
protected:
    DataServiceContract() {
        if (GetParam()) {
            service = std::make_unique<SecurePlayerPrefsModule>(store, json);
        } else {
            service = std::make_unique<PlayerPrefsModule>(store, json);
        }
    }

    // The store and the JSON module are declared before the service, so they exist when it is
    // built from them and are destroyed after it.
    platform::MemorySettingsStore store;
    JsonModule json;
    std::unique_ptr<Orlix::IDataService> service;
};

}  // namespace

TEST_P(DataServiceContract, BoolsAreIntsAndMinusOneMeansUnset) {
    // Stored as an int, -1 gives back whatever default the caller passes, 0 reads as false and 7
    // as true.
    service->SetInt("b", -1);
    EXPECT_TRUE(service->GetBool("b", true));
    EXPECT_FALSE(service->GetBool("b", false));
    service->SetInt("b", 0);
    EXPECT_FALSE(service->GetBool("b", true));
    service->SetInt("b", 7);
    EXPECT_TRUE(service->GetBool("b", false));
    service->SetBool("b", true);
    EXPECT_EQ(service->GetInt("b", -5), 1);
    EXPECT_TRUE(service->GetBool("missing", true));
}

TEST_P(DataServiceContract, ValuesRoundTripAndMissingOrUnparsableGiveDefaults) {
    service->SetInt("i", std::numeric_limits<int>::min());
    service->SetFloat("f", 0.1f);
    service->SetString("s", "h\u00e9llo");
    EXPECT_EQ(service->GetInt("i", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(service->GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(service->GetString("s", ""), "h\u00e9llo");
    EXPECT_TRUE(service->HasKey("s"));

    EXPECT_EQ(service->GetInt("none", 9), 9);
    EXPECT_EQ(service->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(service->GetString("none", "d"), "d");
    EXPECT_FALSE(service->HasKey("none"));
    // A text where a number belongs reads as the default.
    service->SetString("n", "12abc");
    // The whole text has to be a number: 12abc gives the default 4 and not the leading 12.
    EXPECT_EQ(service->GetInt("n", 4), 4);
    EXPECT_EQ(service->GetFloat("n", 2.0f), 2.0f);
}

TEST_P(DataServiceContract, ObjectsAreJsonTextAndUnreadableTextGivesTheDefault) {
    service->SetObject("o", Sample{5, "x"});
    // Reading the object's key as a string shows the exact text stored, and the unreadable texts
    // below are planted through that same route.
    EXPECT_EQ(service->GetString("o", ""), R"({"a":5,"b":"x"})");
    EXPECT_EQ(service->GetObject("o", Sample{}), (Sample{5, "x"}));

    const Sample fallback{-1, "default"};
    EXPECT_EQ(service->GetObject("absent", fallback), fallback);
    testing_support::LogCapture log;
    for (const char* bad : {"{\"a\":", "[1,2]", "{\"a\":\"five\"}", "null"}) {
        service->SetString("o", bad);
        EXPECT_EQ(service->GetObject("o", fallback), fallback) << bad;
    }
    // The cut-off text, the array and the wrongly typed field log one error each, while all four
    // texts give the fallback.
    EXPECT_EQ(log.Errors().size(), 3u);  // "null" is nothing, not an error
}

TEST_P(DataServiceContract, LoadNeverCallsBackAndSaveFlushesTheStore) {
    bool called = false;
    service->Load([&](bool) { called = true; });
    EXPECT_FALSE(called);
    service->Save();
    EXPECT_EQ(store.SaveCount(), 1);
}

// False selects the plain service and true the secure one. The lambda puts a word in the test name
// where the framework would otherwise put an index.
INSTANTIATE_TEST_SUITE_P(PlainAndSecure, DataServiceContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Secure" : "Plain"; });

TEST(PlayerPrefsModule, WritesStraightThroughUnderTheSameKey) {
    platform::MemorySettingsStore store;
    JsonModule json;
    PlayerPrefsModule prefs(store, json);
    prefs.SetBool("flag", true);
    prefs.SetString("name", "v");
    EXPECT_EQ(store.GetInt("flag"), 1);
    EXPECT_EQ(store.GetString("name"), "v");
}
