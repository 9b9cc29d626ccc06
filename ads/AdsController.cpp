/*
 * Reacts to two event names, ignores all others, and does nothing while there is no services hub.
 * Interstitials are counted in a callback given to the hub, and that count feeds the delay of the
 * next request.
 */
#include "ads/AdsController.h"

#include "config/Game.h"
#include "engine/core/ObjectHandle.h"
#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "player/PlayerSecret.h"
#include "services/IAdsService.h"
#include "services/ServicesController.h"

namespace Orlix {

void AdsController::LocateController() {
    Controllers::Add<AdsController>(this);
}

void AdsController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    ServicesController* services = Services();
    if (services == nullptr) {
        return;
    }
    if (gameEvent == EventList::GamePlay::INIT_LEVEL) {
        // Through the hub, which shows nothing when the build switches adverts off.
        services->SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
    } else if (gameEvent == EventList::GamePlay::ON_SHOW_FULL_ADS) {
        const float delay = Game().DelayInterstitial(PlayerData().GetNumberInterShow());
        // The callback may run after this controller is gone, so it holds a handle and not a plain
        // pointer.
        engine::ObjectHandle<AdsController> self(this);
        services->ShowFullAdsWithTime(delay, nullptr, [self] {
            AdsController* controller = self.Get();
            if (controller != nullptr && controller->Game().ishaveDynamicInter) {
                controller->PlayerData().IncreaseNumberInterShow(1);
            }
        });
    }
}

}  // namespace Orlix
