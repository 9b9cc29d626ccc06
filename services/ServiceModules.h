// The concrete service modules the composition root installs into the hub's slots, as factories.
//
// The hub calls each factory at the step where its slot is bound (binding, services, SDK or ads
// step, see ServicesController). A factory left empty leaves the slot with its inert implementation,
// so a hub without any installed modules still runs the whole start-up. Install them on the hub
// (ServicesController::SetModules) before the dispatcher's awake phase.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/AdsEnum.h"
#include "services/AnalyticParams.h"

namespace engine {
class Behaviour;
}
namespace Orlix {
class IDataService;

class IJsonService;
class IAdsService;
class IAnalyticEvent;
class IRetentionCounters;
class ISetUpSdkService;
class ITimeServer;
class IUserLocation;
class IReviewClient;
class ServicesController;
enum class RevAdType;
struct ServicesConfig;

// The hub's event push: name, value and parameters (nullptr for none).
using PushEventAction = std::function<void(const std::string&, float, const AnalyticParams*)>;

// What the ad-network module is made with in the ads step.
struct AdsModuleSetUp {
    const ServicesConfig& config;
    // Call once with true when the SDK reports itself initialised.
    std::function<void(bool)> afterInit;
    PushEventAction pushEvent;
    // Call on every paid impression with its revenue in US dollars.
    std::function<void(AdsEnum, float)> onAdRevenue;
};

// What the attribution back-end is made with in the SDK step.
struct AdjustModuleSetUp {
    std::string androidID;
    std::string iosID;
    // game event -> attribution token; absent without an attribution table.
    std::shared_ptr<const std::map<std::string, std::string>> dictEvent;
    // The game events whose value is sent as revenue.
    std::vector<std::string> listEventRev;
};

struct ServiceModules {
    // Binding step. `host` runs their timed steps; both are borrowed from the hub.
    std::function<std::unique_ptr<IUserLocation>(engine::Behaviour& host, IJsonService& json)> location;
    std::function<std::unique_ptr<ITimeServer>(engine::Behaviour& host, IJsonService& json)> timeServer;
    // The designer's time-check settings, applied over the service record's (check type) and the
    // stored address just before the automatic time fetch starts; unset: the record's stand.
    std::function<void(ITimeServer& time)> timeSetting;
    std::function<std::unique_ptr<IRetentionCounters>(Orlix::IDataService& plain, ITimeServer& time)>
        retention;

    // Services step: the set-up of the product-analytics SDK, the social SDK's back-end and the
    // product-analytics back-end (given its set-up and the events it must not send).
    std::function<std::unique_ptr<ISetUpSdkService>()> firebaseSetUp;
    std::function<std::unique_ptr<IAnalyticEvent>()> facebookAnalytic;
    std::function<std::unique_ptr<IAnalyticEvent>(ISetUpSdkService& firebase,
                                                  std::vector<std::string> ignored)>
        firebaseAnalytic;

    // SDK step: the social SDK's set-up (with the advertiser-tracking switch it is given afterwards)
    // and the attribution back-end.
    std::function<std::unique_ptr<ISetUpSdkService>()> facebookSetUp;
    std::function<void(bool isHaveIDFA)> setAdvertiserTracking;
    std::function<std::unique_ptr<IAnalyticEvent>(AdjustModuleSetUp)> adjustAnalytic;

    // Ads step: the ad-network module, already initialising; the platform's advertising identifier
    // (answered later, "" when there is none).
    std::function<std::unique_ptr<IAdsService>(AdsModuleSetUp)> ads;
    std::function<void(std::function<void(std::string)>)> requestAdvertisingId;

    // Revenue tracking: a paid impression, and an ad-count milestone check after each "show_full_ad"
    // and "show_reward_ad" push; the hook installed as onPushEvent when nobody set one.
    std::function<void(ServicesController& hub, AdsEnum kind, float revenue)> adRevenue;
    std::function<void(ServicesController& hub, RevAdType kind, int count)> milestoneAd;
    std::function<std::function<void(const std::string&)>(ServicesController& hub)> defaultPushHook;

    // Awake: the in-app review client.
    std::function<std::unique_ptr<IReviewClient>(const ServicesConfig& config)> review;
    // The support mail: the player record as JSON text.
    std::function<std::string()> playerRecordJson;
};

}  // namespace Orlix
