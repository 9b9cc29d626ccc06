/*
 * Brings the game's services up in fixed stages and then routes events, time, saving and support
 * mail through them. LocateController supplies the configuration and registers the hub;
 * InitBinding creates the stores, clock and counters; InitAllServices adds the analytics, ads and
 * A/B tests on top of them. Each stage sets its flag before working, so an accessor called from
 * inside a stage does not start it again. Callbacks given to modules hold an ObjectHandle instead
 * of a raw pointer and do nothing once the hub is gone. Events raised during start-up wait in
 * m_InitEvents until BehaviourStart sends them.
 */
#include "services/ServicesController.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseController.h"
#include "framework/ConsentController.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "platform/AppVersion.h"
#include "platform/DataFolder.h"
#include "platform/HandOff.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/SettingsStore.h"
#include "player/DataController.h"
#include "player/JsonModule.h"
#include "player/PlayerPrefsModule.h"
#include "player/SecurePlayerPrefsModule.h"
#include "player/SecurityPlayerPrefs.h"
#include "services/AdsMock.h"
#include "services/AnalyticABTestModule.h"
#include "services/AnalyticEventMock.h"
#include "services/EventCountModule.h"
#include "services/FixedRetentionCounters.h"
#include "services/IAdsService.h"
#include "services/IAnalyticABTestService.h"
#include "services/IAnalyticEvent.h"
#include "services/IRetentionCounters.h"
#include "services/IReviewClient.h"
#include "services/ISetUpSdkService.h"
#include "services/ITimeServer.h"
#include "services/IUserLocation.h"
#include "services/NoUserLocation.h"
#include "services/OfflineTimeServer.h"
#include "services/SaveLog.h"
#include "services/ServiceData.h"
#include "services/ServicesConfig.h"
#include "services/ServicesConfigLoader.h"
#include "services/SetUpSdkMock.h"

