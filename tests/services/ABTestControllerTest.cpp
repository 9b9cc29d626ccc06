#include "services/ABTestController.h"

#include <gtest/gtest.h>

using namespace Orlix;

using Orlix::Game;

TEST(ABTestController, FinalResultsGiveEveryPlayerTheSameFlags) {
    Game game;
    game.difficultyVersion = 7;  // kept from a per-player assignment
    game.isHaveBonusLevel = true;
    game.isHaveLive = true;
    ABTestController::ApplyFinalResults(game);

    for (const char* name :
         {"isHaveAdsOneTube", "isDifficultyBSP", "isColorNightV1", "isHaveSound", "isHaveTutorial",
          "ishaveDynamicInter", "isHaveDynamicPourSpeed", "isHaveUndo", "isDynamicPouringEnhanced",
          "isMultiTube", "blankSortBossLevelSpacingV1", "isHaveMinorTube", "isFreeMinorTube"}) {
        EXPECT_EQ(game.GetFieldText(name), "true") << name;
    }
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
    EXPECT_EQ(game.difficultyVersion, 7);

    Game again = game;
    ABTestController::ApplyFinalResults(again);
    for (const Game::Field& field : Game::Fields()) {
        EXPECT_EQ(again.GetFieldText(field.name), game.GetFieldText(field.name)) << field.name;
    }
}

TEST(ABTestController, VariantsOfTheFinalTests) {
    Game game;
    ABTestController::ApplyVariant(20, 3, game);
    EXPECT_TRUE(game.isHaveBonusLevel);
    EXPECT_TRUE(game.isBonusLevelHaveBackBtn);
    EXPECT_FALSE(game.isHaveBonusLevelWatchAds);
    ABTestController::ApplyVariant(17, 2, game);
    EXPECT_TRUE(game.isHaveMinorTube);
    EXPECT_TRUE(game.isFreeMinorTube);
    ABTestController::ApplyVariant(22, 2, game);
    EXPECT_FALSE(game.blankSortBossLevelSpacingV1);
    EXPECT_TRUE(game.isRemoveLocalize);
}
