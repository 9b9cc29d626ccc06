#include "services/ABTestController.h"

#include "framework/AbTestHooks.h"
#include "framework/Controllers.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "services/IAnalyticABTestService.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"

namespace Orlix {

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
        case 0:
            game.isHaveAdsOneTube = v == 1;
            game.isDifficultyBSP = v == 2;
            game.isColorNightV1 = v == 3;
            break;
        case 1:
            game.isHaveTutorial = v == 1;
            game.ishaveDynamicInter = v == 2;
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
            game.isSoundDefaultOn = v != 3;
            game.isHaveLevelGift = v == 4;
            game.animDataVersion = v == 2 ? 2 : 1;
            break;
        case 4:
            game.isHaveDynamicPourSpeed = v == 1;
            game.isHaveIdleAnimationAllLayer = v == 3;
            game.isHaveIdleAnimation = v == 2 || game.isHaveIdleAnimationAllLayer;
            break;
        case 5:
            game.isHaveDynamicPourSpeed = v != 1;
            game.isDynamicPouringEnhanced = v == 2 || v == 3;
            game.tweenScaleDynamicPouring = v == 3 ? 6.0f : 3.0f;
            break;
        case 6:
            game.isWaterBall = v == 1;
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
            game.isMultiTube = v != 1;
            game.isHaveLevelGift = v == 2;
            game.isSurfaceBubbleOnPouring = v == 3;
            game.isHaveBubbleTube = v == 4;
            game.isWaterSplashOnPouring = v == 5;
            game.isHaveInvalidMove = v == 6;
            break;
        case 9:
            game.isHaveLevelGift = v >= 1 && v <= 3;
            game.isSurfaceBubbleOnPouring = v >= 1 && v <= 3;
            game.isHaveBubbleTube = v == 2;
            game.isWaterSplashOnPouring = v == 2 || v == 3;
            game.isSplitItRight = v == 4 || v == 5;
            game.isTubeGoBackUpperPos = v == 5;
            game.isSplitItRightSound = v == 6;
            break;
        case 10:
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
            game.isHaveLevelGift = v == 1 || v > 2;
            break;
        case 12:
            game.isHapticFeedbackDefaultOn = v != 0;
            game.isHaveLive = v == 3 || v == 5;
            game.isHaveLevelGift = v > 1;
            game.isHaveShop = v > 1;
            game.isHaveHintUseImmediately = v == 2 || v == 3;
            game.isHaveHintWithPopupUse = v == 4 || v == 5;
            break;
        case 15:
            game.blindMode = v;
            break;
        case 17:
            game.isHaveMinorTube = v == 1 || v == 2;
            game.isFreeMinorTube = v == 2;
            game.isPeltoWinScreen = v == 3;
            break;
        case 19:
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

bool ABTestController::ApplyTests(Orlix::Game& game, const std::vector<std::string>& keys,
                                  const std::function<bool(const std::string&)>& isStored,
                                  const std::function<int(const std::string&)>& storedValue) {
    if (keys.empty()) {
        return false;
    }
    int last = -1;
    for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i) {
        if (isStored && isStored(keys[static_cast<std::size_t>(i)])) {
            last = i;
            break;
        }
    }
    const bool isNewest = last == static_cast<int>(keys.size()) - 1;
    if (static_cast<int>(keys.size()) != kTestCount) {
        platform::LogError("List Result AB Not Equal List AB Test - 1");
        return false;
    }
    for (int i = 0; i < last && i < kTestCount - 1; ++i) {
        ApplyResult(i, game);
    }
    if (last >= 0 && !isNewest) {
        ApplyVariant(last, storedValue ? storedValue(keys[static_cast<std::size_t>(last)]) : 0, game);
    }
    ApplyFinalResults(game);
    return true;
}

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

void ABTestController::BehaviourStart() {
    if (ServicesController* hub = Services()) {
        if (testKeys.empty() && hub->servicesConfig) {
            for (const ABTestConfig& test : hub->servicesConfig->abTestConfigs) {
                testKeys.push_back(test.KeyName);
            }
        }
        if (!isStored) {
            isStored = [hub](const std::string& key) { return hub->ABTest().HasValue(key); };
        }
        if (!storedValue) {
            storedValue = [hub](const std::string& key) { return hub->ABTest().GetValue(key, 0); };
        }
    }
    if (ApplyTests(Game(), testKeys, isStored, storedValue)) {
        ApplyFollowUps();
    }
}

void ABTestController::ApplyFollowUps() {
    UpdateAbTestAdOneTube();
    UpdateAbTestUndo();
    const Orlix::AbTestHooks& hooks = Orlix::AbTestHooks::Installed();
    if (hooks.updateWaterBall) {
        hooks.updateWaterBall();
    }
    if (hooks.hideShopButton) {
        hooks.hideShopButton();
    }
    PlayerData().SetMinorFreeAddTube(Game().isFreeMinorTube);
}

}  // namespace Orlix