namespace Orlix {

namespace {

constexpr float kTimeCheckSeconds = 60.0f;
// The pause between two rounds of PreloadAds, in real seconds.
constexpr float kPreloadSeconds = 3.0f;
const engine::WaitRealSeconds kOneSec{1.0f};

// Ends the run at start on a configuration the game cannot run with.
[[noreturn]] void StopGame(const std::string& message) {
    platform::LogError(message);
    std::fflush(nullptr);
    std::exit(1);
}

}  // namespace

// Defined here and not in the header because the unique_ptr members point to types the header only
// forward-declares; they must be complete where the constructors and the destructor are compiled.
ServicesController::ServicesController() = default;

// Members left out of the initialiser list take their in-class defaults, so the copy's stage flags
// are false and it binds its own services. The configuration is a shared_ptr, so both hubs see the
// same ServicesConfig, including later changes to the A/B tests' IsActive flags. onPushEvent and
// realtimeNow are not carried over.
ServicesController::ServicesController(const ServicesController& other)
    : Cloneable(other), servicesConfig(other.servicesConfig), m_Modules(other.m_Modules) {}

ServicesController::~ServicesController() = default;

void ServicesController::SetModules(ServiceModules modules) {
    m_Modules = std::move(modules);
}

bool ServicesController::IsActive() const {
    return gameObject() != nullptr && gameObject()->activeSelf();
}

void ServicesController::LocateController() {
    // A configuration set beforehand wins and the asset file is not read.
    if (!servicesConfig) {
        auto loaded = ServicesConfigLoader::LoadDefault();
        if (!loaded) {
            StopGame("service configuration not loaded: " + loaded.error());
        }
        servicesConfig = std::make_shared<ServicesConfig>(std::move(*loaded));
    }
    Controllers::Add<ServicesController>(this);
    // The lambda captures nothing and looks the hub up at each call, so it cannot hold on to a
    // destroyed hub; it answers null while none is registered. The secure store source below works
    // the same way, and its DataSecure call runs the binding step if that has not happened yet.
    ConsentController::HubConfig() = [] {
        const ServicesController* services = Controllers::Get<ServicesController>();
        return services != nullptr ? services->servicesConfig.get() : nullptr;
    };
    Orlix::DataController::SecureStoreSource() = []() -> Orlix::IDataService* {
        ServicesController* services = Controllers::Get<ServicesController>();
        return services != nullptr ? &services->DataSecure() : nullptr;
    };
}

// --- binding -------------------------------------------------------------------------------------

void ServicesController::InitBinding() {
    if (isInit) {
        return;
    }
    // Set before any factory runs: factories receive the hub, and an accessor they call must
    // return here instead of binding a second time. Such a factory can only use what was created
    // above its own line, for example the stores but not yet the retention counters.
    isInit = true;
    // Reached when an accessor is used before registration. The default configuration then counts
    // as already set, and LocateController will not read the file, so registration has to come
    // first for the file to apply.
    if (!servicesConfig) {
        servicesConfig = std::make_shared<ServicesConfig>();
    }
    // Creation order follows the dependencies: both stores take the JSON module, the location and
    // time factories take it too, and the event and retention counters need the plain store and
    // the clock.
    m_Json = std::make_unique<JsonModule>();
    m_DataNormal = std::make_unique<PlayerPrefsModule>(platform::Settings(), *m_Json);
    m_DataSecure = std::make_unique<SecurePlayerPrefsModule>(platform::Settings(), *m_Json);
    // An empty factory and a factory that returns null are treated alike: both end with the inert
    // implementation, so the slot can be dereferenced without a check. The time server and
    // retention slots follow the same pattern.
    m_Location = m_Modules.location ? m_Modules.location(*this, *m_Json) : nullptr;
    if (!m_Location) {
        m_Location = std::make_unique<NoUserLocation>();
    }
    m_TimeServer = m_Modules.timeServer ? m_Modules.timeServer(*this, *m_Json) : nullptr;
    if (!m_TimeServer) {
        m_TimeServer = std::make_unique<OfflineTimeServer>();
    }
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    m_Retention = m_Modules.retention ? m_Modules.retention(*m_DataNormal, *m_TimeServer) : nullptr;
    if (!m_Retention) {
        m_Retention = std::make_unique<FixedRetentionCounters>();
    }

    // The stored record, read without letting any of its text reach the log. One that does not fit
    // its record or holds revenue that is not a real amount is damaged: the backup's copy is read (the
    // damaged file is kept aside by the store), so revenue, milestones and the percentile events sent
    // are never started over while a good copy exists.
    m_ServiceData = std::make_shared<ServiceData>();
    const IDataService::RecordCheck<ServiceData> check = [](const ServiceData& stored,
                                                            const platform::OrderedJson&)
        -> platform::Result<void> { return stored.CheckAmounts();
    };
    // (The secure store logs the damage, naming the generation it read.)
    if (auto stored = m_DataSecure->GetCheckedObject<ServiceData>(SERVICE_DATA_KEY, check)) {
        *m_ServiceData = std::move(*stored);
    }
    // Points into the optional held by servicesConfig, so it is valid only while that
    // configuration object lives and its adjustEventConfig is not reset. Null means there is no
    // event table, and m_DictListMilestoneAd then stays empty.
    const AdjustAnalyticEventConfig* table =
        servicesConfig->adjustEventConfig ? &*servicesConfig->adjustEventConfig : nullptr;
    engine::ObjectHandle<ServicesController> self(this);
    m_ServiceData->Init(table, [self](const std::string& name, float value, const AnalyticParams* param) {
        if (ServicesController* hub = self.Get()) {
            hub->PushEvent(name, value, param);
        }
    });
    if (table != nullptr) {
        m_DictListMilestoneAd = table->GetListMilestone();
    }
    // The Pool shares ownership of the same record, so a change made through it is also what
    // SaveData writes.
    Orlix::Pool::Set<ServiceData>(m_ServiceData);
}

// --- services, SDK and ads steps -----------------------------------------------------------------

void ServicesController::InitAllServices() {
    if (isInitAllServices) {
        return;
    }
    // BehaviourAwake has already bound the stores, but the call to InitBinding below keeps this
    // step correct on its own as well.
    isInitAllServices = true;
    InitBinding();
    ServicesConfig& config = *servicesConfig;
    engine::ObjectHandle<ServicesController> self(this);

    // A missing key reads as true, which marks the first run; the key is then set to false for
    // later runs. This must come before the A/B set-up, which receives m_IsNewInstall.
    m_IsNewInstall = DataNormal().GetBool(SERVICE_FIRST_TIME, true);
    if (m_IsNewInstall) {
        DataNormal().SetBool(SERVICE_FIRST_TIME, false);
    }

    // Inert set-ups go in first, so the pointers can be used even when a factory is empty or
    // returns null. InitSDKAfterATT may replace this one.
    m_SetUpFacebook = std::make_unique<SetUpSdkMock>();
    m_SetUpFirebase = m_Modules.firebaseSetUp ? m_Modules.firebaseSetUp() : nullptr;
    if (!m_SetUpFirebase) {
        m_SetUpFirebase = std::make_unique<SetUpSdkMock>();
    }
    m_SetUpFirebase->Init([self](bool ok) {
        ServicesController* hub = self.Get();
        if (hub != nullptr && ok) {
            hub->RaiseInitEvent(EventList::Service::FIREBASE_LOADED);
        }
    });

    m_Ads = std::make_unique<AdsMock>(false);
    m_ABTest = std::make_unique<AnalyticABTestModule>(DataNormal());

    // Both factories are needed: with just one installed, the mock stands in for the pair.
    // m_FirebaseAnalytic then stays null, and the remote switch in OnEventRaise is skipped.
    if (config.IsTestNoAnalytic || !m_Modules.facebookAnalytic || !m_Modules.firebaseAnalytic) {
        m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>());
    } else {
        std::vector<std::string> ignored;
        if (config.adjustEventConfig) {
            for (const auto& row : config.adjustEventConfig->listData) {
                // Collects the game events whose row for the current platform turns Firebase
                // pushing off; the list is handed to the Firebase back-end.
                if (!row.ForPlatform(config.IsIOS()).isPushEventFirebase) {
                    ignored.push_back(row.gameEvent);
                }
            }
        }
        m_ListAnalytics.push_back(m_Modules.facebookAnalytic());
        m_ListAnalytics.push_back(m_Modules.firebaseAnalytic(*m_SetUpFirebase, std::move(ignored)));
        // The raw pointer survives later growth of the list, because the vector moves the
        // unique_ptr and not the object it owns.
        m_FirebaseAnalytic = m_ListAnalytics.back().get();
    }
    // The remote slot points at the plain store, so "remote" values are read from the same data as
    // DataNormal.
    m_DataRemote = m_DataNormal.get();

