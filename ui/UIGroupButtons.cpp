// The UI group's button wiring: every screen binds its own buttons to the level flow's actions or
// to its own screen flows, once, when the game controller starts (UIGroup::BindButtons).
#include <optional>
#include <utility>

#include "config/GameConfig.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"
#include "ui/GamePopups.h"
#include "ui/PopupHintSkill.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

// Runs an action that may be empty.
void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

// Replaces whatever the button already had: old listeners go first, so binding the same object
// twice still leaves one action per tap. A null object, or one without a Button component, is
// skipped silently, which lets callers pass optional widgets unchecked.
void UIGroup::BindButton(engine::GameObject* object, std::function<void()> action) {
    if (object == nullptr) {
        return;
    }
    if (auto* button = object->GetComponent<engine::Button>()) {
        button->RemoveAllListeners();
        button->AddListener(std::move(action));
    }
}

void UIGroup::ShowPopupNamed(const char* name) {
    if (Orlix::BasePopup* popup = GetPopupNamed(name)) {
        popup->Show();
    }
}

void UIGroup::OpenShop() {
    // The lock is a stored callback, so it is asked at the moment of the call, not when the
    // buttons were bound. If none has been stored, the shop opens unconditionally.
    if (m_IsMoveLocked && m_IsMoveLocked()) {
        return;
    }
    ShowPopupNamed(PopupSetting::kShopPopup);
}

// Each screen is optional, and a missing one just leaves its buttons unbound. The closures run
// long after this call returns, so they hold copies of the callbacks instead of the actions
// reference, and handles that they resolve and null-check on every tap.
void UIGroup::BindButtons(const ScreenActions& actions) {
    engine::ObjectHandle<UIGroup> self(this);
    for (GameOverGroup* screen : {gameOverGroupOld.Get(), gameOverGroupNew.Get()}) {
        if (screen != nullptr) {
            BindButton(screen->nextBtn.Get(), [next = actions.nextLevel] { Run(next); });
        }
    }
    if (GroupGameOver* screen = gameOverGroup.Get()) {
        engine::ObjectHandle<GroupGameOver> handle(screen);
        screen->onClickNext = [handle, next = actions.nextLevel] {
            GroupGameOver* live = handle.Get();
            // The screen closes with the first tap; a second one finds it closed and pays nothing.
            if (live == nullptr || !live->IsShowing()) {
                return;
            }
            Run(next);
            // A zero gift raises no event; any other value is sent as the amount, with the screen
            // as sender.
            if (live->moneyLevelGift != 0) {
                EventController::RaiseEvent(
                    EventList::GamePlay::ADD_MONEY,
                    EventParam(static_cast<engine::Component*>(live), live->moneyLevelGift));
            }
        };
    }
    if (GamePlayUIGroup* screen = gamePlayUIGroup.Get()) {
        screen->BindButtons(actions, [self](const char* name) {
            if (UIGroup* ui = self.Get()) {
                ui->ShowPopupNamed(name);
            }
        });
    }
    if (HintUI* hints = hintUI.Get()) {
        // The whole action set is copied into the closure, because the type is known only when a
        // tap arrives.
        hints->SetTapAction([self, actions](HintSkillType type) {
            // This check comes before the switch, so a lock blocks all five types, including
            // Setting. An empty isLocked counts as unlocked.
            if (actions.isLocked && actions.isLocked()) {
                return;
            }
            switch (type) {
                case HintSkillType::Setting:
                    if (UIGroup* ui = self.Get()) {
                        ui->ShowPopupNamed(GamePlayUIGroup::kSettingPopup);
                    }
                    break;
                case HintSkillType::Undo:
                    Run(actions.undo);
                    break;
                case HintSkillType::Hint:
                    Run(actions.hint);
                    break;
                case HintSkillType::AddTube:
                    Run(actions.addTube);
                    break;
                case HintSkillType::Restart:
                    Run(actions.restart);
                    break;
            }
        });
    }
    if (PopupHintSkill* skills = GetPopup<PopupHintSkill>()) {
        skills->onStockChanged = [self] {
            if (UIGroup* ui = self.Get()) {
                ui->SetHintUI();
            }
        };
    }
    // The shop hides the board, which stops a running pour halfway: like the play screen's shop
    // button, the coin bar opens it only while no move runs.
    m_IsMoveLocked = actions.isLocked;
    if (CoinBarUI* coins = coinBarUI.Get()) {
        BindButton(coins->btnBar.Get(), [self] {
            if (UIGroup* ui = self.Get()) {
                ui->OpenShop();
            }
        });
    }
    if (PopupBonusLevel* bonus = GetPopup<PopupBonusLevel>()) {
        // The field holds the Button itself, so it must be checked before gameObject() is called
        // on it; BindButton's own null check would come too late.
        if (engine::Button* play = bonus->btnPlay.Get()) {
            BindButton(play->gameObject(), [action = actions.playBonusLevel] { Run(action); });
        }
        if (engine::Button* skip = bonus->btnSkip.Get()) {
            BindButton(skip->gameObject(), [action = actions.skipBonusLevel] { Run(action); });
        }
    }
    BindLivesButtons();
}

