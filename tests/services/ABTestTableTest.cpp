// The A/B table as data: the shipped table applies exactly what the hand-written rules it replaced
// applied, for every test, variant and result, and a bad table stops the load naming the member.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "services/ABTestApplication.h"
#include "services/ServicesConfigLoader.h"
#include "tests/services/ShippedServicesConfig.h"

using namespace Orlix;

namespace {

using Orlix::ABTestFollowUps;
using Orlix::Game;

const ServicesConfig& Shipped() {
    return services_test::ShippedServicesConfig();
}

// --- the hand-written rules, kept as the reference the table must match -------------------------

void ReferenceVariant(int testIndex, int v, Game& game);

// Applies a test's fixed outcome, which takes no variant number. Tests without a case, such as 1
// and 19, have no outcome and change nothing. Results overlap on purpose of the comparison below:
// several write the same flag, so running them in another order gives other flags.
void ReferenceResult(int testIndex, Game& game) {
    switch (testIndex) {
        case 0:
            game.isHaveAdsOneTube = true;
            game.isDifficultyBSP = true;
            // Switched off here and on again by the result of test 6, so running 0 before 6 leaves
            // it on.
            game.isColorNightV1 = false;
            break;
        case 2:
            game.isHaveSound = true;
            game.isHaveTutorial = true;
            game.ishaveDynamicInter = true;
            game.isHaveShop = true;
            // Off after this result, but on again once test 4 or 5 has run.
            game.isHaveDynamicPourSpeed = false;
            break;
        case 3:
            game.isHaveUndo = true;
            game.isSoundDefaultOn = false;
            game.isHaveLevelGift = false;
            game.animDataVersion = 1;
            break;
        case 4:
            game.isHaveDynamicPourSpeed = true;
            game.isHaveIdleAnimationAllLayer = false;
            game.isHaveIdleAnimation = false;
            break;
        case 5:
            game.isHaveDynamicPourSpeed = true;
            game.isDynamicPouringEnhanced = true;
            game.tweenScaleDynamicPouring = 6.0f;
            break;
        case 6:
            game.isWaterBall = false;
            game.isColorNightV1 = true;
            break;
        case 7:
            game.isHaveIdleAnimationAllLayer = false;
            game.isMultiTube = true;
            break;
        case 8:
            game.isMultiTube = true;
            // The result of test 9 clears this flag and isHaveBubbleTube again, so they stay on
            // only if the run stops at test 8.
            game.isHaveLevelGift = true;
            game.isHaveBubbleTube = true;
            game.isSurfaceBubbleOnPouring = false;
            game.isWaterSplashOnPouring = false;
            game.isHaveInvalidMove = false;
            break;
        case 9:
            game.isHaveLevelGift = false;
            game.isSurfaceBubbleOnPouring = false;
            game.isHaveBubbleTube = false;
            game.isWaterSplashOnPouring = false;
            game.isSplitItRight = false;
            game.isTubeGoBackUpperPos = false;
            game.isSplitItRightSound = false;
            break;
        case 10:
            game.isWaterSplashOnPouring = false;
            game.isHaveBubbleTube = false;
            game.isSurfaceBubbleOnPouring = false;
            game.isHaveLevelGift = false;
            break;
        case 11:
            game.isSurfaceBubbleOnPouring = false;
            game.isHaveBubbleTube = false;
            game.isWaterSplashOnPouring = false;
            game.isHapticFeedbackDefaultOn = false;
            game.isHaveResetLevelHint = false;
            game.isHaveHintBuyImmediately = false;
            game.isHaveLevelGift = false;
            break;
        case 12:
            game.isHapticFeedbackDefaultOn = false;
            game.isHaveLive = false;
            game.isHaveLevelGift = false;
            game.isHaveShop = false;
            game.isHaveHintUseImmediately = false;
            game.isHaveHintWithPopupUse = false;
            break;
        case 15:
            game.blindMode = 2;
            break;
        case 17:
            // The outcome equals variant 0, which matches none of the conditions of test 17 and so
            // clears all three of its flags.
            ReferenceVariant(17, 0, game);
            break;
        case 20:
            ReferenceVariant(20, 0, game);
            break;
        case 22:
            // Variant 1 switches the boss level spacing on and isRemoveLocalize off.
            ReferenceVariant(22, 1, game);
            break;
        case 24:
            // Has to run after tests 17 and 20, whose outcomes switch both of these flags off.
            game.isHaveMinorTube = true;
            game.isFreeMinorTube = true;
            game.isHaveAddTubeSuggest = false;
            break;
        default:
            break;
    }
}

// Nearly every case assigns all of its test's flags from a comparison, so choosing one variant
// also clears what the others would set. The value -1 takes part like any number: it fails each "v
// ==" and passes each "v !=", so it can switch flags on as well as off.
void ReferenceVariant(int testIndex, int v, Game& game) {
    switch (testIndex) {
        case 0:
            game.isHaveAdsOneTube = v == 1;
            game.isDifficultyBSP = v == 2;
            game.isColorNightV1 = v == 3;
            break;
        case 1:
            game.isHaveTutorial = v == 1;
            game.ishaveDynamicInter = v == 2;
            // Two numbers, not a switch: 7 for variant 3, and 3 for any other value, -1 included.
            game.difficultyVersion = v == 3 ? 7 : 3;
            game.isHaveDynamicPourSpeed = v == 4;
            break;
        case 2:
            game.isHaveTutorial = v == 1;
            game.ishaveDynamicInter = v == 2;
            game.isHaveShop = v == 3;
            game.isHaveDynamicPourSpeed = v == 4;
            break;
        case 3:
            game.isHaveUndo = v == 1;
            // On for every value but 3, so -1 switches it on too.
            game.isSoundDefaultOn = v != 3;
            game.isHaveLevelGift = v == 4;
            game.animDataVersion = v == 2 ? 2 : 1;
            break;
        case 4:
            game.isHaveDynamicPourSpeed = v == 1;
            game.isHaveIdleAnimationAllLayer = v == 3;
            // Reads the flag assigned on the line before, so the two lines cannot change places.
            // Variant 2 gives only this flag, variant 3 gives both.
            game.isHaveIdleAnimation = v == 2 || game.isHaveIdleAnimationAllLayer;
            break;
        case 5:
            game.isHaveDynamicPourSpeed = v != 1;
            game.isDynamicPouringEnhanced = v == 2 || v == 3;
            game.tweenScaleDynamicPouring = v == 3 ? 6.0f : 3.0f;
            break;
        case 6:
            game.isWaterBall = v == 1;
            // Unlike the other cases, this one leaves two flags alone unless its variant is 1: for
            // another value they keep whatever an earlier test gave them.
            if (game.isWaterBall) {
                game.isHaveDynamicPourSpeed = false;
                game.isDynamicPouringEnhanced = false;
            }
            break;
        case 7:
            game.isHaveIdleAnimationAllLayer = v == 1;
            game.isMultiTube = v == 2;
            break;
        case 8:
            // Every value except 1 keeps this on, so variants 2 to 6 each add one feature to it.
            game.isMultiTube = v != 1;
            game.isHaveLevelGift = v == 2;
            game.isSurfaceBubbleOnPouring = v == 3;
            game.isHaveBubbleTube = v == 4;
            game.isWaterSplashOnPouring = v == 5;
            game.isHaveInvalidMove = v == 6;
            break;
        case 9:
            // Variants 1 to 3 share the gift and the surface bubbles. Variant 2 adds the bubble
            // tube and the splash, variant 3 only the splash. Variants 4 and 5 set isSplitItRight
            // instead, and 6 sets only its sound.
            game.isHaveLevelGift = v >= 1 && v <= 3;
            game.isSurfaceBubbleOnPouring = v >= 1 && v <= 3;
            game.isHaveBubbleTube = v == 2;
            game.isWaterSplashOnPouring = v == 2 || v == 3;
            game.isSplitItRight = v == 4 || v == 5;
            game.isTubeGoBackUpperPos = v == 5;
            game.isSplitItRightSound = v == 6;
            break;
        case 10:
            // The sense is reversed here: variant 0 has all four features and any other value, -1
            // included, removes them.
            game.isWaterSplashOnPouring = v == 0;
            game.isHaveBubbleTube = v == 0;
            game.isSurfaceBubbleOnPouring = v == 0;
            game.isHaveLevelGift = v == 0;
            break;
        case 11:
            game.isSurfaceBubbleOnPouring = v == 0;
            game.isHaveBubbleTube = v == 0;
            game.isWaterSplashOnPouring = v == 0;
            game.isHapticFeedbackDefaultOn = v == 2;
            game.isHaveResetLevelHint = v == 4;
            game.isHaveHintBuyImmediately = v == 4;
            // On for 1, 3 and above, off for 2, 0 and -1.
            game.isHaveLevelGift = v == 1 || v > 2;
            break;
        case 12:
            // Tests against 0 only, so -1 switches it on although it switches the other five flags
            // of this case off.
            game.isHapticFeedbackDefaultOn = v != 0;
            // Two choices are crossed: 3 and 5 have lives while 2 and 4 do not, and 2 and 3 use a
            // hint at once while 4 and 5 go through a popup.
            game.isHaveLive = v == 3 || v == 5;
            game.isHaveLevelGift = v > 1;
            game.isHaveShop = v > 1;
            game.isHaveHintUseImmediately = v == 2 || v == 3;
            game.isHaveHintWithPopupUse = v == 4 || v == 5;
            break;
        case 15:
            // The variant number itself is stored, so -1 ends up in the field unchanged.
            game.blindMode = v;
            break;
        case 17:
            // Variant 1 gives the tube, variant 2 gives it free, and variant 3 gives the win
            // screen without the tube.
            game.isHaveMinorTube = v == 1 || v == 2;
            game.isFreeMinorTube = v == 2;
            game.isPeltoWinScreen = v == 3;
            break;
        case 19:
            // Tests 17, 19, 20 and 24 all write the two minor tube flags, so the one applied last
            // decides them.
            game.isFreeMinorTube = v == 1;
            game.isHaveMinorTube = v == 1;
            game.isPeltoWinScreen = v == 2;
            break;
        case 20:
            game.isHaveBonusLevel = v == 1 || v == 3;
            game.isHaveBonusLevelWatchAds = v == 2;
            game.isBonusLevelHaveBackBtn = v == 3;
            game.isFreeMinorTube = v == 4;
            game.isHaveMinorTube = v == 4;
            break;
        case 22:
            game.blankSortBossLevelSpacingV1 = v == 1;
            game.isRemoveLocalize = v == 2;
            break;
        case 24:
            game.isFreeMinorTube = v == 1;
            game.isHaveMinorTube = v == 1;
            game.isHaveAddTubeSuggest = v == 2;
            break;
        default:
            break;
    }
}

// The follow-ups each test's variant and result ask for.
ABTestFollowUps ReferenceVariantFollowUps(int test) {
    // Follow-ups depend on the test alone: every variant of a test asks for the same ones, even a
    // variant that changes no flag.
    ABTestFollowUps f;
    f.refreshAdOneTube = test == 0;
    f.refreshUndo = test == 2 || test == 3;
    f.refreshPourObjects = test == 6;
    f.grantFreeMinorTubes = test == 17 || test == 19 || test == 20 || test == 24;
    return f;
}

ABTestFollowUps ReferenceResultFollowUps(int test) {
    ABTestFollowUps f;
    // Differs from the variants in two places: test 2 asks for the shop button to be hidden and
    // not for the undo refresh, and test 19 asks for nothing because it has no result.
    f.refreshAdOneTube = test == 0;
    f.hideShopButton = test == 2;
    f.refreshUndo = test == 3;
    f.refreshPourObjects = test == 6;
    f.grantFreeMinorTubes = test == 17 || test == 20 || test == 24;
    return f;
}

// What every player gets in the end, whichever test was assigned. Test 1 has no entry, so
// difficultyVersion is left as it was; test 19 has none either.
void ReferenceFinalResults(Game& game) {
    // The rising order matters because later results overwrite earlier ones: isHaveShop, for
    // example, is switched on by 2 and off by 12.
    for (const int test : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        ReferenceResult(test, game);
    }
    game.blindMode = 2;
    ReferenceVariant(17, 0, game);
    ReferenceVariant(20, 0, game);
    ReferenceVariant(22, 1, game);
    // Last, because the two variants 0 above have cleared the minor tube flags that this result
    // switches on.
    ReferenceResult(24, game);
}

// --------------------------------------------------------------------------------------------------

std::map<std::string, std::string> FlagsOf(const Game& game) {
    // Turns a Game into text by field name, so one comparison covers all listed fields and a
    // failure prints the names that differ. A field added to Game::Fields() is compared without a
    // change here.
    std::map<std::string, std::string> flags;
    for (const Game::Field& field : Game::Fields()) {
        flags[std::string(field.name)] = *game.GetFieldText(field.name);
    }
    return flags;
}

// Two starting points: the defaults, and every switch turned over with other numbers, so that a rule
// that leaves a flag alone, reads another flag or applies only while a flag is on shows the difference.
std::vector<Game> Starts() {
    Game turned;
    for (const Game::Field& field : Game::Fields()) {
        const std::string text = *turned.GetFieldText(field.name);
        // Switches are recognised by their text; other fields are left for the lines below or keep
        // their defaults.
        if (text == "true" || text == "false") {
            turned.SetField(field.name, text == "true" ? "false" : "true");
        }
    }
    // No rule above writes 5 here, 9 to animDataVersion or 4.5 to the tween scale, so a value that
    // was left alone can be told from one that was written.
    turned.difficultyVersion = 5;
    turned.animDataVersion = 9;
    turned.tweenScaleDynamicPouring = 4.5f;
    turned.blindMode = 7;
    return {Game{}, turned};
}

// Stored values reach the table as they are read: -1 as is, the others within the variants.
std::vector<int> VariantsOf(std::size_t test) {
    std::vector<int> values{-1};
    const int count = static_cast<int>(Shipped().abTestConfigs[test].ListEventsAB.size());
    // The upper bound is included, so a test with two events is tried with -1, 0, 1 and 2, one
    // number past its last index.
    for (int v = 0; v <= count; ++v) {
        values.push_back(v);
    }
    return values;
}

TEST(ABTestTable, EveryShippedVariantAndResultMatchesTheHandWrittenRules) {
    const Orlix::ABTestTable& table = Shipped().abTestTable;
    // The loops below follow the table's size, so a short or empty table would pass unnoticed
    // without this check.
    ASSERT_EQ(table.size(), 26u);
    for (std::size_t test = 0; test < table.size(); ++test) {
        const int t = static_cast<int>(test);
        for (const Game& start : Starts()) {
            for (const int v : VariantsOf(test)) {
                // Both games are fresh copies of the same start, so neither the variant before nor
                // the other side can leak into the comparison.
                Game expected = start;
                ReferenceVariant(t, v, expected);
                Game actual = start;
                ABTestFollowUps followUps;
                table.ApplyVariant(t, v, actual, followUps);
                EXPECT_EQ(FlagsOf(actual), FlagsOf(expected)) << "test " << test << " variant " << v;
                EXPECT_EQ(followUps, ReferenceVariantFollowUps(t)) << "test " << test << " variant " << v;
            }
            // A result has no variant number, so it is compared once per starting point, outside
            // the loop over values.
            Game expected = start;
            ReferenceResult(t, expected);
            Game actual = start;
            ABTestFollowUps followUps;
            table.ApplyResult(t, actual, followUps);
            EXPECT_EQ(FlagsOf(actual), FlagsOf(expected)) << "test " << test << " result";
            EXPECT_EQ(followUps, ReferenceResultFollowUps(t)) << "test " << test << " result";
        }
    }
}

// The whole application, with each test in turn the last assigned one, at each of its values.
TEST(ABTestTable, TheApplicationMatchesTheHandWrittenRulesForEveryLastAssignedTest) {
    const Orlix::ABTestTable& table = Shipped().abTestTable;
    const std::vector<std::string> keys = services_test::ShippedTestKeys();
    ASSERT_EQ(keys.size(), 26u);
    // Expected flags are built in three steps: the results of the tests before the last assigned
    // one, that test's own variant, then the final results. With test 5 last and value 3, for
    // example, results 0 to 4 run, then variant 3 of test 5, then the final results over them.
    for (std::size_t last = 0; last < keys.size(); ++last) {
        for (const int v : VariantsOf(last)) {
            for (const Game& start : Starts()) {
                Game expected = start;
                for (std::size_t i = 0; i < last && i < 25; ++i) {
                    ReferenceResult(static_cast<int>(i), expected);
                }
                // The very last key is an exception: when it is the last assigned one, only
                // results and final results are expected, without a variant.
                if (last != keys.size() - 1) {
                    ReferenceVariant(static_cast<int>(last), v, expected);
                }
                ReferenceFinalResults(expected);

                Game actual = start;
                ABTestFollowUps followUps;
                const auto isStored = [&](const std::string& key) {
                    // Test 0 counts as assigned as well, so the search must settle on the last
                    // stored key and not on the first.
                    return key == keys[last] || key == keys[0];
                };
                // The earlier assignment has the value 2. It must not show: a test before the last
                // assigned one contributes its result, not its stored variant.
                const auto value = [&](const std::string& key) { return key == keys[last] ? v : 2; };
                ASSERT_TRUE(ABTestApplication::ApplyTests(table, actual, keys, isStored, value, followUps));
                EXPECT_EQ(FlagsOf(actual), FlagsOf(expected))
                    << "last assigned test " << last << " value " << v;
                // The final results alone ask for all five, through tests 0, 2, 3, 6 and 17, so
                // the set is the same for every last test and value.
                EXPECT_EQ(followUps, (ABTestFollowUps{true, true, true, true, true}));
            }
        }
    }
}

TEST(ABTestTable, ATableWithoutARowPerTestAppliesNothing) {
    const std::vector<std::string> keys = services_test::ShippedTestKeys();
    Game game;
    ABTestFollowUps followUps;
    const auto none = [](const std::string&) { return false; };
    const auto zero = [](const std::string&) { return 0; };
    // 26 keys meet a table of no rows. The call has to refuse before it writes anything, so flags
    // and follow-ups are both compared with untouched ones.
    EXPECT_FALSE(ABTestApplication::ApplyTests(Orlix::ABTestTable{}, game, keys, none, zero, followUps));
    EXPECT_EQ(FlagsOf(game), FlagsOf(Game{}));
    EXPECT_EQ(followUps, ABTestFollowUps{});
}

// A configuration of two tests with `table` as its abTestTable.
std::string TwoTests(const std::string& table) {
    // The table is pasted in as raw JSON, so a case may pass any shape, even one that is not an
    // array. The other members are filled in, which leaves the table as the part that varies, and
    // its rows have to name t_1 and t_2 in this order.
    return R"({"bundleVersion": 3, "emailSupport": "a@b.example", "reviewUrl": "https://r.example",
      "privacyPolicyUrl": "https://p.example",
      "abTestConfigs": [{"KeyName": "t_1", "ListEventsAB": ["t_1_v0", "t_1_v1"], "ListRandomRatio": [1, 1]},
                        {"KeyName": "t_2", "ListEventsAB": ["t_2_v0", "t_2_v1"], "ListRandomRatio": [1, 1]}],
      "abTestTable": )" +
           table + "}";
}