    // Has to precede the Init loop: it may append the attribution back-end to m_ListAnalytics,
    // which would otherwise miss its Init.
    InitSDKAfterATT(true);

    for (const auto& backend : m_ListAnalytics) {
        backend->Init();
    }
    // Settles the tests' IsActive flags before any test is set up. The loop comes last because a
    // test's callback pushes an event and a user property, which need the complete, initialised
    // back-end list.
    config.SetActiveAbByVersion();
    for (const ABTestConfig& test : config.abTestConfigs) {
        SetUpAbTest(test, config.bundleVersion);
    }
}

void ServicesController::InitSDKAfterATT(bool isHaveIDFA) {
    const ServicesConfig& config = *servicesConfig;
    engine::ObjectHandle<ServicesController> self(this);
    if (m_Modules.adjustAnalytic) {
        // dictEvent stays null and listEventRev empty when the configuration has no event table.
        AdjustModuleSetUp setUp{config.adjustConfig.androidID, config.adjustConfig.iosID, nullptr, {}};
        if (config.adjustEventConfig) {
            setUp.dictEvent = std::make_shared<const std::map<std::string, std::string>>(
                config.adjustEventConfig->GetDictEvent());
            for (const auto& row : config.adjustEventConfig->listData) {
                // Gathers the events whose row for the current platform is marked as carrying
                // revenue.
                if (row.ForPlatform(config.IsIOS()).isAdjustRev) {
                    setUp.listEventRev.push_back(row.gameEvent);
                }
            }
        }
        if (auto adjust = m_Modules.adjustAnalytic(std::move(setUp))) {
            m_AdjustAnalytic = adjust.get();
            m_ListAnalytics.push_back(std::move(adjust));
        }
    }

    if (m_Modules.facebookSetUp) {
        if (auto facebook = m_Modules.facebookSetUp()) {
            // Replaced only by a real object, so the Init call below has the inert set-up to fall
            // back on.
            m_SetUpFacebook = std::move(facebook);
        }
    }
    // The result is ignored, so FACEBOOK_LOADED is raised on failure too, unlike FIREBASE_LOADED,
    // which needs success. The tracking flag is passed on before the event, so listeners run after
    // it is set.
    m_SetUpFacebook->Init([self, isHaveIDFA](bool) {
        ServicesController* hub = self.Get();
        if (hub == nullptr) {
            return;
        }
        if (hub->m_Modules.setAdvertiserTracking) {
            hub->m_Modules.setAdvertiserTracking(isHaveIDFA);
        }
        hub->RaiseInitEvent(EventList::Service::FACEBOOK_LOADED);
    });

    InitAdsAfterGDPR(false, false);
}

