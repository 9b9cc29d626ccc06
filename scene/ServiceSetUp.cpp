/*
 * Fills a ServiceModules set with factories and callbacks and moves it into the service hub. The
 * lambdas only describe how to make or configure each service; they run when the hub calls them,
 * not during installation. Analytics and ads add their own entries to the same set before it is
 * handed over.
 */
#include "scene/ServiceSetUp.h"

#include "ads/AdsModules.h"
#include "framework/Pool.h"
#include "online/OnlineConfig.h"
#include "online/TimeServerModule.h"
#include "online/UserLocationIP.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "scene/AnalyticsModules.h"
#include "sdk/AdvertisingId.h"
#include "sdk/SocialSdk.h"
#include "services/ITimeServer.h"
#include "services/InAppReviewModule.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "services/SetUpFacebookModule.h"
#include "services/SetUpFirebaseModule.h"

namespace Orlix::scene {

void InstallServiceModules(ServicesController& hub) {
    ServiceModules modules;
    modules.location = [](engine::Behaviour& host, IJsonService& json) {
        return std::make_unique<Orlix::UserLocationIP>(host, json);
    };
    modules.timeServer = [](engine::Behaviour& host, IJsonService& json) {
        return std::make_unique<Orlix::TimeServerModule>(host, json);
    };
    // Overrides only what the online config provides: an empty URL or an unset check type leaves
    // the time server's own setting alone.
    modules.timeSetting = [](ITimeServer& time) {
        const OnlineConfig& online = OnlineConfig::Get();
        if (!online.timeServerUrl.empty()) {
            time.SetServerURL(online.timeServerUrl);
        }
        if (online.timeCheckType) {
            time.SetCheckType(*online.timeCheckType);
        }
    };
    modules.firebaseSetUp = [] { return std::make_unique<SetUpFirebaseModule>(); };
    modules.facebookSetUp = [] { return std::make_unique<SetUpFacebookModule>(); };
    modules.setAdvertiserTracking = [](bool isHaveIDFA) {
        sdk::SocialSdk::SetAdvertiserTrackingEnabled(isHaveIDFA);
        sdk::SocialSdk::SetAdvertiserIDCollectionEnabled(isHaveIDFA);
    };
    // Adapts the SDK's three-value callback to one that takes just the id; the flag and the second
    // string are dropped. The callback is moved into the inner lambda so it outlives this call.
    modules.requestAdvertisingId = [](std::function<void(std::string)> answer) {
        sdk::AdvertisingId::RequestAdvertisingIdentifierAsync(
            [answer = std::move(answer)](const std::string& id, bool, const std::string&) { answer(id); });
    };
    modules.review = [](const ServicesConfig& config) {
        return std::make_unique<InAppReviewModule>(config.reviewUrl);
    };
    // Serialises the pooled PlayerSecret afresh on each call, so the JSON reflects its state at
    // that moment.
    modules.playerRecordJson = [] {
        JsonModule json;
        return json.ToJson(*Orlix::Pool::Get<Orlix::PlayerSecret>());
    };
    InstallAnalyticsModules(modules, hub);
    Orlix::Ads::InstallAdsModules(modules);
    // Must stay last: the set is moved from here, so entries added afterwards would not reach the
    // hub.
    hub.SetModules(std::move(modules));
}

}  // namespace Orlix::scene
