// The service configuration file and the service record's own rules.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "platform/JsonRecord.h"
#include "services/ServiceData.h"
#include "services/ServicesConfigLoader.h"
#include "tests/services/ServiceHubFixture.h"

using namespace Orlix;

namespace {

// Checks three layers in turn: the loader that turns services.json text into a configuration or an
// error, the ServiceData record that keeps advert revenue and milestone sums, and the hub start
// that must refuse a broken A/B test. The loader tests derive their bad inputs from one small
// valid text by string replacement, so each differs from a loadable file in one place. The record
// tests build their objects in memory and need no file. The last test runs the start in a child
// process, because the expected outcome is that the process exits.
constexpr const char* kMinimal = R"({"bundleVersion": 3, "abTestConfigs": [], "emailSupport": "a@b.example",
  "reviewUrl": "https://r.example", "privacyPolicyUrl": "https://p.example"})";

TEST(ServicesConfigLoader, TheShippedFileLoads) {
    const auto config = ServicesConfigLoader::LoadDefault();
    ASSERT_TRUE(config) << config.error();
    // An exact count, so adding or removing a test in the shipped file means changing this number
    // too.
    EXPECT_EQ(config->abTestConfigs.size(), 26u);
    EXPECT_FALSE(config->ApplovinConfig.android.appID.empty());
}

TEST(ServicesConfigLoader, BadFilesNameTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    std::string withBadTest = kMinimal;
    // The 2 is the length of "[]", which occurs once in the text. The ratio list becomes a string
    // instead of an array, and the error must give the path down to index 0.
    withBadTest.replace(withBadTest.find("[]"), 2, R"([{"KeyName": "k", "ListRandomRatio": "1,2"}])");
    std::string httpReview = kMinimal;
    httpReview.replace(httpReview.find("https://r"), 9, "http://r");
    const std::vector<Case> cases = {
        {"{", "services.json: "},
        {R"({"bundleVersion": 3})", "services.json: abTestConfigs: missing"},
        {withBadTest, "services.json: abTestConfigs[0].ListRandomRatio: expected an array"},
        {httpReview, "services.json: reviewUrl: expected an https: address"},
    };
    for (const Case& c : cases) {
        const auto config = ServicesConfigLoader::Parse(c.text, "services.json");
        EXPECT_FALSE(config) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test. For the
        // text "{" it therefore pins the file name alone and leaves the rest of the message open.
        EXPECT_EQ(config.error().rfind(c.error, 0), 0u) << config.error();
    }
    // The unedited text must load, which shows that the failures above come from the edits.
    const auto config = ServicesConfigLoader::Parse(kMinimal, "services.json");
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(config->platform, "android") << "defaults hold for members left out";
    EXPECT_FALSE(config->adjustEventConfig.has_value());
}

TEST(ServiceDataRecord, AFreshRecordAfterInitAndItsMilestoneSums) {
    ServiceData record;
    record.Init(nullptr, nullptr);
    for (auto kind : {RevAdType::BANNER, RevAdType::INTER, RevAdType::REWARD, RevAdType::INTER_N_REWARD}) {
        EXPECT_TRUE(record.GetDictMilestoneAd(kind).empty());
    }
    EXPECT_TRUE(record.listPercentileEvent.empty());
    ASSERT_EQ(record.ListRevMilestones.size(), 5u);
    // The name counts cents and the value dollars: 100 cents is 1.0.
    EXPECT_EQ(record.ListRevMilestones[4], RevMilestone("rev_all_ad_100_cent", 1.0f));

    // The amounts used here, 0.5, 0.75 and 0.25, are exact in binary, so rounding plays no part in
    // the sums or in the JSON text.
    record.revInterAd = 0.5f;
    EXPECT_FLOAT_EQ(record.GetValueToSumRevAd(RevAdType::INTER, 5), 0.5f);
    // Asking for the sum has a side effect: milestone 5 now has an entry, starting at 0. Nothing
    // is marked as counted until SetValueToSumRevAd runs.
    EXPECT_EQ(record.GetDictMilestoneAd(RevAdType::INTER), (std::map<int, float>{{5, 0.0f}}));
    record.SetValueToSumRevAd(RevAdType::INTER, 5);
    record.revInterAd = 0.75f;
    // Set stored the total of 0.5 under milestone 5, so only what came in since is left: 0.75 -
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(record.GetValueToSumRevAd(RevAdType::INTER, 5), 0.25f);
    const auto json = platform::ToJsonValue(record);
    // JSON keys are strings, so the int key 5 is written as "5".
    EXPECT_EQ(json["dictMilestoneInter"].dump(), R"({"5":0.5})");
    // Members keep an order of their own: sorted by name, dictMilestoneInter would come before
    // isNoAdsReward.
    EXPECT_EQ(json.begin().key(), "isNoAdsReward");
    EXPECT_FALSE(json.contains("m_ListSetup"));
}