void ServicesController::InitAdsAfterGDPR(bool isAcceptConsent, bool isAlowAppTracking) {
    (void)isAcceptConsent;
    (void)isAlowAppTracking;
    engine::ObjectHandle<ServicesController> self(this);
    // The three callbacks report, in order, the end of the network's set-up, an analytics event
    // and the revenue of an advert. Without a module from the factory, the AdsMock made in
    // InitAllServices stays in place.
    if (m_Modules.ads) {
        AdsModuleSetUp setUp{*servicesConfig,
                             [self](bool ok) {
                                 ServicesController* hub = self.Get();
                                 if (hub != nullptr && ok) {
                                     hub->RaiseInitEvent(EventList::Service::INIT_AD_DONE);
                                 }
                             },
                             [self](const std::string& name, float value, const AnalyticParams* param) {
                                 if (ServicesController* hub = self.Get()) {
                                     hub->PushEvent(name, value, param);
                                 }
                             },
                             [self](AdsEnum kind, float revenue) {
                                 ServicesController* hub = self.Get();
                                 if (hub != nullptr && hub->m_Modules.adRevenue) {
                                     hub->m_Modules.adRevenue(*hub, kind, revenue);
                                 }
                             }};
        if (auto module = m_Modules.ads(setUp)) {
            m_Ads = std::move(module);
            platform::Log("Ads:" + m_Ads->GetInfo(AdsEnum::BANNER_BOTTOM));
        }
    }
    // Registered after the module has been chosen; a handler set earlier would sit on the mock
    // that was just replaced.
    m_Ads->SetOnClick(AdsEnum::BANNER_BOTTOM, [self] {
        if (ServicesController* hub = self.Get()) {
            hub->PushEvent("click_banner_ads", 1.0f, nullptr);
        }
    });
    RequestIDFA();
}

void ServicesController::RequestIDFA() {
    const std::string stored = platform::Settings().GetString(USER_IDFA, "");
    // A stored identifier made up only of spaces, tabs or line breaks counts as absent, and the
    // platform is then asked. The same test filters the answer below, so m_UserIDFA stays empty
    // and never holds blanks.
    if (stored.find_first_not_of(" \t\r\n") != std::string::npos) {
        m_UserIDFA = stored;
        return;
    }
    if (!m_Modules.requestAdvertisingId) {
        return;
    }
    engine::ObjectHandle<ServicesController> self(this);
    m_Modules.requestAdvertisingId([self](std::string id) {
        ServicesController* hub = self.Get();
        if (hub != nullptr && id.find_first_not_of(" \t\r\n") != std::string::npos) {
            hub->m_UserIDFA = std::move(id);
        }
    });
}

void ServicesController::SetUpAbTest(const ABTestConfig& abTest, int versionCode) {
    engine::ObjectHandle<ServicesController> self(this);
    const std::string key = abTest.KeyName;
    const bool isValid =
        ABTest().SetUpTest(abTest, versionCode, m_IsNewInstall, [self, key](const std::string& name) {
            ServicesController* hub = self.Get();
            if (hub == nullptr) {
                return;
            }
            platform::Log("AB Test event:" + name);
            // Reads the number from the third "_" part of the name, dropping that part's first
            // character. For "AB_20220414_v2" the underscores are at 2 and 11, the part is "v2"
            // and the version is 2; a fourth part, as in "AB_20220414_v2_x", is cut off.
            int version = 1;
            const std::size_t first = name.find('_');
            const std::size_t second = first == std::string::npos ? first : name.find('_', first + 1);
            bool parsed = false;
            if (second != std::string::npos) {
                const std::size_t end = name.find('_', second + 1);
                const std::string part =
                    name.substr(second + 1, end == std::string::npos ? end : end - second - 1);
                if (part.size() > 1) {
                    try {
                        std::size_t used = 0;
                        version = std::stoi(part.substr(1), &used);
                        // The whole rest must be digits: for "v2a" stoi consumes 1 character of 2,
                        // so the name is rejected. stoi throws when there is no number or it does
                        // not fit an int, and the catch turns that into the same outcome.
                        parsed = used == part.size() - 1;
                    } catch (const std::exception&) {
                        parsed = false;
                    }
                }
            }
            // A name with fewer than two underscores, such as "AB_20220414", also ends here. The
            // event is still pushed, with version 1.
            if (!parsed) {
                platform::LogError("Version Ab is not a number");
                version = 1;
            }
            platform::LogWarning("AbTest event value:" + std::to_string(version));
            // The event's value carries only the number, so the full variant name travels as a
            // parameter.
            AnalyticParams param{{"version", name}};
            hub->PushEvent(key, static_cast<float>(version), &param);
            hub->SetUserProperty("AB_Version", name);
        });
    // A rejected test ends the run, since the other settings of the game depend on the tests being
    // set up; the message names the asset file, the test's key and the module's own reason.
    if (!isValid) {
        StopGame(std::string(ServicesConfigLoader::kAssetPath) + ": A/B test \"" + key +
                 "\" is invalid: " + ABTest().LastProblem() + "; the game cannot start");
    }
}

