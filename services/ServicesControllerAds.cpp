// The hub's advertising operations: rewarded adverts, interstitials with their pacing, the banner.
#include "engine/core/Time.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "platform/Log.h"
#include "services/IAdsService.h"
#include "services/ServiceData.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

// A hub without a configuration counts as having adverts switched on.
bool NoAds(const std::shared_ptr<ServicesConfig>& config) {
    return config && config->IsNoAds;
}

void Call(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

// Both the stamping of lastFullAdsTime and the comparisons against it use this clock, so a
// replaced realtimeNow moves the whole pacing with it.
float ServicesController::RealtimeNow() const {
    return realtimeNow ? realtimeNow() : engine::Time::realtimeSinceStartup();
}

bool ServicesController::IsConfigNoAds() {
    const bool isNoAds = servicesConfig && servicesConfig->IsNoAds;
    platform::Log(std::string("config:IsNoAds=") + (isNoAds ? "true" : "false"));
    return isNoAds;
}

void ServicesController::ShowRewardAds(std::function<void()> close, std::function<void()> skip,
                                       bool isResetInterCD) {
    const ServiceData& record = GetServiceData();
    // With adverts off the reward is granted at once: close runs, but nothing is counted, no
    // interval restarts and SHOW_REWARD_DONE is not raised.
    if (NoAds(servicesConfig) || record.isNoAdsReward) {
        Call(close);
        return;
    }
    platform::Log("Show reward ads");
    if (Ads().IsLoaded(AdsEnum::REWARD)) {
        // The result may arrive after the hub is gone; the handle then yields null and neither
        // callback runs.
        engine::ObjectHandle<ServicesController> self(this);
        Ads().Show(AdsEnum::REWARD, [self, close, skip, isResetInterCD](const AdsEventArgs& result) {
            if (ServicesController* hub = self.Get()) {
                hub->OnRewardResult(result, close, skip, isResetInterCD);
            }
        });
        return;
    }
    if (record.isInterFallbackForReward) {
        // The reward callback goes in as canShow and skip as cantShow, so the player is paid only
        // if the interstitial was shown. The close slot stays empty because OnFullAdsResult calls
        // it on failure too.
        ShowFullAds(nullptr, std::move(close), std::move(skip));
        return;
    }
    Call(skip);
}

void ServicesController::OnRewardResult(const AdsEventArgs& result, const std::function<void()>& close,
                                        const std::function<void()>& skip, bool isResetInterCD) {
    if (result.isSuccess) {
        if (isResetInterCD) {
            lastFullAdsTime = RealtimeNow();
        }
        PushEvent("show_reward_ad", 1.0f);
        // Read after the push, whose pipeline does the counting. Every fifth advert up to 95 gets
        // its own event: n = 10 pushes "reward_10", 12 pushes nothing, and 100 is past the limit.
        const int n = GetEventCount("show_reward_ad");
        if (n >= 1 && n <= 99 && n % 5 == 0) {
            PushEvent("reward_" + std::to_string(n), 1.0f);
        }
        // A shown advert flagged isSkip has already been counted, but it falls through to the same
        // skip call as a failure.
        if (!result.isSkip) {
            Call(close);
            Orlix::EventController::RaiseEvent(EventList::Service::SHOW_REWARD_DONE, EventParam());
            return;
        }
    }
    Call(skip);
}

bool ServicesController::IsRewardLoaded() {
    return Ads().IsLoaded(AdsEnum::REWARD);
}

void ServicesController::ShowFullAds(std::function<void()> close, std::function<void()> canShow,
                                     std::function<void()> cantShow) {
    // Here close alone runs; canShow and cantShow both stay silent.
    if (NoAds(servicesConfig)) {
        platform::Log("show full ads");
        Call(close);
        return;
    }
    engine::ObjectHandle<ServicesController> self(this);
    Ads().Show(AdsEnum::INTERSTITIAL, [self, close, canShow, cantShow](const AdsEventArgs& result) {
        if (ServicesController* hub = self.Get()) {
            hub->OnFullAdsResult(result, close, canShow, cantShow);
        }
    });
}

void ServicesController::OnFullAdsResult(const AdsEventArgs& result, const std::function<void()>& close,
                                         const std::function<void()>& canShow,
                                         const std::function<void()>& cantShow) {
    if (result.isSuccess) {
        PushEvent("show_full_ad", 1.0f);
        // Stamped before the callbacks, so one that asks about pacing already sees the new
        // interval. A failed show leaves the old stamp.
        lastFullAdsTime = RealtimeNow();
        const int n = GetEventCount("show_full_ad");
        // Milestones come at 10, 20 and so on up to 90: n = 20 pushes "inter_20", 25 nothing.
        if (n >= 1 && n <= 99 && n % 10 == 0) {
            PushEvent("inter_" + std::to_string(n), 1.0f);
        }
        Call(canShow);
    } else {
        Call(cantShow);
    }
    Call(close);
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition, std::function<void()> close,
                                             std::function<void()> canShow) {
    // A negative stamp means no wait. With timeCondition 30 and a stamp of 100, a call at 125 only
    // runs close, while one at 130 requests the advert. True means requested: if the show then
    // fails, close still runs, but canShow does not.
    if (!NoAds(servicesConfig) &&
        (lastFullAdsTime < 0.0f || RealtimeNow() - lastFullAdsTime >= timeCondition)) {
        ShowFullAds(std::move(close), std::move(canShow), nullptr);
        return true;
    }
    Call(close);
    return false;
}

bool ServicesController::IsCanShowFullAds() {
    return Ads().IsLoaded(AdsEnum::INTERSTITIAL);
}

bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
    // The ad service is asked about loading only once the interval has passed.
    if (lastFullAdsTime < 0.0f || RealtimeNow() - lastFullAdsTime >= timeCondition) {
        return IsCanShowFullAds();
    }
    return false;
}

// Starts the interval without an advert, so even the first interstitial of the run then has to
// wait.
void ServicesController::ResetTimeShowFullAds() {
    lastFullAdsTime = RealtimeNow();
}

void ServicesController::SetActiveBanner(AdsEnum kind, bool isActive) {
    (void)kind;
    // With adverts off, neither show nor hide reaches the ad service.
    if (NoAds(servicesConfig)) {
        return;
    }
    if (isActive) {
        Ads().Show(AdsEnum::BANNER_BOTTOM, nullptr);
    } else {
        Ads().Hide(AdsEnum::BANNER_BOTTOM);
    }
}

}  // namespace Orlix
