/*
 * Pins the flags that the shipped A/B table leaves on a Game, after the final results and after
 * single variants. The first test starts from a Game with some flags set against their final
 * values, applies the final results, compares the switches by name and then applies the results
 * again to show that nothing moves. The second applies three variants in a row to one Game, so
 * each builds on what the one before left behind.
 */
#include "services/ABTestController.h"

#include <gtest/gtest.h>

#include "tests/services/ShippedServicesConfig.h"

using namespace Orlix;

using Orlix::Game;

namespace {

const Orlix::ABTestTable& ShippedTable() {
    return services_test::ShippedServicesConfig().abTestTable;
}

}  // namespace

TEST(ABTestController, FinalResultsGiveEveryPlayerTheSameFlags) {
    Game game;
    game.difficultyVersion = 7;  // kept from a per-player assignment
    // These two start on although the final results switch them off, so a missing rule would show.
    game.isHaveBonusLevel = true;
    game.isHaveLive = true;
    Orlix::ABTestFollowUps followUps;
    ABTestApplication::ApplyFinalResults(ShippedTable(), game, followUps);
    // Whatever was assigned, every follow-up runs once on these final flags.
    EXPECT_EQ(followUps, (Orlix::ABTestFollowUps{true, true, true, true, true}));

    // Looked up by name so that one loop covers them and a failure prints the flag. Some are
    // switched off by one test's result and on again by a later one, so this also checks the order
    // of application.
    for (const char* name :
         {"isHaveAdsOneTube", "isDifficultyBSP", "isColorNightV1", "isHaveSound", "isHaveTutorial",
          "ishaveDynamicInter", "isHaveDynamicPourSpeed", "isHaveUndo", "isDynamicPouringEnhanced",
          "isMultiTube", "blankSortBossLevelSpacingV1", "isHaveMinorTube", "isFreeMinorTube"}) {
        EXPECT_EQ(game.GetFieldText(name), "true") << name;
    }
    // isHaveShop, isHaveLevelGift and isHaveBubbleTube are switched on by an earlier result before
    // a later one clears them; they end as false only when the order is kept.
    for (const char* name : {"isHaveShop",
                             "isSoundDefaultOn",
                             "isHaveLevelGift",
                             "isHaveIdleAnimation",
                             "isHaveIdleAnimationAllLayer",
                             "isWaterBall",
                             "isSurfaceBubbleOnPouring",
                             "isHaveBubbleTube",
                             "isWaterSplashOnPouring",
                             "isHaveInvalidMove",
                             "isSplitItRight",
                             "isTubeGoBackUpperPos",
                             "isSplitItRightSound",
                             "isHapticFeedbackDefaultOn",
                             "isHaveResetLevelHint",
                             "isHaveHintBuyImmediately",
                             "isHaveLive",
                             "isHaveHintUseImmediately",
                             "isHaveHintWithPopupUse",
                             "isPeltoWinScreen",
                             "isHaveBonusLevel",
                             "isHaveBonusLevelWatchAds",
                             "isBonusLevelHaveBackBtn",
                             "isRemoveLocalize",
                             "isHaveAddTubeSuggest"}) {
        EXPECT_EQ(game.GetFieldText(name), "false") << name;
    }
    EXPECT_EQ(game.animDataVersion, 1);
    EXPECT_EQ(game.tweenScaleDynamicPouring, 6.0f);
    EXPECT_EQ(game.blindMode, 2);
    // The final results have no rule for this field, so the 7 set above must come through.
    EXPECT_EQ(game.difficultyVersion, 7);

    // A second application must be a no-op. The loop goes through Game::Fields(), so it also
    // covers fields that the lists above do not name.
    Game again = game;
    ABTestApplication::ApplyFinalResults(ShippedTable(), again, followUps);
    for (const Game::Field& field : Game::Fields()) {
        EXPECT_EQ(again.GetFieldText(field.name), game.GetFieldText(field.name)) << field.name;
    }
}

TEST(ABTestController, VariantsOfTheFinalTests) {
    Game game;
    Orlix::ABTestFollowUps followUps;
    ShippedTable().ApplyVariant(20, 3, game, followUps);
    EXPECT_TRUE(game.isHaveBonusLevel);
    EXPECT_TRUE(game.isBonusLevelHaveBackBtn);
    EXPECT_FALSE(game.isHaveBonusLevelWatchAds);
    // Variant 3 of test 20 has just switched both minor tube flags off, so it is this variant that
    // turns them on.
    ShippedTable().ApplyVariant(17, 2, game, followUps);
    EXPECT_TRUE(game.isHaveMinorTube);
    EXPECT_TRUE(game.isFreeMinorTube);
    ShippedTable().ApplyVariant(22, 2, game, followUps);
    // The two flags of test 22 belong to different variants: 1 sets the spacing and 2 removes
    // localisation, so choosing 2 also clears the first.
    EXPECT_FALSE(game.blankSortBossLevelSpacingV1);
    EXPECT_TRUE(game.isRemoveLocalize);
}