// --- framework hooks -----------------------------------------------------------------------------

void ServicesController::BehaviourAwake() {
    if (isInitAwake) {
        return;
    }
    isInitAwake = true;
    // Hooked before any binding, so messages from the steps below can reach the log that
    // SupportFileText prints.
    SaveLog::HookLog();
    InitBinding();
    InitAllServices();

    ITimeServer& time = TimeServer();
    // Without a stored address the time client keeps its own: the game API server's endpoint.
    if (DataSecure().HasKey(SERVER_URL_KEY)) {
        time.SetServerURL(DataSecure().GetString(SERVER_URL_KEY, ""));
    }
    // The check type comes from the saved record. The timeSetting hook runs after it and can
    // override both the address and the type; all of this has to be done before the first request.
    time.SetCheckType(m_ServiceData->timeCheckType);
    if (m_Modules.timeSetting) {
        m_Modules.timeSetting(time);
    }
    engine::ObjectHandle<ServicesController> self(this);
    // Results go through OnTimeFetched, the same path a manual RequestTimeServer takes.
    time.RequestTimeAuto(kTimeCheckSeconds, [self](bool ok) {
        if (ServicesController* hub = self.Get()) {
            hub->OnTimeFetched(ok);
        }
    });
    StartTicker();

    m_Review = m_Modules.review ? m_Modules.review(*servicesConfig) : nullptr;
    if (m_Review) {
        // Only obtains the ticket. RateUs does nothing until this callback has reported an empty
        // error.
        m_Review->RequestReviewFlow([self](const std::string& error) {
            ServicesController* hub = self.Get();
            if (hub == nullptr) {
                return;
            }
            if (!error.empty()) {
                platform::LogError("request review info error:" + error);
            } else {
                hub->m_HasReviewTicket = true;
            }
        });
    }
}

void ServicesController::StartTicker() {
    // A hub woken while its own object is still being switched on starts it at its start phase.
    if (!m_Ticker && isActiveAndEnabled()) {
        m_Ticker = StartRoutine(CountOneSecond());
    }
}

void ServicesController::BehaviourStart() {
    StartTicker();
    // Cleared before the queue is emptied, so an event raised by one of the listeners goes out at
    // once. Swapping into a local list keeps the loop independent of m_InitEvents.
    m_IsInitializing = false;
    std::vector<std::string> queued;
    queued.swap(m_InitEvents);
    for (const std::string& name : queued) {
        Orlix::EventController::RaiseEvent(name, EventParam(this));
    }
}

void ServicesController::BehaviourUpdate(float deltaTime) {
    (void)deltaTime;
    // Runs the tasks posted through SafeInvoke; they wait for as long as the hub gets no updates.
    platform::MainThread().Drain();
}

void ServicesController::BehaviourPauseApp(bool isPause) {
    // Saves on going to the background only; coming back needs no write.
    if (isPause) {
        SaveData();
    }
}

void ServicesController::BehaviourQuitApp() {
    SaveData();
}