TEST(ServiceDataRecord, AmountsThatAreNotRealDollarsAreRefusedNamingTheField) {
    EXPECT_TRUE(ServiceData().CheckAmounts());
    const struct {
        const char* field;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own way of spoiling a record.
        void (*spoil)(ServiceData&);
    } cases[] = {
        {"revTotalAd", [](ServiceData& d) { d.revTotalAd = -0.5f; }},
        {"revBannerAd", [](ServiceData& d) { d.revBannerAd = std::numeric_limits<float>::quiet_NaN(); }},
        {"dictMilestoneReward",
         [](ServiceData& d) { d.dictMilestoneReward = std::map<int, float>{{5, std::numeric_limits<float>::infinity()}}; }},
    };
    for (const auto& c : cases) {
        // A new record for each row, so no earlier bad amount can be the one named in the error.
        ServiceData record;
        c.spoil(record);
        const auto checked = record.CheckAmounts();
        ASSERT_FALSE(checked) << c.field;
        EXPECT_NE(checked.error().find(c.field), std::string::npos) << checked.error();
    }
}

TEST(ServiceDataRecord, TheAttributionTableGivesTheMilestones) {
    AdjustAnalyticEventConfig table;
    for (const char* name :
         {"rev_all_ad_5_cent", "rev_inter_n_reward_10", "rev_inter_3", "rev_all_ad_x_cent"}) {
        AdjustAnalyticEventConfig::Param row;
        row.gameEvent = name;
        table.listData.push_back(row);
    }
    // The 5 in the name becomes 0.05 dollars. The row with x in place of a number is left out and
    // does not fail the call.
    EXPECT_EQ(table.GetListRevAllAdCentMilestone(),
              std::vector<RevMilestone>{RevMilestone("rev_all_ad_5_cent", 0.05f)});
    const auto counts = table.GetListMilestone();
    EXPECT_EQ(counts.at(RevAdType::INTER), std::vector<int>{3})
        << "rev_inter_n_reward_10 is no interstitial row";
    EXPECT_EQ(counts.at(RevAdType::INTER_N_REWARD), std::vector<int>{10});
    // at() throws for an absent key, so a kind without rows must still be present with an empty
    // list.
    EXPECT_TRUE(counts.at(RevAdType::BANNER).empty());
}

using ServicesFatalTest = services_test::ServiceHubTest;

TEST_F(ServicesFatalTest, AnInvalidTestStopsTheGameNamingIt) {
    // In this style the child process runs the test binary afresh up to the statement, instead of
    // carrying on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ABTestConfig bad;
    bad.KeyName = "orlix_broken";
    // One event and no ratios set here, which is the size mismatch the expected message reports.
    bad.ListEventsAB = {"orlix_broken_v0"};
    config->abTestConfigs = {bad};
    EXPECT_EXIT(
        Start(JournalModules()), testing::ExitedWithCode(1),
        "A/B test \"orlix_broken\" is invalid: Event array and ratio array are not same size:orlix_broken");
}

}  // namespace
