/*
 * Carries the game's requests for banners, interstitials and rewarded adverts to the ad network
 * and brings the network's answers back. Init starts the network, and until OnInitialized has run,
 * Load and Show answer with a failure. Each full-screen kind keeps one state record: Load and Show
 * store the caller's callback there, and a later notification takes it out again. Notifications
 * arrive on the network's thread and are posted to the main thread, so the handlers that change
 * this state run there. After a close the next advert is requested when automatic reloading is on.
 */
#include "ads/ApplovinModule.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

constexpr unsigned kWhite = 0xFFFFFFFFu;

// Text made only of blanks becomes empty, which Init and Load treat as an ID that was not given.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// m_Self is a shared cell holding a pointer to this module. Callbacks keep only a weak reference
// to it, so they neither extend the module's life nor reach it after its end.
ApplovinModule::ApplovinModule(bool isAndroid)
    : m_IsAndroid(isAndroid), m_Self(std::make_shared<ApplovinModule*>(this)) {}

// Empties the cell first, so a task already posted finds nothing to call. The network's callbacks
// are cleared only after a completed start, because OnInitialized is what leads to their being
// set.
ApplovinModule::~ApplovinModule() {
    *m_Self = nullptr;
    if (m_IsInit) {
        sdk::AdNetwork::SetCallbacks({});
    }
}

void ApplovinModule::Init(const AdsConfig& adsConfig, bool isAcceptConsent, bool isAutoReload,
                          std::function<void(bool)> afterInitCallback, PushEventAction pushEvent) {
    AdsPlatformConfig config = m_IsAndroid ? adsConfig.android : adsConfig.ios;
    config.appID = Trim(config.appID);
    config.bannerID = Trim(config.bannerID);
    config.interstitialID = Trim(config.interstitialID);
    config.rewardID = Trim(config.rewardID);
    pushEventAction = std::move(pushEvent);
    // Without an app ID the network is not started: m_IsInit stays false, Load and Show answer
    // FAIL, and the start-up callback is not called.
    if (!config.appID.empty()) {
        sdk::AdNetwork::SetSdkKey(config.appID);
        if (platform::Settings().GetInt(APPLOVIN_VERBOSE_LOGGING, 0) != 0) {
            sdk::AdNetwork::SetVerboseLogging(true);
        }
        std::weak_ptr<ApplovinModule*> weak = m_Self;
        sdk::AdNetwork::Initialize([weak, afterInitCallback = std::move(afterInitCallback)](int) {
            ServicesController::SafeInvoke([weak, afterInitCallback] {
                const auto self = weak.lock();
                if (self && *self != nullptr) {
                    (*self)->OnInitialized(afterInitCallback);
                }
            });
        });
    }
    m_Config = config;
    m_IsAutoReload = isAutoReload;
    m_IsAcceptConsent = isAcceptConsent;
}

void ApplovinModule::OnInitialized(std::function<void(bool)> afterInitCallback) {
    // Set before the callback below, which may ask for a load at once; Load would refuse it while
    // this is false. Consent and the notification handlers are also in place by then.
    m_IsInit = true;
    // A player who declined gets non-personalised adverts only.
    sdk::AdNetwork::SetHasUserConsent(m_IsAcceptConsent);
    SubscribeNotifications();
    if (afterInitCallback) {
        afterInitCallback(true);
    }
}

