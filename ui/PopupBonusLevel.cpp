/*
 * Opens the bonus-level offer with Skip hidden and starts a timed routine that reveals it.
 */
#include "ui/PopupBonusLevel.h"

#include "config/Game.h"
#include "framework/Pool.h"

namespace Orlix {

namespace {

engine::Routine ShowAfterRealSeconds(engine::ObjectHandle<engine::Button> button, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // The button is looked up after the wait, since it may be gone by then.
    if (engine::Button* live = button.Get()) {
        live->gameObject()->SetActive(true);
    }
}

}  // namespace

std::string PopupBonusLevel::RotateName() const {
    return "rotate" + std::to_string(gameObject()->id());
}

void PopupBonusLevel::Show() {
    BasePopup::Show();
    // A wait left from an earlier opening would reveal Skip too soon: reopened after 0.6 s, it
    // would end 0.4 s later.
    StopRoutine(m_ShowSkip);
    m_ShowSkip = {};
    if (engine::Button* skip = btnSkip.Get()) {
        skip->gameObject()->SetActive(false);
    }
    if (engine::GameObject* icon = adsIcon.Get()) {
        icon->SetActive(Orlix::Pool::Get<Orlix::Game>()->isHaveBonusLevelWatchAds);
    }
    m_ShowSkip = StartRoutine(ShowAfterRealSeconds(btnSkip, kSkipDelay));
}

}  // namespace Orlix
