/*
 * Puts game and player state on the play screen and passes button clicks out through callbacks.
 * BindButtons wires the clicks; the display methods work from their arguments and from flags read
 * out of the pool at the call, so they must be called again after a flag changes. Two endless
 * tweens, the undo mark's swing and the suggestion arrow's movement, are kept as members so that a
 * later call can stop them.
 */
#include "ui/GamePlayUIGroup.h"

#include <string>
#include <utility>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

void SetActiveIf(const engine::ObjectHandle<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(isActive);
    }
}

}  // namespace

void GamePlayUIGroup::BindButtons(const Orlix::ScreenActions& actions,
                                  std::function<void(const char*)> openPopup) {
    auto bind = [](const engine::ObjectHandle<engine::GameObject>& object, std::function<void()> action) {
        engine::Button* button =
            object.Get() != nullptr ? object.Get()->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        // Binding again replaces the old action instead of adding to it; it also drops listeners
        // put on the button elsewhere.
        button->RemoveAllListeners();
        button->AddListener([action = std::move(action)] {
            if (action) {
                action();
            }
        });
    };
    bind(replayBtn, actions.restart);
    bind(adsOneTubeBtn, actions.addTube);
    bind(undoBtn, actions.undo);
    bind(hintBtn, actions.hint);
    bind(btnBackBonusLevel, actions.backBonusLevel);
    // The lock is asked at each click, not at binding, and a missing isLocked counts as unlocked.
    // Only the name's pointer is kept, which the static constants allow.
    auto opener = [isLocked = actions.isLocked, openPopup](const char* name) {
        return [isLocked, openPopup, name] {
            if ((isLocked && isLocked()) || !openPopup) {
                return;
            }
            openPopup(name);
        };
    };
    bind(shopBtn, opener(kShopPopup));
    bind(settingBtn, opener(kSettingPopup));
}

void GamePlayUIGroup::Init() {
    engine::GameObject* icon = adIconUndo.Get();
    if (icon == nullptr) {
        return;
    }
    // Stops the swing of an earlier Init, so two tweens never turn the same icon.
    m_AdUndoTween.Kill(false);
    engine::RectTransform* rect = icon->transform();
    rect->SetLocalRotation(-20.0f);
    m_AdUndoTween =
        engine::Tweens::To([rect](float angle) { rect->SetLocalRotation(angle); }, -20.0f, 20.0f, 0.7f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(icon);
}

void GamePlayUIGroup::DisableAdTubeBtn(bool isDisable) {
    m_IsAddTubeDisabled = isDisable;
    const Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    const Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    if (engine::GameObject* object = adsOneTubeBtn.Get()) {
        if (auto* button = object->GetComponent<engine::Button>()) {
            button->SetInteractable(!isDisable);
        }
    }
    SetActiveIf(disableAdTube, isDisable);
    // With the minor-tube feature on and 2 free additions left, the advert mark goes and the label
    // shows 2; at 0 the mark returns and the label hides.
    SetActiveIf(adsOneTubeIcon, !(game.isHaveMinorTube && player.freeMinorAddTube > 0));
    SetTextAdsOneTube(game, player);
}

void GamePlayUIGroup::SetTextAdsOneTube(const Orlix::Game& game, const Orlix::PlayerSecret& playerData) {
    if (engine::Text* text = txtAdsOneTube.Get()) {
        text->SetText(std::to_string(playerData.freeMinorAddTube));
        text->gameObject()->SetActive(game.isHaveMinorTube && playerData.freeMinorAddTube > 0);
    }
}

void GamePlayUIGroup::SetNumberUndo(int undoCount) {
    if (engine::Text* text = buttonUndoTextCount.Get()) {
        text->SetText(std::to_string(undoCount));
    }
    SetActiveIf(showAdUndo, undoCount == 0);
}

void GamePlayUIGroup::SetActiveHintButtons() {
    const Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    const Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    const bool isBack = player.isInBonusLevel && game.isBonusLevelHaveBackBtn;
    const bool isSkill = game.IsHaveHintSkill();
    // Shown again when the mode goes off (a flag changed between levels), unless the A/B flags of
    // the two aids keep them off.
    SetActiveIf(adsOneTubeBtn, !isSkill && game.isHaveAdsOneTube);
    SetActiveIf(undoBtn, !isSkill && game.isHaveUndo);
    // The skill group carries its own hint button.
    SetActiveIf(hintBtn, !isSkill);
    SetActiveIf(replayBtn, !game.isHaveRestartInHint);
    // The back button takes the place of settings in a bonus level, so the two are not switched on
    // together.
    SetActiveIf(settingBtn, !(game.isHaveSettingInHint || isBack));
    SetActiveIf(btnBackBonusLevel, isBack);
}

void GamePlayUIGroup::ActiveAddTubeSuggest(bool isActive) {
    m_SuggestTween.Kill(false);
    engine::GameObject* arrow = rectAddTubeSuggest.Get();
    if (arrow == nullptr) {
        return;
    }
    engine::RectTransform* rect = arrow->transform();
    // Put back even when the arrow stays hidden, as the stopped tween may have left it anywhere
    // along its path.
    rect->SetAnchoredPosition({-70.0f, -80.0f});
    const Orlix::Game& game = *Orlix::Pool::Get<Orlix::Game>();
    const Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    const GameConfig& config = *Orlix::Pool::Get<GameConfig>();
    bool isAdded = player.isAddOneTube;
    // The minor-tube feature ignores isAddOneTube and goes by size. The five-row flag is tested
    // before the three-row one; with only the three-row flag set, full is 2, so size 2 still
    // allows the arrow and size 3 hides it.
    if (game.isHaveMinorTube) {
        const int full = game.is5RowWater ? 4 : (game.is3RowWater ? 2 : 3);
        isAdded = player.minorTubeSize > full;
    }
    // With 5 tutorial levels listed, level 4 keeps the arrow hidden and level 5 is the first that
    // can show it.
    const bool isShow = !isAdded && player.level >= static_cast<int>(config.listLevelTutorial.data.size()) &&
                        game.isHaveAddTubeSuggest && isActive;
    arrow->SetActive(isShow);
    if (isShow) {
        m_SuggestTween =
            engine::Tweens::To([rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); },
                               engine::Vector2{-70.0f, -80.0f}, engine::Vector2{-42.0f, -52.0f}, 0.5f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(arrow);
    }
}

}  // namespace Orlix