TEST(ABTestTable, BadTablesNameTheFileAndTheMember) {
    // The error holds only the beginning of the expected message: file, path to the member, and
    // reason.
    struct Case {
        std::string table;
        std::string error;
    };
    // A valid row for the second test. Most cases append it so that the row count is right and the
    // fault in the first row is the one reported; used twice, it shows that rows must follow the
    // order of abTestConfigs.
    const std::string second = R"({"test": "t_2"})";
    const Case cases[] = {
        {"{}", "s.json: abTestTable: expected an array"},
        {"[" + second + "]", "s.json: abTestTable: expected one row per test of abTestConfigs (2), found 1"},
        {"[" + second + ", " + second + "]", "s.json: abTestTable[0].test: expected \"t_1\""},
        {R"([{"test": "t_1", "variants": []}, )" + second + "]",
         "s.json: abTestTable[0].variants: unknown member"},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndoo", "is": {"v": [1]}}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0].flag: unknown flag \"isHaveUndoo\""},
        {R"([{"test": "t_1", "variant": [{"flag": "levelSlideDirect", "value": 1}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0].flag: \"levelSlideDirect\" is neither a switch nor a number"},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndo"}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0]: expected one of \"is\" and \"value\""},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndo", "is": {}}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0].is: expected at least one of"},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndo", "is": {"v": ["1"]}}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0].is.v[0]: expected a variant number"},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndo", "is": {"orFlag": "blindMode"}}]}, )" +
             second + "]",
         "s.json: abTestTable[0].variant[0].is.orFlag: expected a switch"},
        {R"([{"test": "t_1", "variant": [{"flag": "blindMode", "is": {"v": [1]}, "then": 2}]}, )" + second +
             "]",
         "s.json: abTestTable[0].variant[0].else: missing"},
        {R"([{"test": "t_1", "variant": [{"flag": "isHaveUndo", "value": "v"}]}, )" + second + "]",
         "s.json: abTestTable[0].variant[0].value: a switch cannot take the variant number"},
        {R"([{"test": "t_1", "result": {"blindMode": 2.5}}, )" + second + "]",
         "s.json: abTestTable[0].result.blindMode: expected a whole number"},
        {R"([{"test": "t_1", "result": {"isHaveUndo": 1}}, )" + second + "]",
         "s.json: abTestTable[0].result.isHaveUndo: expected true or false"},
        {R"([{"test": "t_1", "result": {}, "resultAsVariant": 1}, )" + second + "]",
         "s.json: abTestTable[0]: \"result\" and \"resultAsVariant\" exclude each other"},
        {R"([{"test": "t_1"}, {"test": "t_2", "resultFollowUps": ["refreshShop"]}])",
         "s.json: abTestTable[1].resultFollowUps[0]: expected one of"},
    };
    for (const Case& c : cases) {
        // The text is parsed directly; "s.json" is just the name that the messages must begin
        // with.
        const auto config = ServicesConfigLoader::Parse(TwoTests(c.table), "s.json");
        EXPECT_FALSE(config) << c.table;
        // rfind with position 0 can match only at the start, so this is a prefix test, and a
        // message may go on, for example with the list of accepted names.
        EXPECT_EQ(config.error().rfind(c.error, 0), 0u) << config.error() << "\nwanted: " << c.error;
    }
}

