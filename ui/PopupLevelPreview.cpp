/*
 * Opens and closes the card shown before a level and raises the matching preview and top bar
 * events. OnStartClick closes through Hide, so those events go out before the lives record is
 * marked.
 */
#include "ui/PopupLevelPreview.h"

#include <optional>
#include <string>

#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"

void PopupLevelPreview::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(btnStart, [this] { OnStartClick(); });
}

void PopupLevelPreview::OnStartClick() {
    Hide();
    std::optional<LiveData>& lives = Orlix::Pool::Get<Orlix::PlayerSecret>()->liveData;
    // Without a lives record, or with infinite lives, there is nothing to mark.
    if (lives && !lives->isInfinite) {
        lives->SetIngame(true);
    }
}

void PopupLevelPreview::Show() {
    BasePopup::Show();
    // The stored level is one below the number shown: level 4 gives the suffix " 5", with its
    // leading space.
    const int number = Orlix::Pool::Get<Orlix::PlayerSecret>()->level + 1;
    std::string suffix = " ";
    suffix += std::to_string(number);  // appended: GCC 12 warns wrongly on `literal + std::string`
    Orlix::LocalizationWrapper::Translation(txtTitle, kTextTitle, suffix);
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_PREVIEW_LEVEL, EventParam());
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_TOP_BAR, EventParam());
}

void PopupLevelPreview::Hide() {
    BasePopup::Hide();
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_PERVIEW_LEVEL, EventParam());
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_TOP_BAR, EventParam());
}
