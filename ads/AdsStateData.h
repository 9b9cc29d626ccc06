// The load-and-show state of one full-screen advert kind of the ad network module.
#pragma once

#include <functional>
#include <string>

#include "services/IAdsService.h"

namespace Orlix {

struct AdsStateData {
    IAdsService::AdsCallback onLoad;
    IAdsService::AdsCallback onShow;
    // Never set; kept for the click notification.
    std::function<void()> onClick;
    bool isLoading = false;
    // The last load succeeded and the advert was not used yet (readiness is asked of the SDK).
    bool isLoaded = false;
    bool isWaitToShow = false;

    // Clears the three flags.
    void Reset();
    // Posts a task that calls `callback` with `args` (when it is set) to the main-thread queue and
    // returns at once.
    static void SafeInvoke(IAdsService::AdsCallback callback, const AdsEventArgs& args);
    static void SafeInvoke(std::function<void()> callback);
    static void DebugLog(const std::string& text);
};

}  // namespace Orlix
