/*
 * Waits for the end of a level and opens itself when a rating is due. Either button logs the
 * choice and closes the popup, but only the rate button sets haveAlreadyRate, which stops later
 * openings.
 */
#include "ui/PopupRating.h"

#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "ui/ScreenAnalytics.h"
#include "ui/ScreenHooks.h"

namespace Orlix {

namespace {

// The catalogue's names of the rating popup's events.
constexpr const char* kPopupRatingShow = "popup_rating_show";
constexpr const char* kPopupRatingClickLoveIt = "popup_rating_click_love_it";
constexpr const char* kPopupRatingClickNoThank = "popup_rating_click_no_thank";

void Push(const char* name) {
    Orlix::ScreenAnalytics::PushLevelEvent(name);
}

}  // namespace

void PopupRating::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(buttonRate, [this] { OnClickRate(); });
    Bind(buttonNoThank, [this] { OnClickNoThank(); });
}

bool PopupRating::IsRatingDue(int levelUser, bool isInBonusLevel, bool haveAlreadyRate) {
    // Levels 3, 6 and 9 qualify and 4 does not; 0 would pass as well, because 0 % 3 is 0.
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
        Push(kPopupRatingShow);
    }
}

void PopupRating::OnClickRate() {
    // A second tap that arrives after the popup closed is dropped, so the choice is logged and the
    // store hook run once per opening.
    if (!gameObject()->activeSelf()) {
        return;
    }
    Push(kPopupRatingClickLoveIt);
    Orlix::Pool::Get<Orlix::PlayerSecret>()->haveAlreadyRate = true;
    Orlix::ScreenHooks::Get().rateUs();
    Hide();
}

void PopupRating::OnClickNoThank() {
    if (!gameObject()->activeSelf()) {
        return;
    }
    Push(kPopupRatingClickNoThank);
    Hide();
}

}  // namespace Orlix
