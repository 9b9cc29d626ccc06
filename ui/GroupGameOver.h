// The level-end screen of the level-gift flow: the "LEVEL n FINISHED!" title, the win banner (screen
// version 1), the level-gift bar with the level's gold, a gift offered for a rewarded advert when the
// bar is full, and the next button that goes on (and pays the level's gold, through onClickNext).
//
// StartEffect runs the opening on every win; the buttons appear 0.5 s later. The screen's texts are
// the literals below, in one place, for the translation tables.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteRef.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"
#include "ui/GroupGameOverWinLose.h"
#include "ui/GroupLevelGiftProgress.h"

namespace Orlix {

class GroupGameOver final : public engine::Cloneable<GroupGameOver, BaseBehaviour> {
public:
    GroupGameOver() = default;
    // A copy keeps the designer state; its buttons are bound by its own Awake.
    GroupGameOver(const GroupGameOver& other);

    static constexpr const char* kTextLevelFinished = "LEVEL {0} FINISHED!";
    static constexpr const char* kTextNext = "Next";
    static constexpr const char* kTextLoseGift = "Lose Gift";
    static constexpr const char* kTextTapToContinue = "Tap to continue";
    static constexpr const char* kTextTenTimesGold = "x10 Gold";
    // The name of the next button's screen-wide tap area (screen version 2).
    static constexpr const char* kClickFullScreen = "ImageClickFullScreen";
    static const std::array<std::string, 6> TextWinBonus;
    // One of TextWinBonus, drawn uniformly from the engine's shared random source.
    static const std::string& RandomWinBonus();

    engine::ObjectHandle<GroupGameOverWinLose> gameOverWinLose;
    engine::ObjectHandle<GroupLevelGiftProgress> levelGiftProgress;
    engine::ObjectHandle<engine::GameObject> buttonGroup;
    engine::ObjectHandle<engine::Button> buttonNext;
    engine::ObjectHandle<engine::Button> buttonGetGift;
    // Run on every tap of buttonNext (the game controller goes on and pays moneyLevelGift).
    std::function<void()> onClickNext;
    engine::SpriteRef btnNextSkinNormal;
    engine::Color btnNextTextColorNormal = engine::Color::white();
    float btnNextFontNormal = 56.0f;
    engine::SpriteRef btnNextSkinWithGift;
    engine::Color btnNextTextColorWithGift = engine::Color::white();
    float btnNextFontWithGift = 44.0f;
    engine::ObjectHandle<engine::Text> textLevel;
    // Gold this level pays when the player goes on; kept from level to level until drawn again.
    std::int64_t moneyLevelGift = 0;

    void Awake() override;
    void OnDestroy() override;

    void StartEffect();
    void ShowGroupButton();
    void ShowBtn();
    void SetGiftGroup();
    void SetBtnNextSkin(bool showGift);
    // The rewarded advert for the gift: a new tube skin, or ten times the gold when every skin is owned.
    void OnAdsGiftClick();

    bool IsShowing() const { return gameObject()->activeSelf(); }

private:
    void Bind();
    void Unbind();
    // The buttons' labels: a term of the localisation tables, written in the current language.
    void SetNextText(const std::string& term);
    void SetGiftText(const std::string& term);
    static bool OwnsEveryTube();

    int m_NextListener = 0;
    int m_GiftListener = 0;
};

}  // namespace Orlix
