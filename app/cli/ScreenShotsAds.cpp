// render-screens pictures of the adverts: the banner under a level, and an interstitial and a
// rewarded advert of the simulated ad network mid-countdown.
#include <chrono>
#include <functional>
#include <thread>

#include "app/cli/ScreenShots.h"
#include "framework/Controllers.h"
#include "platform/Log.h"
#include "sdk/AdNetwork.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

using cli::ScreenStage;

// The network answers from its own thread: frames run (with a short real pause each) until `ready`
// holds, for at most ten seconds of game time.
bool WaitFor(ScreenStage& s, const std::function<bool()>& ready) {
    for (int frame = 0; frame < 600; ++frame) {
        if (ready()) {
            return true;
        }
        s.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    platform::LogError("render-screens: the ad network did not answer in time");
    return false;
}

ServicesController& Hub() {
    return *Controllers::Get<ServicesController>();
}

void Banner(ScreenStage& s) {
    s.PlayLevel(6);
    WaitFor(s, [] {
        const auto banner = sdk::AdNetwork::Banner();
        return banner.visible && banner.loaded;
    });
    s.Seconds(0.5f);
}

void Interstitial(ScreenStage& s) {
    s.PlayLevel(6);
    if (WaitFor(s, [] { return Hub().IsCanShowFullAds(); })) {
        Hub().ShowFullAds(nullptr, nullptr, nullptr);
    }
    s.Seconds(2.0f);
}

void Rewarded(ScreenStage& s) {
    s.PlayLevel(6);
    if (WaitFor(s, [] { return Hub().IsRewardLoaded(); })) {
        Hub().ShowRewardAds(nullptr, nullptr, true);
    }
    s.Seconds(6.0f);
}

const cli::ScreenShotRegistration kAds({
    {"ad_banner", {}, Banner},
    {"ad_interstitial", {}, Interstitial},
    {"ad_rewarded", {}, Rewarded},
});

}  // namespace

}  // namespace Orlix