void ServicesController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    // These are the hub's own start-up events. Each loaded SDK is a reason to send what the
    // back-ends have held back so far.
    if (gameEvent == EventList::Service::FACEBOOK_LOADED) {
        PushCachedEvents();
    } else if (gameEvent == EventList::Service::FIREBASE_LOADED) {
        PushCachedEvents();
        engine::ObjectHandle<ServicesController> self(this);
        DataRemote().Load([self](bool) {
            ServicesController* hub = self.Get();
            if (hub == nullptr) {
                return;
            }
            hub->RaiseInitEvent(EventList::Service::REMOTE_CONFIG_LOADED);
            const auto& remote = hub->servicesConfig->remoteCustomEventFirebase;
            if (remote && hub->m_FirebaseAnalytic != nullptr) {
                // The remote value means "enabled", so it is inverted. The default of true leaves
                // the back-end on when the key is absent.
                hub->m_FirebaseAnalytic->IsDisable = !hub->DataRemote().GetBool(remote->keyName, true);
            }
        });
    } else if (gameEvent == EventList::Service::INIT_AD_DONE) {
        Ads().Load(AdsEnum::BANNER_BOTTOM, nullptr);
        SetActiveBanner(AdsEnum::BANNER_TOP, true);
        // PreloadAds loops without end, so a repeated INIT_AD_DONE must not start a second loop.
        if (!m_IsPreloading) {
            m_IsPreloading = true;
            StartRoutine(PreloadAds());
        }
    }
}

// Queues by name alone; the hub itself is supplied as the parameter when the event is finally
// raised.
void ServicesController::RaiseInitEvent(const char* name) {
    if (m_IsInitializing) {
        m_InitEvents.emplace_back(name);
        return;
    }
    Orlix::EventController::RaiseEvent(name, EventParam(this));
}

void ServicesController::OnTimeFetched(bool ok) {
    if (!ok) {
        return;
    }
    // The counters move to the new time before the event goes out, so listeners that read them see
    // current values. A failed fetch changes nothing and raises nothing.
    m_Retention->UpdateTimeNow();
    Orlix::EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER, EventParam());
}

engine::Routine ServicesController::CountOneSecond() {
    while (true) {
        co_await kOneSec;
        Orlix::EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, EventParam(this));
    }
}

engine::Routine ServicesController::PreloadAds() {
    const engine::WaitRealSeconds wait{kPreloadSeconds};
    // Asks for both kinds again each round, whether or not an advert was shown, so a used or
    // failed one is requested anew within about 3 seconds. Ads() is called afresh each time and
    // does not keep a reference across the wait.
    while (true) {
        Ads().Load(AdsEnum::REWARD, nullptr);
        Ads().Load(AdsEnum::INTERSTITIAL, nullptr);
        co_await wait;
    }
}

// --- accessors -----------------------------------------------------------------------------------

Orlix::IDataService& ServicesController::DataNormal() {
    InitBinding();
    return *m_DataNormal;
}

Orlix::IDataService& ServicesController::DataSecure() {
    InitBinding();
    return *m_DataSecure;
}

Orlix::IDataService& ServicesController::DataRemote() {
    InitBinding();
    // Before InitAllServices has set the remote slot, the plain store answers.
    return m_DataRemote != nullptr ? *m_DataRemote : *m_DataNormal;
}

IJsonService& ServicesController::Json() {
    InitBinding();
    return *m_Json;
}

ITimeServer& ServicesController::TimeServer() {
    InitBinding();
    return *m_TimeServer;
}

IAdsService& ServicesController::Ads() {
    InitBinding();
    // A caller that comes before the services step gets an inert module; InitAllServices later
    // replaces it, so references returned here should not be kept.
    if (!m_Ads) {
        m_Ads = std::make_unique<AdsMock>(false);
    }
    return *m_Ads;
}

IUserLocation& ServicesController::Location() {
    InitBinding();
    return *m_Location;
}

IAnalyticABTestService& ServicesController::ABTest() {
    InitBinding();
    if (!m_ABTest) {
        m_ABTest = std::make_unique<AnalyticABTestModule>(*m_DataNormal);
    }
    return *m_ABTest;
}

IRetentionCounters& ServicesController::Retention() {
    InitBinding();
    return *m_Retention;
}

ServiceData& ServicesController::GetServiceData() {
    InitBinding();
    return *m_ServiceData;
}

