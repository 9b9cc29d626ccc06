// The ad module as the game sees it: load, show and hide advert units of each kind.
//
// Every callback is called on the main thread, exactly once per request that takes one (an empty
// callback is allowed). The hub binds the inert AdsMock first and the ad-network module once the ads
// step has run.
#pragma once

#include <functional>
#include <string>

#include "services/AdsEnum.h"

namespace Orlix {

class IAdsService {
public:
    using AdsCallback = std::function<void(const AdsEventArgs&)>;

    virtual ~IAdsService() = default;

    // The unit identifier of a kind (for logs).
    virtual std::string GetInfo(AdsEnum kind) = 0;
    virtual bool IsAcceptGDPR() = 0;
    virtual void Load(AdsEnum kind, AdsCallback callback) = 0;
    virtual void Show(AdsEnum kind, AdsCallback callback) = 0;
    virtual void SetOnClick(AdsEnum kind, std::function<void()> callback) = 0;
    virtual bool IsLoaded(AdsEnum kind) = 0;
    virtual void Hide(AdsEnum kind) = 0;
    virtual double GetEcpm(AdsEnum kind) = 0;
    // Canvas units of the bottom banner strip.
    virtual float GetBannerHeight() = 0;
};

}  // namespace Orlix
