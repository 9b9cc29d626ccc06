/*
 * Turns the one-second event into a step of the life timers. Infinite lives are handled first and
 * end the step; otherwise a finished countdown adds one life, and the time left goes to the live
 * bar and the popup. Both are looked up on every use and skipped when absent.
 */
#include "ui/CountdownController.h"

#include "framework/EventList.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"
#include "ui/LiveBarUI.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

void CountdownController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    if (gameEvent == EventList::Service::COUNT_ONE_SEC) {
        SetLiveCountdown();
    }
}

LiveBarUI* CountdownController::Bar() const {
    UIGroup* ui = UI();
    return ui != nullptr ? ui->SingleGetChild<LiveBarUI>(true) : nullptr;
}

PopupLive* CountdownController::Popup() const {
    UIGroup* ui = UI();
    return ui != nullptr ? ui->SingleGetChild<PopupLive>(true) : nullptr;
}

void CountdownController::SetTextCountdown(const std::string& text) const {
    if (LiveBarUI* bar = Bar()) {
        bar->SetTextCountdown(text);
    }
    if (PopupLive* popup = Popup()) {
        popup->SetTextCountdown(text);
    }
}

void CountdownController::SetLiveCountdown() {
    auto& lives = PlayerData().liveData;
    if (!lives) {
        return;
    }
    LiveData& data = *lives;
    if (data.isInfinite) {
        SetTextCountdown(data.countDownInfinite.TimeShow());
        if (data.countDownInfinite.IsCountDone()) {
            PopupLive* popup = Popup();
            // Only a popup already on screen is switched to the full view; a closed one is not
            // opened.
            if (popup != nullptr && popup->IsShowing) {
                popup->Show(LivePopupShowType::FullLive);
            }
            data.SetInfinite(false);
        }
        return;
    }
    if (data.IsFullLive()) {
        return;
    }
    if (data.countDownLive.IsCountDone()) {
        data.AddLife(1);
        if (LiveBarUI* bar = Bar()) {
            bar->UpdateBar(data, LiveData::LiveConfig());
        }
        PopupLive* popup = Popup();
        if (popup != nullptr) {
            popup->UpdateBuyGroup();
        }
        // Reaching the maximum ends the step before SetTimeDone. If five were full, going from 4
        // to 5 returns here, while 3 to 4 goes on to the next countdown and shows its time.
        if (data.IsFullLive()) {
            if (popup != nullptr && popup->IsShowing) {
                popup->Show(LivePopupShowType::FullLive);
            }
            return;
        }
        data.SetTimeDone();
    }
    SetTextCountdown(data.countDownLive.TimeShow());
}

}  // namespace Orlix
