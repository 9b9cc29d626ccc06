#include "ui/PopupRating.h"

#include "analytics/AnalyticEvent.h"
#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/ScreenHooks.h"

namespace {

void Push(const char* name) {
    if (ServicesController* services = Controllers::Get<ServicesController>()) {
        services->PushEvent(Orlix::TrackingEvent::LevelEvent(name));
    }
}

}  // namespace

void PopupRating::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(buttonRate, [this] { OnClickRate(); });
    Bind(buttonNoThank, [this] { OnClickNoThank(); });
}

bool PopupRating::IsRatingDue(int levelUser, bool isInBonusLevel, bool haveAlreadyRate) {
    return !isInBonusLevel && !haveAlreadyRate && levelUser % 3 == 0;
}

void PopupRating::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    if (gameEvent != EventList::GamePlay::GAME_OVER) {
        return;
    }
    const Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    if (IsRatingDue(player.levelUser(), player.isInBonusLevel, player.haveAlreadyRate)) {
        Show();
        Push(Orlix::TrackingEvent::kPopupRatingShow);
    }
}

void PopupRating::OnClickRate() {
    if (!gameObject()->activeSelf()) {
        return;
    }
    Push(Orlix::TrackingEvent::kPopupRatingClickLoveIt);
    Orlix::Pool::Get<Orlix::PlayerSecret>()->haveAlreadyRate = true;
    Orlix::ScreenHooks::Get().rateUs();
    Hide();
}

void PopupRating::OnClickNoThank() {
    if (!gameObject()->activeSelf()) {
        return;
    }
    Push(Orlix::TrackingEvent::kPopupRatingClickNoThank);
    Hide();
}
