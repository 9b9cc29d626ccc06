// The feature flags and tunables of the game: one object per process, never stored.
//
// Built with the defaults below, overwritten at start by the A/B tests, and changed per level by the
// level set-up. Every scalar field can also be set by its name (SetField), which is how test runs
// and the command line switch features without a rebuild.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "board/LevelData.h"
#include "config/InterDelayConfig.h"
#include "config/SlideDirect.h"
#include "engine/math/Vector2.h"

namespace Orlix {

class Game {
public:
    // Move handling and pouring.
    bool isPourAllWater = true;
    bool isWaterBall = true;
    bool isMultiTube = true;
    bool isHaveDynamicPourSpeed = false;
    bool isDynamicPouringEnhanced = false;
    float tweenScaleDynamicPouring = 3.0f;
    bool isHaveInvalidMove = true;
    int numWrongMoveShowInvalid = 2;
    int levelOffInvalid = 20;
    float invalidAnimMoveTime = 0.2f;
    float invalidAnimStayTime = 0.5f;
    int countMove = 0;
    bool isHaveLevelSlide = false;
    SlideDirect levelSlideDirect = SlideDirect::Left;

    // Levels.
    bool isHaveTutorial = false;
    bool isDifficultyBSP = false;
    int difficultyVersion = 0;
    int blindMode = 0;
    bool isEnableBlindMode = false;
    bool blankSortBossLevelSpacingV1 = false;
    bool isHaveMinorTube = false;
    bool isFreeMinorTube = false;
    bool isHaveBonusLevel = false;
    bool isHaveBonusLevelWatchAds = false;
    bool isBonusLevelHaveBackBtn = false;
    int bonusLevelTubeSize = 3;
    std::optional<LevelData> currentLevel;
    std::optional<LevelData> currentStateLevel;

    // Aids offered to the player.
    bool isHaveUndo = false;
    bool isHaveAdsOneTube = true;
    bool isHaveAddTubeSuggest = false;
    bool isHaveHintBuyImmediately = false;
    bool isHaveHintUseImmediately = false;
    bool isHaveHintWithPopupUse = false;
    bool isHaveResetLevelHint = false;
    bool isHaveSettingInHint = false;
    bool isHaveRestartInHint = false;
    bool isUseRoundSetting = false;

    // Economy, screens and services.
    bool isHaveAddMoneyEffect = true;
    bool isHaveEffectReceiveItemInShop = true;
    bool isHaveNewShopTab = true;
    bool isShowThemeInShopTopBar = false;
    bool isHaveLevelGift = true;
    int gameOverScreenVersion = 1;
    bool isPeltoWinScreen = false;
    bool isHaveLive = false;
    bool isHaveLevelList = false;
    bool isHaveNotification = true;
    bool isRemoveLocalize = false;
    bool isHaveSound = false;
    bool isSoundDefaultOn = true;
    bool isHapticFeedbackDefaultOn = false;
    bool ishaveDynamicInter = false;
    std::optional<InterDelayConfig> interDelayConfig;
    bool isDebugReset = false;

    // Look and animation.
    bool isColorNightV1 = false;
    int animDataVersion = 0;
    bool isSplitItRight = false;
    bool isSplitItRightSound = false;
    bool isTubeGoBackUpperPos = false;
    bool isNewWaterIn = true;
    bool isHaveIdleAnimation = false;
    bool isHaveIdleAnimationAllLayer = false;
    bool isHaveBubbleTube = false;
    bool isSurfaceBubbleOnPouring = false;
    bool isWaterSplashOnPouring = false;
    bool isTwoWaterLayer = false;

    // Kept with their defaults; nothing reads them to change behaviour.
    int emptyData = 0;
    float timeDelayFullAds = 0.0f;
    bool isWatchAdsOneTube = false;
    float delayInterstitial = 60.0f;
    bool isHaveShop = false;
    bool isHaveButtonSetting = false;
    bool isHaveStarRating = false;
    bool isTubeBuyInShop = true;
    bool is5RowWater = false;
    bool is3RowWater = false;

    // Any of the three hint-skill modes.
    bool IsHaveHintSkill() const {
        return isHaveHintBuyImmediately || isHaveHintUseImmediately || isHaveHintWithPopupUse;
    }
    // The modes that keep a stock (buying at once does not count).
    bool IsHaveHintSkillWithPopup() const { return isHaveHintUseImmediately || isHaveHintWithPopupUse; }
    bool IsHaveRoundSetting() const { return isHaveSettingInHint && isUseRoundSetting; }
    bool IsShowCoinBarInMain() const { return IsHaveHintSkill() || isHaveLive; }
    bool IsBlindMode() const { return blindMode > 0 && isEnableBlindMode; }
    bool IsHaveBonusLevel() const { return isHaveBonusLevel || isHaveBonusLevelWatchAds; }
    // Whether to offer a bonus level; asked right after the level counter moved on for the next
    // level, so it holds after the 5th, 10th, 15th ... level.
    bool IsShowBonusLevel(int levelCounter, bool isInBonusLevel) const {
        return IsHaveBonusLevel() && levelCounter % 5 == 0 && !isInBonusLevel;
    }
    // Unit direction of the level slide; (0, 0) for a value outside the enumeration.
    engine::Vector2 LevelSlideDirect() const;
    // Minimum seconds between two interstitials, given how many were shown so far today.
    float DelayInterstitial(int numberInterShow) const;
    // bonusLevelTubeSize = 3 or 5, drawn by a RandomPro seeded with `level`: the same bonus level
    // always gets the same size.
    void SetBonusLevelTubeSize(int level);

    // One settable field: its name and where it lives.
    using FieldPointer = std::variant<bool Game::*, int Game::*, float Game::*, SlideDirect Game::*>;
    struct Field {
        std::string_view name;
        FieldPointer member;
    };
    // Every scalar field, in declaration order.
    static std::span<const Field> Fields();
    // Sets the named field from text: bools "true"/"false" (or 1/0), ints and floats in decimal
    // (floats must be finite), SlideDirect by name or number. False, with the field untouched, for
    // an unknown name or a value that does not parse whole.
    bool SetField(std::string_view name, std::string_view text);
    // The field's value as SetField would accept it; nothing for an unknown name.
    std::optional<std::string> GetFieldText(std::string_view name) const;
};

}  // namespace Orlix
