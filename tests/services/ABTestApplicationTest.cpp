// The controller's application of the A/B tests: which results and variants reach the flags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "services/ABTestApplication.h"
#include "tests/services/ShippedServicesConfig.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

using Orlix::Game;

const ServicesConfig& Shipped() {
    return services_test::ShippedServicesConfig();
}

// A key's position in this list is its test's index. The list is built once and kept, so the
// returned reference stays valid.
const std::vector<std::string>& ShippedKeys() {
    static const std::vector<std::string> keys = services_test::ShippedTestKeys();
    return keys;
}

// Plays the player's saved assignments: a test's key maps to its variant, and an absent key means
// not assigned. The returned functions capture this object by pointer, so it must outlive them.
// Value throws for a key that is not stored, which exposes a caller that asks without checking
// IsStored first.
struct Stored {
    std::map<std::string, int> values;
    std::function<bool(const std::string&)> IsStored() const {
        return [this](const std::string& key) { return values.count(key) != 0; };
    }
    std::function<int(const std::string&)> Value() const {
        return [this](const std::string& key) { return values.at(key); };
    }
};

// Drops the follow-ups, which these tests do not look at, and passes on whether the lists were
// accepted and applied.
bool Apply(Game& game, const std::vector<std::string>& keys, const Stored& stored) {
    Orlix::ABTestFollowUps followUps;
    return ABTestApplication::ApplyTests(Shipped().abTestTable, game, keys, stored.IsStored(), stored.Value(),
                                        followUps);
}

TEST(ABTestApplication, OnlyTestOneAssignedKeepsItsDifficultyVersionUnderTheFinalValues) {
    const auto& keys = ShippedKeys();
    ASSERT_EQ(keys.size(), 26u);
    Stored stored;
    stored.values[keys[1]] = 3;
    Game game;
    // Starts switched on, so that finding it off below proves the final values were written.
    game.isHaveLive = true;
    ASSERT_TRUE(Apply(game, keys, stored));
    // Variant 3 of test 1 sets 7, and no final value touches this field, so the player's own
    // assignment survives here.
    EXPECT_EQ(game.difficultyVersion, 7);
    // Test 0's result ran (it precedes the last assigned test) and the final values hold.
    EXPECT_TRUE(game.isHaveAdsOneTube);
    EXPECT_TRUE(game.isHaveTutorial) << "test 1's variant 3 switched it off; the final values switch it on";
    EXPECT_FALSE(game.isHaveLive);
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_TRUE(game.isMultiTube);
    EXPECT_EQ(game.blindMode, 2);
    EXPECT_FLOAT_EQ(game.tweenScaleDynamicPouring, 6.0f);
    EXPECT_EQ(game.animDataVersion, 1);
}

TEST(ABTestApplication, NothingStoredStillGivesTheFinalValuesWhichOverrideALaterVariant) {
    const auto& keys = ShippedKeys();
    Stored none;
    Game fresh;
    ASSERT_TRUE(Apply(fresh, keys, none));
    // No variant ran and the final values leave this field alone, so it keeps its default.
    EXPECT_EQ(fresh.difficultyVersion, Game().difficultyVersion);
    // The final step of test 17 switches this off and that of test 24 switches it on afterwards,
    // so the result depends on their order.
    EXPECT_TRUE(fresh.isHaveMinorTube);

    // Test 19 as the last assigned one: its variant 2 sets isPeltoWinScreen, then
    // test 17's final variant 0 switches the win screen back off.
    Stored nineteen;
    nineteen.values[keys[19]] = 2;
    Game game;
    Apply(game, keys, nineteen);
    EXPECT_FALSE(game.isPeltoWinScreen);
}

TEST(ABTestApplication, EmptyOrWrongLengthListsChangeNothing) {
    Stored none;
    Game game;
    EXPECT_FALSE(Apply(game, {}, none));
    // Created after the call with the empty list, so it records only what the short list logs.
    testing_support::LogCapture log;
    // 25 keys against a table of 26 rows: the mismatch must be reported and nothing applied, not
    // even the first 25.
    std::vector<std::string> shortList(ShippedKeys().begin(), ShippedKeys().begin() + 25);
    EXPECT_FALSE(Apply(game, shortList, none));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"List Result AB Not Equal List AB Test - 1"});
    EXPECT_EQ(game.isWaterBall, Game().isWaterBall);
    EXPECT_EQ(game.blindMode, Game().blindMode);
}

// Variants of tests the final step leaves alone are visible on the flags they alone set.
TEST(ABTestApplication, VariantsTable) {
    struct Case {
        int test;
        int v;
        const char* field;
        const char* value;
    };
    // Expected values are text because the field is looked up by name and read through
    // GetFieldText.
    const Case cases[] = {
        {1, 3, "difficultyVersion", "7"},
        {1, 0, "difficultyVersion", "3"},
        {5, 3, "tweenScaleDynamicPouring", "6"},
        {5, 1, "isHaveDynamicPourSpeed", "false"},
        {6, 1, "isWaterBall", "true"},
        {6, 1, "isDynamicPouringEnhanced", "false"},
        {12, 5, "isHaveLive", "true"},
        {12, 4, "isHaveHintWithPopupUse", "true"},
        {15, 3, "blindMode", "3"},
        {19, 2, "isPeltoWinScreen", "true"},
        {24, 2, "isHaveAddTubeSuggest", "true"},
        {3, 2, "animDataVersion", "2"},
    };
    for (const Case& c : cases) {
        Game game;
        // Switched on beforehand so that the row for test 6, variant 1 can show it being switched
        // off. Rows whose test does not write the flag are unaffected.
        game.isDynamicPouringEnhanced = true;
        Orlix::ABTestFollowUps followUps;
        Shipped().abTestTable.ApplyVariant(c.test, c.v, game, followUps);
        EXPECT_EQ(game.GetFieldText(c.field), c.value) << "test " << c.test << " v" << c.v;
    }
}

}  // namespace