void ApplovinModule::SubscribeNotifications() {
    using Info = sdk::AdNetwork::AdInfo;
    // The notifications run on the network's thread: they touch nothing of the module there, only
    // hand the work to the main thread, where it runs while the module lives.
    const std::weak_ptr<ApplovinModule*> weak = m_Self;
    // Wraps a handler so that it receives the live module as its argument. The handlers therefore
    // capture only values and no pointer to this, and the module is looked up when the task runs,
    // not when the notification comes in.
    const auto post = [weak](std::function<void(ApplovinModule&)> handler) {
        ServicesController::SafeInvoke([weak, handler = std::move(handler)] {
            const auto self = weak.lock();
            if (self && *self != nullptr) {
                handler(**self);
            }
        });
    };
    const auto log = [post](const std::string& text) {
        return [post, text](const std::string&) {
            post([text](ApplovinModule&) { AdsStateData::DebugLog(text); });
        };
    };
    sdk::AdNetwork::Callbacks c;
    c.onBannerClicked = log("BannerAd_OnAdClicked");
    c.onBannerLoaded = log("BannerAd_OnAdLoaded");
    c.onBannerLoadFailed = [post](const std::string&, int code) {
        post([code](ApplovinModule&) {
            AdsStateData::DebugLog("BannerAd_OnAdFailedToLoad:" + std::to_string(code));
        });
    };
    c.onBannerCollapsed = log("BannerAd_OnAdCollapsed");
    c.onBannerExpanded = log("BannerAd_OnAdExpanded");
    // One handler serves all three kinds, since OnAdRevenuePaid tells them apart by ad unit. The
    // info is copied because the work runs later, when the network's reference may no longer be
    // valid.
    const auto revenue = [post](const Info& info) {
        post([info](ApplovinModule& self) { self.OnAdRevenuePaid(info); });
    };
    c.onBannerRevenuePaid = revenue;
    c.onInterstitialRevenuePaid = revenue;
    c.onRewardedRevenuePaid = revenue;
    c.onInterstitialLoaded = [post](const std::string&) {
        post([](ApplovinModule& s) { s.OnInterstitialLoaded(); });
    };
    c.onInterstitialLoadFailed = [post](const std::string&, int code) {
        post([code](ApplovinModule& s) { s.OnInterstitialLoadFailed(code); });
    };
    c.onInterstitialDisplayFailed = [post](const std::string&, int) {
        post([](ApplovinModule& s) { s.OnInterstitialDisplayFailed(); });
    };
    c.onInterstitialHidden = [post](const std::string&) {
        post([](ApplovinModule& s) { s.OnInterstitialHidden(); });
    };
    c.onRewardedLoaded = [post](const std::string&) {
        post([](ApplovinModule& s) { s.OnRewardedLoaded(); });
    };
    c.onRewardedLoadFailed = [post](const std::string&, int code) {
        post([code](ApplovinModule& s) { s.OnRewardedLoadFailed(code); });
    };
    c.onRewardedDisplayFailed = [post](const std::string&, int code) {
        post([code](ApplovinModule& s) { s.OnRewardedDisplayFailed(code); });
    };
    c.onRewardedHidden = [post](const std::string&) {
        post([](ApplovinModule& s) { s.OnRewardedHidden(); });
    };
    c.onRewardedReceivedReward = [post](const std::string&) {
        post([](ApplovinModule& s) { s.OnRewardedReceivedReward(); });
    };
    sdk::AdNetwork::SetCallbacks(std::move(c));
}

// --- requests ------------------------------------------------------------------------------------

std::string ApplovinModule::GetInfo(AdsEnum kind) {
    switch (kind) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            return m_Config.bannerID;
        case AdsEnum::INTERSTITIAL:
            return m_Config.interstitialID;
        case AdsEnum::REWARD:
            return m_Config.rewardID;
    }
    return "ApplovinAds";
}

// A loaded advert does not count as ready while the network is unreachable, so Show can refuse an
// advert that was loaded earlier.
bool ApplovinModule::IsInterstitialReady() const {
    return sdk::AdNetwork::IsInterstitialReady(m_Config.interstitialID) &&
           sdk::AdNetwork::IsNetworkReachable();
}

bool ApplovinModule::IsRewardedReady() const {
    return sdk::AdNetwork::IsRewardedReady(m_Config.rewardID) && sdk::AdNetwork::IsNetworkReachable();
}

bool ApplovinModule::IsLoaded(AdsEnum kind) {
    if (!m_IsInit) {
        return false;
    }
    // Once the module has started, banners count as loaded whether or not one was created. A kind
    // that is neither banner nor interstitial is answered as rewarded.
    if (IsBanner(kind)) {
        return true;
    }
    return kind == AdsEnum::INTERSTITIAL ? IsInterstitialReady() : IsRewardedReady();
}

