/*
 * Holds one advert kind's flags and wraps callbacks as queued tasks, so a request returns before
 * its answer is delivered.
 */
#include "ads/AdsStateData.h"

#include "platform/Log.h"
#include "services/ServicesController.h"

namespace Orlix {

void AdsStateData::Reset() {
    isLoading = false;
    isLoaded = false;
    isWaitToShow = false;
}

void AdsStateData::SafeInvoke(IAdsService::AdsCallback callback, const AdsEventArgs& args) {
    // The task owns its callback and a copy of the arguments, so it needs nothing from the
    // caller's stack when it runs. An unset callback is still queued and then skipped.
    ServicesController::SafeInvoke([callback = std::move(callback), args] {
        if (callback) {
            callback(args);
        }
    });
}

void AdsStateData::SafeInvoke(std::function<void()> callback) {
    ServicesController::SafeInvoke([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}

void AdsStateData::DebugLog(const std::string& text) {
    platform::Log(text);
}

}  // namespace Orlix
