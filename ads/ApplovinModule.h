// The ad module over the ad-mediation SDK (sdk/AdNetwork): one banner, one interstitial and one
// rewarded unit. Keeps a load-and-show state per full-screen kind, retries a failed load at once up to
// three times a run, reloads after each display, and reports paid impressions to revenue tracking.
//
// The SDK notifies on its own thread; every notification is handed to the main-thread queue and
// handled there, so the module's state and every answer live on the main thread only. Answers to the
// game's callbacks are posted again from there, one frame later at the earliest. A rewarded advert
// closed before its end answers nothing (no reward, and nobody waits on it).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsStateData.h"
#include "sdk/AdNetwork.h"
#include "services/AdsConfig.h"
#include "services/IAdsService.h"
#include "services/ServiceModules.h"

namespace Orlix {

class ApplovinModule final : public IAdsService {
public:
    // A non-zero int under this key of the settings store turns the SDK's verbose logging on.
    static constexpr const char* APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";

    explicit ApplovinModule(bool isAndroid = true);
    ~ApplovinModule() override;
    ApplovinModule(const ApplovinModule&) = delete;
    ApplovinModule& operator=(const ApplovinModule&) = delete;

    // Once, by the hub's ads step. afterInitCallback(true) runs when the SDK is initialised; with an
    // empty SDK key it never runs and every request fails.
    void Init(const AdsConfig& adsConfig, bool isAcceptConsent, bool isAutoReload,
              std::function<void(bool)> afterInitCallback, PushEventAction pushEventAction);

    std::string GetInfo(AdsEnum kind) override;
    bool IsAcceptGDPR() override { return m_IsAcceptConsent; }
    void Load(AdsEnum kind, AdsCallback callback) override;
    void Show(AdsEnum kind, AdsCallback callback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum kind) override;
    void Hide(AdsEnum kind) override;
    double GetEcpm(AdsEnum) override { return 0.0; }
    float GetBannerHeight() override;

    const AdsStateData& FullAdsState() const { return m_FullAdsState; }
    const AdsStateData& RewardAdsState() const { return m_RewardAdsState; }
    int LoadFullAdCount() const { return m_LoadFullAdCount; }
    int LoadRewardCount() const { return m_LoadRewardCount; }

    // Called on every paid impression with its kind and revenue in US dollars (main thread).
    std::function<void(AdsEnum, float)> onAdRevenueAction;

private:
    void OnInitialized(std::function<void(bool)> afterInitCallback);
    void SubscribeNotifications();
    void OnAdRevenuePaid(const sdk::AdNetwork::AdInfo& info);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(int errorCode);
    void OnRewardedReceivedReward();
    void OnRewardedDisplayFailed(int errorCode);
    void OnRewardedHidden();
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;

    AdsPlatformConfig m_Config;
    double m_Ecpm = 0.0;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int m_LoadFullAdCount = 0;
    int m_LoadRewardCount = 0;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    sdk::AdNetwork::BannerPosition m_BannerAdsPos = sdk::AdNetwork::BannerPosition::BottomCenter;
    PushEventAction pushEventAction;
    bool m_IsAndroid;
    // Checked on the main thread by every posted notification.
    std::shared_ptr<ApplovinModule*> m_Self;
};

}  // namespace Orlix
