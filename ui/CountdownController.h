// The controller that advances the lives countdowns once a second ("Service.COUNT_ONE_SEC") and keeps
// the lives bar and the lives popup in step with them.
//
// It only listens: it does not register, wake or start. It finds the lives bar (LiveBarUI) and the
// lives popup (PopupLive) below the shared UIGroup, switched-off objects included, once per UI group;
// either may be missing, and the countdowns advance all the same. Place it in one of the
// dispatcher's controller trees, after the data controller.
#pragma once

#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class LiveBarUI;
class PopupLive;

class CountdownController final : public engine::Cloneable<CountdownController, BaseController>,
                                  public IEventListener {
public:
    CountdownController() = default;
    CountdownController(const CountdownController& other) = default;

    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    // One tick. Infinite: show the time left, and when it has run out switch a showing popup to the
    // full face and end the infinite state. Full stock: nothing. Refilling: a finished countdown adds a
    // life and refreshes the bar and the popup's refill offer; a stock now full switches a showing
    // popup to the full face, otherwise the countdown restarts; then the time left is shown.
    void SetLiveCountdown();

private:
    LiveBarUI* Bar() const;
    PopupLive* Popup() const;
    void SetTextCountdown(const std::string& text) const;
};

}  // namespace Orlix