void ApplovinModule::Load(AdsEnum kind, AdsCallback callback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(kind)) {
        if (m_Config.bannerID.empty()) {
            AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL_NO_ID);
            return;
        }
        m_BannerAdsPos = kind == AdsEnum::BANNER_TOP ? sdk::AdNetwork::BannerPosition::TopCenter
                                                     : sdk::AdNetwork::BannerPosition::BottomCenter;
        sdk::AdNetwork::CreateBanner(m_Config.bannerID, m_BannerAdsPos);
        sdk::AdNetwork::SetBannerBackgroundColor(m_Config.bannerID, kWhite);
        // DONE here means that the banner was requested; a later failure to load it reaches the
        // log and not this callback.
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::DONE);
        return;
    }
    if (kind == AdsEnum::INTERSTITIAL) {
        if (m_Config.interstitialID.empty()) {
            AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL_NO_ID);
            return;
        }
        // Stored before the loading check, so a request made during a running load starts no
        // second one, and its callback receives that load's result in place of the earlier
        // callback.
        m_FullAdsState.onLoad = std::move(callback);
        if (m_FullAdsState.isLoading) {
            return;
        }
        if (IsInterstitialReady()) {
            AdsStateData::SafeInvoke(m_FullAdsState.onLoad, AdsEventArgs::DONE);
            return;
        }
        m_FullAdsState.isLoading = true;
        m_FullAdsState.isLoaded = false;
        m_FullAdsState.isWaitToShow = false;
        sdk::AdNetwork::LoadInterstitial(m_Config.interstitialID);
        return;
    }
    if (m_Config.rewardID.empty()) {
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL_NO_ID);
        return;
    }
    m_RewardAdsState.onLoad = std::move(callback);
    if (m_RewardAdsState.isLoading || IsRewardedReady()) {
        return;
    }
    m_RewardAdsState.isLoading = true;
    m_RewardAdsState.isLoaded = false;
    sdk::AdNetwork::LoadRewarded(m_Config.rewardID);
}

void ApplovinModule::Show(AdsEnum kind, AdsCallback callback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(kind)) {
        sdk::AdNetwork::ShowBanner(m_Config.bannerID);
        sdk::AdNetwork::SetBannerBackgroundColor(m_Config.bannerID, kWhite);
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::DONE);
        return;
    }
    if (kind == AdsEnum::INTERSTITIAL) {
        m_FullAdsState.isWaitToShow = true;
        if (!IsInterstitialReady()) {
            AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL);
            return;
        }
        // Stored only once the advert is known to be ready, so a refused request leaves a waiting
        // callback in place. Closing the advert answers it with DONE and a display failure with
        // FAIL.
        m_FullAdsState.onShow = std::move(callback);
        sdk::AdNetwork::ShowInterstitial(m_Config.interstitialID);
        return;
    }
    if (!IsRewardedReady()) {
        AdsStateData::SafeInvoke(std::move(callback), AdsEventArgs::FAIL_NOT_LOADED);
        return;
    }
    m_RewardAdsState.onShow = std::move(callback);
    sdk::AdNetwork::ShowRewarded(m_Config.rewardID);
}

void ApplovinModule::Hide(AdsEnum kind) {
    if (m_IsInit && IsBanner(kind)) {
        sdk::AdNetwork::HideBanner(m_Config.bannerID);
    }
}

float ApplovinModule::GetBannerHeight() {
    const float height = sdk::AdNetwork::AdaptiveBannerHeight();
    const float density = sdk::AdNetwork::ScreenDensity();
    platform::LogWarning("GetAdaptiveBannerHeight: " + std::to_string(height));
    platform::LogWarning("GetScreenDensity: " + std::to_string(density));
    // Scales the height by the screen density: 50 at a density of 2.5 gives 125.
    return height * density;
}

// --- interstitial notifications ------------------------------------------------------------------

void ApplovinModule::OnInterstitialLoaded() {
    AdsStateData::DebugLog("InterstitialAd_OnAdLoaded");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    AdsStateData::SafeInvoke(std::move(m_FullAdsState.onLoad), AdsEventArgs::DONE);
    // A moved-from std::function is left in an unspecified state, so it is set to null to keep a
    // later notification from answering the same caller twice.
    m_FullAdsState.onLoad = nullptr;
}

