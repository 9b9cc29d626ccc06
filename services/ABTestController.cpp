#include "services/ABTestController.h"

void ABTestController::ApplyFinalResults(Orlix::Game& game) {
    for (const int test : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        ApplyResult(test, game);
    }
    game.blindMode = 2;
    ApplyVariant(17, 0, game);
    ApplyVariant(20, 0, game);
    ApplyVariant(22, 1, game);
    ApplyResult(24, game);
}

void ABTestController::ApplyResult(int testIndex, Orlix::Game& game) {
    switch (testIndex) {
        case 0:
            game.isHaveAdsOneTube = true;
            game.isDifficultyBSP = true;
            game.isColorNightV1 = false;
            break;
        case 2:
            game.isHaveSound = true;
            game.isHaveTutorial = true;
            game.ishaveDynamicInter = true;
            game.isHaveShop = true;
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
            ApplyVariant(17, 0, game);
            break;
        case 20:
            ApplyVariant(20, 0, game);
            break;
        case 22:
            ApplyVariant(22, 1, game);
            break;
        case 24:
            game.isHaveMinorTube = true;
            game.isFreeMinorTube = true;
            game.isHaveAddTubeSuggest = false;
            break;
        default:
            break;
    }
}

void ABTestController::ApplyVariant(int testIndex, int v, Orlix::Game& game) {
    switch (testIndex) {
        case 17:
            game.isHaveMinorTube = v == 1 || v == 2;
            game.isFreeMinorTube = v == 2;
            game.isPeltoWinScreen = v == 3;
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
        default:
            break;
    }
}
