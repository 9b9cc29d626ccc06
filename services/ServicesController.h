// The service hub: binds every platform service of the game to an implementation and is the one way
// game code reaches them (stores, JSON, server time, location, analytics, adverts, A/B tests, review
// and the support mail).
//
// A controller of the framework (registration, awake, start, update, pause, quit, events). Its steps
// run once each, in this order:
// - binding (on the first store accessor or in awake, whichever comes first): JSON, plain and secure
//   stores over the settings store, location, server time, push counters, retention counters, the
//   service record (published in the Pool);
// - services (awake): first-run flag, the product-analytics set-up, the inert ads, the A/B module,
//   the analytics list, then the SDK step (attribution back-end, social set-up) and the ads step
//   (ad-network module, advertising identifier), the back-ends' Init and the A/B set-up;
// - then the time fetch, the one-second ticker ("Service.COUNT_ONE_SEC") and the review ticket.
// Its own start-up events are queued until its start phase, so every listener gets them. Concrete
// modules are installed as factories (SetModules) by the composition root before the awake phase;
// an empty factory leaves its slot with the inert implementation. Main thread only; answers from
// other threads come through SafeInvoke.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/EventHooks.h"
#include "services/AnalyticParams.h"
#include "services/RevMilestone.h"
#include "services/ServiceModules.h"

namespace Orlix {
class IDataService;

class IJsonService;
class IAdsService;
class IAnalyticABTestService;
class IAnalyticEvent;
class IRetentionCounters;
class ISetUpSdkService;
class ITimeServer;
class IUserLocation;
class EventCountModule;
class IReviewClient;
struct ABTestConfig;
struct ServiceData;
struct ServicesConfig;

}  // namespace Orlix

// The analytics event types sit above the hub; it takes them by reference.
namespace Orlix::TrackingEvent {
class AnalyticEvent;
}

namespace Orlix {

class ServicesController : public engine::Cloneable<ServicesController, engine::Behaviour>,
                           public Orlix::IController,
                           public Orlix::IEventListener,
                           public Orlix::IEventAwake,
                           public Orlix::IEventStart,
                           public Orlix::IEventUpdate,
                           public Orlix::IEventPauseApp,
                           public Orlix::IEventQuitApp {
public:
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";
    static constexpr const char* SERVICE_FIRST_TIME = "ServiceFirstTime";
    static constexpr const char* SERVER_URL_KEY = "ServerUrl";
    static constexpr const char* USER_IDFA = "UserIDFA";
    // revTotalAd at the last revenue report to the social SDK (a float in the settings store).
    static constexpr const char* LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";

    ServicesController();
    // A copy keeps the configuration and the installed factories; every bound service is new.
    ServicesController(const ServicesController& other);
    ~ServicesController() override;

    // Designer-set service configuration; the dispatcher passes it to the consent screen (through
    // ConsentController::HubConfig, installed at registration). When none
    // is set at registration, assets/config/services.json is read, and a missing or malformed file
    // stops the game (exit 1) with the file and the field named.
    std::shared_ptr<ServicesConfig> servicesConfig;

    // Installs the concrete modules; call before the awake phase.
    void SetModules(ServiceModules modules);

    bool IsActive() const override;
    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // The bound services; each runs the binding step first when it has not run.
    Orlix::IDataService& DataNormal();
    Orlix::IDataService& DataSecure();
    Orlix::IDataService& DataRemote();
    IJsonService& Json();
    ITimeServer& TimeServer();
    IAdsService& Ads();
    IUserLocation& Location();
    IAnalyticABTestService& ABTest();
    IRetentionCounters& Retention();

    // Pushes a class event: its name, value and parameters. Defined beside the event type, in analytics/.
    void PushEvent(const Orlix::TrackingEvent::AnalyticEvent& evt);
    // Analytics: the event pipeline (counter, "Dx", "Dy", "cumulative_revenue" added, then every
    // back-end in list order). `param` may be null.
    void PushEvent(const std::string& eventName, float value = 1.0f, const AnalyticParams* param = nullptr);
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param);
    void PushCachedEvents();
    void SetUserProperty(const std::string& name, const std::string& property);
    int GetEventCount(const std::string& eventName);