void ApplovinModule::OnInterstitialLoadFailed(int errorCode) {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToLoad : " + std::to_string(errorCode));
    // Must be cleared before the retry below, which calls Load and would return at its loading
    // check.
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    AdsStateData::SafeInvoke(std::move(m_FullAdsState.onLoad), AdsEventArgs::FAIL);
    m_FullAdsState.onLoad = nullptr;
    // The counter limits the retries: at 2 it becomes 3 and one more load is requested, and the
    // next failure finds 3 and stops. The retry passes no callback, as the caller has been given
    // FAIL already.
    if (m_LoadFullAdCount <= 2) {
        ++m_LoadFullAdCount;
        AdsStateData::DebugLog("Reload full ad after failed to load:" + std::to_string(m_LoadFullAdCount));
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

void ApplovinModule::OnInterstitialHidden() {
    AdsStateData::DebugLog("InterstitialAd_OnAdClosed");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // For an interstitial, being closed is the successful end of the display, so the caller hears
    // DONE only now and not when the advert appears.
    AdsStateData::SafeInvoke(std::move(m_FullAdsState.onShow), AdsEventArgs::DONE);
    m_FullAdsState.onShow = nullptr;
    if (m_IsAutoReload) {
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

void ApplovinModule::OnInterstitialDisplayFailed() {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToDisplay");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    AdsStateData::SafeInvoke(std::move(m_FullAdsState.onShow), AdsEventArgs::FAIL);
    m_FullAdsState.onShow = nullptr;
    if (m_IsAutoReload) {
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

// --- rewarded notifications ----------------------------------------------------------------------

void ApplovinModule::OnRewardedLoaded() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdLoaded");
    m_RewardAdsState.isLoaded = true;
    m_RewardAdsState.isLoading = false;
    AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onLoad), AdsEventArgs::DONE);
    m_RewardAdsState.onLoad = nullptr;
}

void ApplovinModule::OnRewardedLoadFailed(int errorCode) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToLoad : " + std::to_string(errorCode));
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onLoad), AdsEventArgs::FAIL);
    m_RewardAdsState.onLoad = nullptr;
    // Rewarded loads have their own counter, so failed interstitial loads do not use up these
    // retries.
    if (m_LoadRewardCount <= 2) {
        ++m_LoadRewardCount;
        AdsStateData::DebugLog("Reload reward after failed to load:" + std::to_string(m_LoadRewardCount));
        Load(AdsEnum::REWARD, nullptr);
    }
}

void ApplovinModule::OnRewardedReceivedReward() {
    // The callback is taken here, so a close that follows finds nothing left to answer. The order
    // matters: a reward notification handled after OnRewardedHidden would find the callback
    // dropped, and the caller would hear nothing.
    AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onShow), AdsEventArgs::DONE_NO_SKIP);
    m_RewardAdsState.onShow = nullptr;
}

void ApplovinModule::OnRewardedDisplayFailed(int errorCode) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToShow : " + std::to_string(errorCode));
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onShow), AdsEventArgs::FAIL);
    m_RewardAdsState.onShow = nullptr;
}

void ApplovinModule::OnRewardedHidden() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdClosed");
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    // A rewarded advert closed before its end answers nobody; the display callback is dropped so
    // that no later display hears of it.
    m_RewardAdsState.onShow = nullptr;
    if (m_IsAutoReload) {
        Load(AdsEnum::REWARD, nullptr);
    }
}

// --- revenue -------------------------------------------------------------------------------------

void ApplovinModule::OnAdRevenuePaid(const sdk::AdNetwork::AdInfo& info) {
    const std::string& unit = info.adUnitIdentifier;
    platform::LogWarning("Ads Revenue Event:" + unit);
    platform::LogWarning("rev:" + std::to_string(info.revenue));
    platform::LogWarning("country code:" + sdk::AdNetwork::CountryCode());
    platform::LogWarning("network name:" + info.networkName);
    platform::LogWarning("ad unit identifier:" + unit);
    platform::LogWarning("placement:" + info.placement);
    std::string name = "rev";
    if (unit == m_Config.bannerID) {
        name = "rev_banner_ad";
    } else if (unit == m_Config.interstitialID) {
        name = "rev_full_ad";
    } else if (unit == m_Config.rewardID) {
        name = "rev_reward_ad";
    }
    // The unit does not tell where a banner stands, so both positions are reported as the bottom
    // one. A unit that matches none of the three IDs is also passed on as a banner, under the
    // event name rev.
    const AdsEnum kind = unit == m_Config.interstitialID ? AdsEnum::INTERSTITIAL
                         : unit == m_Config.rewardID     ? AdsEnum::REWARD
                                                         : AdsEnum::BANNER_BOTTOM;
    const float revenue = static_cast<float>(info.revenue);
    if (onAdRevenueAction) {
        onAdRevenueAction(kind, revenue);
    }
    if (!pushEventAction) {
        return;
    }
    const AnalyticParams own{
        {"revenue", info.revenue}, {"ad_unit_id", unit}, {"network_name", info.networkName}};
    // The parameters are passed as the address of a local, which is valid only during the call.
    pushEventAction(name, revenue, &own);
    // Each payment sends a second event under one common name, with the first event's name as
    // ad_type: a rewarded payment gives rev_reward_ad and then rev_all_ad with the same value.
    const AnalyticParams all{{"ad_type", name}, {"network_name", info.networkName}};
    pushEventAction("rev_all_ad", revenue, &all);
}

}  // namespace Orlix