TEST(ABTestTable, ReadsEveryKindOfRule) {
    // Rules run in the order written, and two depend on it: isHaveLive reads the isHaveUndo that
    // the first rule has just set, and the tween scale is written only if the second rule left
    // isHaveShop on. The conditions inside one "is" are alternatives, so isHaveUndo is on for 1 as
    // well as for 4 to 5.
    const std::string table = R"([
      {"test": "t_1",
       "variant": [{"flag": "isHaveUndo", "is": {"v": [1], "vFrom": 4, "vTo": 5}},
                   {"flag": "isHaveShop", "is": {"vNot": [1]}},
                   {"flag": "isHaveLive", "is": {"vTo": -1, "orFlag": "isHaveUndo"}},
                   {"flag": "animDataVersion", "is": {"v": [2]}, "then": 2, "else": 1},
                   {"flag": "blindMode", "value": "v"},
                   {"flag": "tweenScaleDynamicPouring", "onlyIf": "isHaveShop", "value": 2.5}],
       "variantFollowUps": ["refreshUndo", "hideShopButton"],
       "resultAsVariant": 4},
      {"test": "t_2"}])";
    const auto config = ServicesConfigLoader::Parse(TwoTests(table), "s.json");
    ASSERT_TRUE(config) << config.error();
    struct Case {
        int v;
        bool undo, shop, live;
        int anim;
        float scale;
    };
    // For 1, undo is on, which carries live with it, while shop is off, so the scale keeps its
    // starting 3. For 5, undo comes from the range 4 to 5. For -3, undo is off but live is on,
    // because "vTo": -1 has no lower bound.
    const Case cases[] = {{0, false, true, false, 1, 2.5f},
                          {1, true, false, true, 1, 3.0f},
                          {2, false, true, false, 2, 2.5f},
                          {5, true, true, true, 1, 2.5f},
                          {-3, false, true, true, 1, 2.5f}};
    for (const Case& c : cases) {
        Game game;
        // Set apart from the 2.5 that the rule writes, so that a skipped rule can be seen.
        game.tweenScaleDynamicPouring = 3.0f;
        ABTestFollowUps followUps;
        config->abTestTable.ApplyVariant(0, c.v, game, followUps);
        EXPECT_EQ(game.isHaveUndo, c.undo) << c.v;
        EXPECT_EQ(game.isHaveShop, c.shop) << c.v;
        EXPECT_EQ(game.isHaveLive, c.live) << c.v;
        EXPECT_EQ(game.animDataVersion, c.anim) << c.v;
        // The value "v" copies the variant number as it is, negative ones included.
        EXPECT_EQ(game.blindMode, c.v);
        EXPECT_FLOAT_EQ(game.tweenScaleDynamicPouring, c.scale) << c.v;
        EXPECT_TRUE(followUps.refreshUndo && followUps.hideShopButton && !followUps.refreshAdOneTube);
    }
    Game game;
    ABTestFollowUps followUps;
    // "resultAsVariant" runs the variant rules with 4, which lies in the range 4 to 5 and so
    // switches undo on.
    config->abTestTable.ApplyResult(0, game, followUps);
    EXPECT_TRUE(game.isHaveUndo) << "the result is variant 4";
    EXPECT_EQ(game.blindMode, 4);
    // Row 1 has nothing but its test name, and index 7 lies beyond the two rows; neither call may
    // fail or change the 4 left by the result.
    config->abTestTable.ApplyResult(1, game, followUps);
    config->abTestTable.ApplyVariant(7, 1, game, followUps);
    EXPECT_EQ(game.blindMode, 4) << "a test without rules, or without a row, changes nothing";
}

}  // namespace