// --- analytics -----------------------------------------------------------------------------------

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    PushEvent(eventName, value, &param);
}

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams* param) {
    InitBinding();
    // Held-back events go out before this one, which keeps them in order.
    PushCachedEvents();
    // Works on a copy, so the caller's map is untouched. The four keys written below replace any
    // entries of the same name in it.
    AnalyticParams map = param != nullptr ? *param : AnalyticParams{};
    // Counted once per push, ahead of the fan-out, so every back-end receives the same number.
    map["count"] = m_EventCount->IncreaseCount(eventName);
    map["Dx"] = m_Retention->GetCountDate();
    map["Dy"] = m_Retention->GetCountDay();
    map["cumulative_revenue"] = m_ServiceData->revTotalAd;
    for (const auto& backend : m_ListAnalytics) {
        backend->PushEvent(eventName, value, map);
    }
    if (m_Modules.milestoneAd) {
        // Read after the count above was raised, so the current show is included. With 3 full and
        // 2 reward shows stored, another "show_full_ad" reports 4 for INTER and 6 for
        // INTER_N_REWARD.
        const int full = GetEventCount("show_full_ad");
        const int reward = GetEventCount("show_reward_ad");
        if (eventName == "show_full_ad") {
            m_Modules.milestoneAd(*this, RevAdType::INTER, full);
            m_Modules.milestoneAd(*this, RevAdType::INTER_N_REWARD, full + reward);
        } else if (eventName == "show_reward_ad") {
            m_Modules.milestoneAd(*this, RevAdType::REWARD, reward);
            m_Modules.milestoneAd(*this, RevAdType::INTER_N_REWARD, full + reward);
        }
    }
    // The default hook is created at the first push that finds none, so one assigned earlier by
    // game code is kept. It runs after the back-ends have the event.
    if (!onPushEvent && m_Modules.defaultPushHook) {
        onPushEvent = m_Modules.defaultPushHook(*this);
    }
    if (onPushEvent) {
        onPushEvent(eventName);
    }
}

void ServicesController::PushCachedEvents() {
    for (const auto& backend : m_ListAnalytics) {
        backend->PushCachedEvents();
    }
}

void ServicesController::SetUserProperty(const std::string& name, const std::string& property) {
    for (const auto& backend : m_ListAnalytics) {
        backend->SetUserProperty(name, property);
    }
}

int ServicesController::GetEventCount(const std::string& eventName) {
    InitBinding();
    return m_EventCount->GetCount(eventName);
}

// --- time, saving, review, support mail ----------------------------------------------------------

void ServicesController::RequestTimeServer() {
    engine::ObjectHandle<ServicesController> self(this);
    TimeServer().RequestTimeNow([self](bool ok) {
        if (ServicesController* hub = self.Get()) {
            hub->OnTimeFetched(ok);
        }
    });
}

void ServicesController::SaveData() {
    InitBinding();
    // The record must be put into the store before the flushes, or Save would write the previous
    // copy.
    DataSecure().SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    DataNormal().Save();
    DataSecure().Save();
}

void ServicesController::RateUs() {
    platform::LogWarning("rate us");
    if (!m_Review || !m_HasReviewTicket) {
        return;
    }
    m_Review->LaunchReviewFlow([](const std::string& error) {
        if (!error.empty()) {
            platform::LogError("launch review error:" + error);
        }
    });
}

std::string ServicesController::SupportFileText() {
    InitBinding();
    const std::string playerJson = m_Modules.playerRecordJson ? m_Modules.playerRecordJson() : "";
    // The identifier and the log are written as plain text, while the player and service records
    // are encrypted, each with the marker "2" in front.
    return "IDFA:" + m_UserIDFA + "\n\nLog:\n" + Json().ToJson(SaveLog::GetLog()) + "\n\nPlayerData:\n" +
           "2" + SecurityPlayerPrefs::Encrypt(playerJson) + "\n\nServiceData:\n" + "2" +
           SecurityPlayerPrefs::Encrypt(Json().ToJson(*m_ServiceData));
}

void ServicesController::SendEmail() {
    const std::filesystem::path file = platform::DataDir() / "log.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out) {
            out << SupportFileText();
            out.flush();
        }
        if (!out) {
            platform::LogWarning("Log file is in use");
        }
    }
    const ServicesConfig& config = *servicesConfig;
    // With the default product name on Android this gives "Orlix Pour Android Support".
    const std::string subject = config.productName + (config.IsIOS() ? " IOS Support" : " Android Support");
    const std::string body =
        config.productName + " version: " + platform::AppVersion() + "\n" + "\n" + "Hello, " + "\n";
    platform::ComposeMail(config.emailSupport, subject, body, file.string());
}

void ServicesController::SafeInvoke(std::function<void()> task) {
    platform::MainThread().Post(std::move(task));
}

// Lets controllers reach the hub through their base class. The result is null while no hub is
// registered, so callers must check it.
ServicesController* BaseController::Services() const {
    return Controllers::Get<ServicesController>();
}

}  // namespace Orlix
