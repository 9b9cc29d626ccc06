/*
 * Quitting first wipes the bonus state from the shared player record, then raises the event that
 * builds the next level, so the handlers of that event read a record already back to normal.
 */
#include "ui/PopupQuitBonusLevel.h"

#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "ui/ScreenAnalytics.h"

namespace Orlix {

void PopupQuitBonusLevel::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(btnQuit, [this] { OnQuitClick(); });
}

void PopupQuitBonusLevel::OnQuitClick() {
    // A second tap while the next level is being built finds the popup closed and does nothing.
    if (!gameObject()->activeSelf()) {
        return;
    }
    Orlix::ScreenAnalytics::PushLevelEvent("btn_bonus_level_quit");
    // The player record must be in the Pool before this button can be tapped.
    Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    player.isAddOneTube = false;
    player.minorTubeSize = 0;
    player.isInBonusLevel = false;
    player.ClearLevelHint();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL,
                                       EventParam(static_cast<engine::Component*>(this)));
    // Closes only after the level event has been raised, and before the advert event goes out.
    Hide();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_FULL_ADS, EventParam());
}

}  // namespace Orlix
