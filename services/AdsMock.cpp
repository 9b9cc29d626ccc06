/*
 * Answers advert requests without showing anything: a callback is handed a ready-made AdsEventArgs
 * through ServicesController::SafeInvoke, and a request without a callback does nothing.
 */
#include "services/AdsMock.h"

#include "platform/DeviceFacts.h"
#include "services/ServicesController.h"

namespace Orlix {

std::string AdsMock::GetInfo(AdsEnum) {
    return "AdsMock";
}

void AdsMock::Load(AdsEnum, AdsCallback callback) {
    if (!callback) {
        return;
    }
    const AdsEventArgs& answer = m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL;
    ServicesController::SafeInvoke([callback = std::move(callback), answer] { callback(answer); });
}

void AdsMock::Show(AdsEnum, AdsCallback callback) {
    if (!callback) {
        return;
    }
    // DONE would not do here: its isSkip stays true, so the advert would not count as rewarded.
    ServicesController::SafeInvoke(
        [callback = std::move(callback)] { callback(AdsEventArgs::DONE_NO_SKIP); });
}

float AdsMock::GetBannerHeight() {
    // The density is physical pixels per density-independent unit, i.e. dots per inch / 160.
    return platform::DeviceFacts().ScreenDensity() * 50.0f;
}

}  // namespace Orlix
