// The hint-skill modes of the game controller: the payment gate every skill goes through (gold on
// every use, or a stock bought in packs), the skills' paid actions and the offers after a paid hint
// that found nothing.
#include <string>

#include "analytics/LevelEvents.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "framework/EventList.h"
#include "gameplay/GameController.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "ui/GroupInvalidMove.h"
#include "ui/PopupHintSkill.h"
#include "ui/UIGroup.h"

namespace Orlix {

void GameController::RefreshHintUI() {
    if (UIGroup* ui = UI()) {
        ui->SetHintUI();
    }
}

void GameController::OnGoldShort() {
    platform::Log("Not enough gold: the skill is not bought");
    UIGroup* ui = UI();
    if (ui == nullptr) {
        return;
    }
    if (GroupInvalidMove* panel = ui->InvalidMove()) {
        const Orlix::Game& game = Game();
        panel->Show(game.invalidAnimMoveTime, game.invalidAnimStayTime, "Not enough gold", {});
    }
    ui->OpenShop();
}

// Gate that decides how onDoSkill gets to run. Without the popup mode, the price and both
// callbacks go out with CHECK_USE_MONEY and this method is done. With it, a skill in stock runs at
// once or after a Use popup, and one out of stock opens a Buy popup. isForceShowPopup skips the
// run-at-once shortcut, but has no effect in the gold mode, which returns earlier.
void GameController::DoHintSkill(HintSkillType skillType, std::function<void()> onDoSkill,
                                 bool isForceShowPopup, const std::string& description) {
    const std::int64_t price = Config().hintSkillConfig.GetGold(skillType);
    std::function<void()> onFail = [this] { OnGoldShort(); };
    const Orlix::Game& game = Game();
    if (!game.IsHaveHintSkillWithPopup()) {
        // Moving onDoSkill is fine here because this branch returns; the stock path below needs it
        // intact.
        RaiseFromHere(EventList::GamePlay::CHECK_USE_MONEY,
                      EventParam(static_cast<engine::Component*>(this), price, std::move(onDoSkill), onFail));
        return;
    }
    PlayerSecret& player = PlayerData();
    const HintBtnType btnType = player.IsCanUseHintSkill(skillType) ? HintBtnType::Use : HintBtnType::Buy;
    const bool isEmptyUndo = skillType == HintSkillType::Undo && m_StepStack.empty();
    std::function<void()> doHintSkill = [this, skillType, onDoSkill = std::move(onDoSkill)] {
        // Tested again inside the action because the popup may run it much later, when the undo
        // stack can differ from the one seen at the tap. Returning before UseHintSkill leaves the
        // stock untouched.
        if (skillType == HintSkillType::Undo && m_StepStack.empty()) {
            return;
        }
        PlayerData().UseHintSkill(skillType);
        RefreshHintUI();
        if (onDoSkill) {
            onDoSkill();
        }
    };
    if (!isForceShowPopup && btnType == HintBtnType::Use) {
        if (game.isHaveHintUseImmediately) {
            doHintSkill();
            return;
        }
        // An undo in stock with no step to take back opens no popup. When the undo is out of stock
        // the Buy popup still opens, since buying needs no step.
        if (isEmptyUndo) {
            return;
        }
    }
    PopupHintSkill* popup = UI() != nullptr ? UI()->GetPopup<PopupHintSkill>() : nullptr;
    if (popup == nullptr) {
        platform::LogError("DoHintSkill: no skill popup in the scene");
        return;
    }
    popup->Show(skillType, btnType, std::move(doHintSkill), std::move(onFail), description);
}

void GameController::OnHintResult(HintResult result) {
    if (result == HintResult::HaveResult) {
        return;
    }
    // The paid hint found nothing: it is given back, and the way on is offered.
    PlayerData().AddHintSkill(HintSkillType::Hint, 1);
    RefreshHintUI();
    PopupHintSkill* popup = UI() != nullptr ? UI()->GetPopup<PopupHintSkill>() : nullptr;
    const HintSkillConfig& config = Config().hintSkillConfig;
    if (result == HintResult::OfferRetart) {
        if (popup != nullptr) {
            popup->Show(
                HintSkillType::Restart, HintBtnType::Use, [this] { OnRestartClick(); }, {},
                config.offerRestartDescription);
        }
        return;
    }
    std::function<void()> addTube = [this] { AddTubeBought(); };
    if (Game().isHaveHintBuyImmediately) {
        if (popup != nullptr) {
            popup->Show(
                HintSkillType::AddTube, HintBtnType::UseByGold, std::move(addTube), [this] { OnGoldShort(); },
                config.offerAddTubeDescription);
        }
        return;
    }
    DoHintSkill(HintSkillType::AddTube, std::move(addTube), true, config.offerAddTubeDescription);
}

void GameController::UndoBySkill() {
    // Gold is never taken for an undo that has nothing to take back.
    if (!Game().IsHaveHintSkillWithPopup() && m_StepStack.empty()) {
        return;
    }
    DoHintSkill(
        HintSkillType::Undo,
        [this] {
            PushLevelEvent(TrackingEvent::HintUseUndo());
            Undo();
            ShowUndoCount();
        },
        false, "");
}

void GameController::AddTubeBySkill() {
    // One extra tube per level: once added, its skill is disabled (also for the keyboard's action).
    if (PlayerData().isAddOneTube) {
        return;
    }
    DoHintSkill(
        HintSkillType::AddTube,
        [this] {
            AddTubeBought();
            if (Game().isHaveAddTubeSuggest) {
                ResetAddTubeSuggest();
            }
        },
        false, "");
}

void GameController::AddTubeBought() {
    PlayerSecret& player = PlayerData();
    player.isAddOneTube = true;
    // The skill sells the level's one extra tube: with the minor tube, that is the minor tube at
    // the level's tube size (at most 4 layers, the size an extra tube of an older record becomes),
    // never a tube of 0 layers.
    if (Game().isHaveMinorTube) {
        player.AddMinorTubeSize(LevelTubeSize());
    }
    if (UIGroup* ui = UI(); ui != nullptr && ui->hintUI.Get() != nullptr) {
        ui->hintUI.Get()->DisableAddTube(true);
    }
    PushLevelEvent(TrackingEvent::HintBuyTube());
    AddOneMoreTube();
}

void GameController::HintBySkill() {
    DoHintSkill(
        HintSkillType::Hint,
        [this] {
            PushLevelEvent(TrackingEvent::HintUseGold());
            // In the popup mode DoHintSkill has already taken one use by now; OnHintResult
            // balances it by adding one back when the search gives no result.
            Hint([this](HintResult result) { OnHintResult(result); }, [this] { SaveLevelHint(); });
        },
        false, "");
}

}  // namespace Orlix
