/*
 * Presents the player's lives in one of three exclusive groups: full stock, restart offer or
 * refill offer. Show with a type opens the popup, clears the groups and fills the chosen one; the
 * restart and refill groups share a single close button that moves between them. The figures are
 * read from the lives record in the player data when the refill group opens, and the restart
 * button's listener works on that same record.
 */
#include "ui/PopupLive.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"

namespace Orlix {

namespace {

void SetActive(const engine::ObjectHandle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

void SetText(const engine::ObjectHandle<engine::Text>& text, std::string value) {
    if (engine::Text* target = text.Get()) {
        target->SetText(std::move(value));
    }
}

void SetButtonShown(const engine::ObjectHandle<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get()) {
        target->gameObject()->SetActive(shown);
    }
}

// Points into the player record itself, so changes made through it reach the stored lives; null
// when the player has no lives record.
LiveData* SharedLives() {
    auto& lives = Orlix::Pool::Get<Orlix::PlayerSecret>()->liveData;
    return lives ? &*lives : nullptr;
}

}  // namespace

void PopupLive::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(btnOk, [this]() { Hide(); });
    Bind(btnBuyLiveOK, [this]() { Hide(); });
}

void PopupLive::Show() {
    // Set before the base class opens the popup, so code run from there already sees it as
    // showing; Hide clears it in the same order.
    IsShowing = true;
    BasePopup::Show();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_TOP_BAR, EventParam());
}

void PopupLive::Hide() {
    IsShowing = false;
    BasePopup::Hide();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_TOP_BAR, EventParam());
}

void PopupLive::Show(LivePopupShowType showType) {
    Show();
    // The group from the previous opening may still be active, so the groups are switched off
    // before one is chosen.
    ClearGroup();
    switch (showType) {
        case LivePopupShowType::FullLive:
            SetActive(fullLiveGroup, true);
            break;
        case LivePopupShowType::Restart:
            ShowRestartGroup();
            break;
        case LivePopupShowType::Buy:
            ShowBuyGroup();
            break;
    }
}

void PopupLive::ClearGroup() {
    SetActive(restartGroup, false);
    SetActive(fullLiveGroup, false);
    SetActive(buyLiveGroup, false);
}

void PopupLive::ShowRestartGroup() {
    MoveCloseButtonInto(restartGroup.Get());
    SetActive(restartGroup, true);
}

void PopupLive::ShowBuyGroup() {
    MoveCloseButtonInto(buyLiveGroup.Get());
    SetActive(buyLiveGroup, true);
    UpdateBuyGroup();
}

// Without a close button or a group the button stays where it was.
void PopupLive::MoveCloseButtonInto(engine::GameObject* group) {
    engine::Button* close = buttonClose.Get();
    if (close == nullptr || group == nullptr) {
        return;
    }
    engine::GameObject* object = close->gameObject();
    // A group inside the close button would make a cycle; the scene never builds one, but refuse it.
    if (!object->SetParent(group, false)) {
        return;
    }
    // First among its siblings, so the group's other children come after it in the order.
    object->SetAsFirstSibling();
    // Set back to one after a move, so the button has the same local scale in either group.
    object->transform()->SetLocalScale(engine::Vector3::one());
}

// Without a lives record the group keeps whatever its widgets last showed.
void PopupLive::UpdateBuyGroup() {
    const LiveData* data = SharedLives();
    if (data == nullptr) {
        return;
    }
    const LiveConfig& config = LiveData::LiveConfig();
    SetActive(infiniteIcon, data->isInfinite);
    if (engine::Text* live = txtLive.Get()) {
        live->gameObject()->SetActive(!data->isInfinite);
        live->SetText(std::to_string(data->liveAmount));
    }
    Orlix::LocalizationWrapper::Translation(txtDescription, data->isInfinite ? "Infinite in!" : "Next Live in!");
    if (engine::Text* countdown = txtCountdown.Get()) {
        countdown->SetColor(data->isInfinite ? config.infiniteColor : config.normalColor);
    }
    // The time left shows with the description at once, not from the next tick on.
    SetTextCountdown(data->isInfinite ? data->countDownInfinite.TimeShow() : data->countDownLive.TimeShow());
    SetText(txtCoin, std::to_string(data->GetCoinRefill()));
    // One life or more reads "MORE LIVES!"; 0 reads "OUT OF LIVES!".
    Orlix::LocalizationWrapper::Translation(txtBuyLiveTitle, data->liveAmount >= 1 ? "MORE LIVES!" : "OUT OF LIVES!");
    // The two buttons exclude each other: during an infinite period there is nothing to buy, so
    // OK, which just hides the popup, takes the place of the buy button.
    SetButtonShown(btnBuyLiveOK, data->isInfinite);
    SetButtonShown(btnBuy, !data->isInfinite);
}

void PopupLive::SetTextCountdown(const std::string& text) {
    SetText(txtCountdown, text);
}

// Replaces the restart button's action: the old listeners go first, so calling this before each
// opening does not make one tap run several actions.
void PopupLive::AddEventRestart(std::function<void()> onClick) {
    engine::Button* restart = btnRestart.Get();
    if (restart == nullptr) {
        return;
    }
    restart->RemoveAllListeners();
    // The handle lets a tap find out that the popup is gone and do nothing.
    engine::ObjectHandle<PopupLive> self(this);
    restart->AddListener([self, onClick = std::move(onClick)]() {
        PopupLive* popup = self.Get();
        if (popup == nullptr) {
            return;
        }
        // The order matters to the caller: by the time onClick runs, the popup is hidden and
        // UseLife has been called on the record. Without a record that step is skipped and onClick
        // still runs.
        popup->Hide();
        if (LiveData* data = SharedLives()) {
            data->UseLife();
        }
        if (onClick) {
            onClick();
        }
    });
}

}  // namespace Orlix
