#include "ads/AdsModules.h"

#include "ads/AdRevenueTracker.h"
#include "ads/ApplovinModule.h"
#include "engine/core/Time.h"
#include "platform/Log.h"
#include "sdk/AdNetwork.h"
#include "services/AdsMock.h"
#include "services/IConsentService.h"
#include "services/ServiceModules.h"
#include "services/ServicesConfig.h"

namespace Orlix::Ads {

namespace {

// Main thread, like the hub's set-up that reads them.
bool g_IsInert = false;
bool g_IsInertLoaded = true;

}  // namespace

void UseInertAds(bool isInert, bool isLoaded) {
    g_IsInert = isInert;
    g_IsInertLoaded = isLoaded;
}

platform::Result<void> CheckAdNetworkSettings() {
    if (const auto settings = sdk::AdNetwork::LoadSettings(); !settings) {
        return platform::Fail(settings.error());
    }
    return platform::Ok();
}

void InstallAdsModules(ServiceModules& modules) {
    modules.ads = [](AdsModuleSetUp setUp) -> std::unique_ptr<IAdsService> {
        // A build without adverts never starts the network: nothing is loaded, shown or paid, and
        // the hub keeps its inert module (whose rewards are granted without an advert).
        if (setUp.config.IsNoAds) {
            platform::Log("Ads: switched off by IsNoAds");
            return nullptr;
        }
        if (g_IsInert) {
            setUp.afterInit(true);
            return std::make_unique<AdsMock>(g_IsInertLoaded);
        }
        // A run whose file was checked at start always has valid settings; a bare scene (tests)
        // keeps whatever the network was configured with.
        if (auto settings = sdk::AdNetwork::LoadSettings()) {
            // Runs on the fixed-step clock answer loads at once, so that they do not depend on the
            // machine's speed.
            sdk::AdNetwork::Configure(engine::Time::isFixedStep() ? settings->WithoutLatency() : *settings);
        }
        auto module = std::make_unique<ApplovinModule>(!setUp.config.IsIOS());
        module->onAdRevenueAction = setUp.onAdRevenue;
        module->Init(setUp.config.ApplovinConfig, IConsentService::IsAcceptConsent(), true, setUp.afterInit, setUp.pushEvent);
        return module;
    };
    AdRevenueTracker::Install(modules);
}

}  // namespace Orlix::Ads