    // Adverts (ServicesControllerAds.cpp). "Now" is real time since start (RealtimeNow).
    // Plays a rewarded advert: close when the reward is earned, skip otherwise (either may be
    // empty); isResetInterCD makes a shown rewarded advert restart the interstitial interval. A
    // rewarded advert closed before its end calls neither.
    void ShowRewardAds(std::function<void()> close, std::function<void()> skip, bool isResetInterCD);
    bool IsRewardLoaded();
    // Shows an interstitial without pacing: canShow when shown, cantShow when not, close last.
    void ShowFullAds(std::function<void()> close, std::function<void()> canShow, std::function<void()> cantShow);
    // Shows an interstitial when `timeCondition` seconds have passed since the last one (or none was
    // shown this run) and answers true; otherwise calls close and answers false.
    bool ShowFullAdsWithTime(float timeCondition, std::function<void()> close, std::function<void()> canShow);
    bool IsCanShowFullAds();
    bool IsCanShowFullAdsWithTime(float timeCondition);
    void ResetTimeShowFullAds();
    // Shows (true) or hides the bottom banner; both banner kinds address the one bottom strip.
    void SetActiveBanner(AdsEnum kind, bool isActive);
    // The configuration's no-ads switch.
    bool IsConfigNoAds();
    // Real-time seconds since start (the engine's real time unless replaced, e.g. by a test clock).
    std::function<float()> realtimeNow;

    void RequestTimeServer();
    // Writes the service record to the secure store and flushes both stores.
    void SaveData();
    // Opens the game's review page (once a review ticket is held).
    void RateUs();
    // Writes <data folder>/log.txt and opens the mail composer with it attached.
    void SendEmail();
    void SetUpAbTest(const ABTestConfig& abTest, int versionCode);

    // Runs `task` on the main thread at the hub's next update (safe from any thread).
    static void SafeInvoke(std::function<void()> task);

    // The loaded service record (binding step first).
    ServiceData& GetServiceData();
    // The count-milestone lists, read from the analytic event table once at start.
    const std::map<RevAdType, std::vector<int>>& GetDictListMilestoneAd() const { return m_DictListMilestoneAd; }
    bool IsNewInstall() const { return m_IsNewInstall; }
    const std::string& UserIDFA() const { return m_UserIDFA; }
    // The set-up state of the social and product-analytics SDKs (null before the services step).
    ISetUpSdkService* SetUpFacebook() const { return m_SetUpFacebook.get(); }
    ISetUpSdkService* SetUpFirebase() const { return m_SetUpFirebase.get(); }
    // The analytics back-ends, in fan-out order.
    const std::vector<std::unique_ptr<IAnalyticEvent>>& ListAnalytics() const { return m_ListAnalytics; }

    // Real-time seconds since start of the last interstitial; -1 for none this run.
    float lastFullAdsTime = -1.0f;
    // Called with every pushed event name.
    std::function<void(const std::string&)> onPushEvent;

private:
    void InitBinding();
    void InitAllServices();
    void InitSDKAfterATT(bool isHaveIDFA);
    void InitAdsAfterGDPR(bool isAcceptConsent, bool isAlowAppTracking);
    void RaiseInitEvent(const char* name);
    void OnTimeFetched(bool ok);
    void RequestIDFA();
    void StartTicker();
    engine::Routine CountOneSecond();
    engine::Routine PreloadAds();
    // The support file's text (see SendEmail).
    std::string SupportFileText();
    float RealtimeNow() const;
    void OnRewardResult(const AdsEventArgs& result, const std::function<void()>& close,
                        const std::function<void()>& skip, bool isResetInterCD);
    void OnFullAdsResult(const AdsEventArgs& result, const std::function<void()>& close,
                         const std::function<void()>& canShow, const std::function<void()>& cantShow);

    ServiceModules m_Modules;
    std::shared_ptr<ServiceData> m_ServiceData;
    bool isInit = false;
    bool isInitAllServices = false;
    bool isInitAwake = false;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    bool m_IsPreloading = false;
    engine::RoutineHandle m_Ticker;
    std::vector<std::string> m_InitEvents;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<IRetentionCounters> m_Retention;
    IAnalyticEvent* m_FirebaseAnalytic = nullptr;
    IAnalyticEvent* m_AdjustAnalytic = nullptr;
    std::map<RevAdType, std::vector<int>> m_DictListMilestoneAd;
    std::unique_ptr<IReviewClient> m_Review;
    bool m_HasReviewTicket = false;
    std::string m_UserIDFA;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    std::unique_ptr<IJsonService> m_Json;
    std::unique_ptr<Orlix::IDataService> m_DataNormal;
    std::unique_ptr<Orlix::IDataService> m_DataSecure;
    Orlix::IDataService* m_DataRemote = nullptr;
    std::unique_ptr<ITimeServer> m_TimeServer;
    std::unique_ptr<IAdsService> m_Ads;
    std::unique_ptr<IUserLocation> m_Location;
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
};

}  // namespace Orlix
