// Turns game events into advert requests: the bottom banner at every level start, and a paced
// interstitial on "GamePlay.ON_SHOW_FULL_ADS" (leaving a level-end screen past level 2, a confirmed
// restart, quitting a bonus level). An interstitial actually shown adds one to today's count in the
// player record while dynamic pacing is on, which lengthens the interval (Game::DelayInterstitial).
#pragma once

#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class AdsController final : public engine::Cloneable<AdsController, BaseController>,
                            public IController,
                            public IEventListener {
public:
    AdsController() = default;
    AdsController(const AdsController& other) : Cloneable(other) {}

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
};

}  // namespace Orlix