void UIGroup::BindLivesButtons() {
    engine::ObjectHandle<UIGroup> self(this);
    LiveBarUI* lives = liveBarUI.Get();
    PopupLive* livePopup = GetPopup<PopupLive>();
    // The bar is bound only if the popup exists now, yet the closure looks the popup up again on
    // each tap instead of keeping this pointer.
    if (lives != nullptr && lives->btnBar.Get() != nullptr && livePopup != nullptr) {
        BindButton(lives->btnBar.Get()->gameObject(), [self] {
            UIGroup* ui = self.Get();
            PopupLive* popup = ui != nullptr ? ui->GetPopup<PopupLive>() : nullptr;
            const std::optional<LiveData>& data = Pool::Get<PlayerSecret>()->liveData;
            if (popup == nullptr || !data) {
                return;
            }
            // Only a full, finite record gets the full-lives view. A record that is not full goes
            // to the buy view, and so does an infinite one, even when full.
            if (data->IsFullLive() && !data->isInfinite) {
                popup->Show(LivePopupShowType::FullLive);
            } else {
                popup->Show();
                popup->ClearGroup();
                popup->ShowBuyGroup();
            }
        });
    }
    // This check is separate from the one above, so the buy button is still wired when there is no
    // live bar.
    if (livePopup == nullptr || livePopup->btnBuy.Get() == nullptr) {
        return;
    }
    BindButton(livePopup->btnBuy.Get()->gameObject(), [self] {
        const std::optional<LiveData>& data = Pool::Get<PlayerSecret>()->liveData;
        UIGroup* ui = self.Get();
        if (!data || ui == nullptr) {
            return;
        }
        // The purchase outcome arrives through a callback, so the record is fetched afresh here
        // instead of capturing the reference read at the tap. Lives are added before the bar is
        // redrawn, so the bar shows the new count.
        std::function<void()> paid = [self] {
            std::optional<LiveData>& record = Pool::Get<PlayerSecret>()->liveData;
            if (record) {
                record->AddMaxLife();
            }
            UIGroup* u = self.Get();
            if (PopupLive* popup = u != nullptr ? u->GetPopup<PopupLive>() : nullptr) {
                popup->Show(LivePopupShowType::FullLive);
            }
            if (LiveBarUI* bar = u != nullptr ? u->liveBarUI.Get() : nullptr; bar != nullptr && record) {
                bar->UpdateBar(*record, Pool::Get<GameConfig>()->liveConfig);
            }
        };
        // The popup closes first, then OpenShop applies its own lock check. If a move is running,
        // the popup still closes but the shop stays shut.
        std::function<void()> refused = [self] {
            UIGroup* u = self.Get();
            if (PopupLive* popup = u != nullptr ? u->GetPopup<PopupLive>() : nullptr) {
                popup->Hide();
            }
            if (u != nullptr) {
                u->OpenShop();
            }
        };
        // Nothing is granted here: the event carries the refill price, computed at this tap, and
        // the two outcomes. Lives are added only if the paid callback is run.
        EventController::RaiseEvent(
            EventList::GamePlay::CHECK_USE_MONEY,
            EventParam(static_cast<engine::Component*>(ui), static_cast<std::int64_t>(data->GetCoinRefill()),
                       paid, refused));
    });
}

}  // namespace Orlix
