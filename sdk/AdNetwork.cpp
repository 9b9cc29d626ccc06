/*
 * Simulates an advertising network inside the process: loads draw their outcome from a seeded
 * random generator and are answered later on a worker thread through the registered callbacks. A
 * single state object, guarded by one mutex, holds the settings, the loaded full-screen ads, the
 * banner and the ad on display. A full-screen ad goes from load to show, then through Advance,
 * which counts its time, to Close, which frees the display for the next one. Callbacks run with
 * the mutex released, so a handler may call straight back into the network. Configure and Reset
 * wipe the registered callbacks, so handlers have to be set after them.
 */
#include "sdk/AdNetwork.h"

#include <mutex>
#include <random>

#include "platform/AssetPaths.h"
#include "platform/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

constexpr const char* kNetworkName = "OrlixHouseAds";
// Creative numbers are drawn modulo this count, so they run from 0 to 63.
constexpr int kCreativeCount = 64;

// The result of a filled full-screen load, waiting to be shown. Showing it empties the slot, so
// one load pays for one display.
struct Loaded {
    bool ready = false;
    double ecpm = 0.0;
    int creative = 0;
};

// Everything the network remembers between calls, read and written under g_mutex. Assigning a
// fresh State is how Configure and Reset clear it, so a field added here is cleared with the rest.
struct State {
    AdNetworkSettings settings;
    bool configured = false;
    // Bumped by Configure and Reset: work drawn before then is dropped when it comes due.
    unsigned epoch = 0;
    std::mt19937 random{1};
    std::string sdkKey;
    bool verbose = false;
    // Set on the worker just before the initialization callback runs, not when Initialize is
    // called.
    bool initialized = false;
    bool consent = false;
    AdNetwork::Callbacks callbacks;
    Loaded interstitial;
    Loaded rewarded;
    std::string bannerUnit;
    AdNetwork::BannerState banner;
    double bannerEcpm = 0.0;
    bool bannerLoading = false;
    // True once the current creative has been paid for, so hiding and showing the same banner
    // again does not pay twice. Each successful load starts it afresh.
    bool bannerPaid = false;
    float bannerTimer = 0.0f;
    // Holds a value while a full-screen ad is on screen. Interstitial and rewarded ads share it,
    // so only one of them can be up at a time.
    std::optional<AdNetwork::Display> display;
    double displayEcpm = 0.0;
    // Latches once the reward of the current display has been queued, because Advance keeps
    // running after the ad has been watched to its end.
    bool displayRewarded = false;
};

// Not recursive: the helpers that expect the lock to be held must not take it again, and callbacks
// must not be called under it.
std::mutex g_mutex;
State g_state;

// The file's settings on first use; the defaults (always filled, at once) when it has no valid section.
void EnsureConfigured() {
    if (g_state.configured) {
        return;
    }
    const nlohmann::json section = Settings().adNetwork;
    if (auto parsed = AdNetworkSettings::Parse(section, platform::AssetPath("config/sdk.json").string())) {
        g_state.settings = *parsed;
    }
    g_state.random.seed(g_state.settings.seed);
    // Set even when parsing failed, so the section is not parsed again on every call; only Reset
    // makes the next use read it anew.
    g_state.configured = true;
}

// An empty or reversed range returns min without advancing the generator, so a fixed latency or
// price also shifts which random numbers the later draws receive.
float Draw(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(g_state.random);
}

// The draw starts at 0 and the comparison is strict, so a fill rate of 0 never fills; a rate of
// 0.25 fills about one request in four.
bool DrawFill(float fillRate) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(g_state.random) < fillRate;
}

// Runs `work` on the stand-ins' thread after `seconds`, unless the network was reset meanwhile.
void Later(float seconds, std::function<void()> work) {
    // Read while the caller holds the lock and compared when the work comes due. Work queued at
    // epoch 3 is dropped if a Reset has since moved the state to epoch 4.
    const unsigned epoch = g_state.epoch;
    // Always on the network's thread: callers hold the network's lock.
    RunOnWorker(seconds, [epoch, work = std::move(work)] {
        {
            std::lock_guard lock(g_mutex);
            if (epoch != g_state.epoch) {
                return;
            }
        }
        // Runs after the lock is released, because the work takes the lock itself, at the latest
        // when Notify copies the callbacks.
        work();
    });
}

// Copying lets the handlers run without the lock, and keeps them alive if SetCallbacks replaces
// the set in the middle of a call.
AdNetwork::Callbacks CallbacksCopy() {
    std::lock_guard lock(g_mutex);
    return g_state.callbacks;
}

void Notify(std::function<void(const AdNetwork::Callbacks&)> call) {
    call(CallbacksCopy());
}

// Queues the revenue callback for one impression; the lock must be held because Later reads the
// epoch. An eCPM is the price of a thousand impressions, so 5.0 is reported as 0.005.
void PayLater(AdNetwork::Format format, const std::string& unit, const std::string& placement, double ecpm) {
    AdNetwork::AdInfo info{unit, kNetworkName, placement, ecpm / 1000.0};
    Later(0.0f, [format, info] {
        Notify([&](const AdNetwork::Callbacks& c) {
            const auto& paid = format == AdNetwork::Format::Banner         ? c.onBannerRevenuePaid
                               : format == AdNetwork::Format::Interstitial ? c.onInterstitialRevenuePaid
                                                                           : c.onRewardedRevenuePaid;
            if (paid) {
                paid(info);
            }
        });
    });
}

// A full-screen load: fill, latency and eCPM drawn now, answered later (lock held by the caller).
void LoadFullScreen(AdNetwork::Format format, const std::string& unit) {
    EnsureConfigured();
    const bool isInter = format == AdNetwork::Format::Interstitial;
    const AdNetworkSettings::Unit& config =
        isInter ? g_state.settings.interstitial : g_state.settings.rewarded;
    // The draws happen at request time and in a fixed order: fill, latency, eCPM, creative. With
    // the same seed and the same sequence of requests the results repeat, whatever order the
    // worker answers in; reordering these lines changes every later outcome.
    const bool filled = DrawFill(config.fillRate);
    const float latency = Draw(g_state.settings.latencyMinSeconds, g_state.settings.latencyMaxSeconds);
    const double ecpm = Draw(config.ecpmMin, config.ecpmMax);
    const int creative = static_cast<int>(g_state.random() % kCreativeCount);
    // A timeout outranks a fill. With a limit of 10 seconds, a drawn latency of 12 answers after
    // 10 with TIMEOUT even if the request was filled; a latency of exactly 10 still counts as in
    // time.
    const bool timedOut = latency > g_state.settings.loadTimeoutSeconds;
    const float wait = timedOut ? g_state.settings.loadTimeoutSeconds : latency;
    if (g_state.verbose) {
        platform::Log("AdNetwork: load " + unit + (filled ? " filled" : " not filled") + " in " +
                      std::to_string(latency) + " s" + (timedOut ? " (times out)" : ""));
    }
    Later(wait, [isInter, unit, filled, timedOut, ecpm, creative] {
        const int error = timedOut ? AdNetwork::TIMEOUT : filled ? 0 : AdNetwork::NO_FILL;
        if (error == 0) {
            // The slot is filled before the loaded callback runs, so a handler that asks for
            // readiness or shows the ad at once finds it there. A failed load leaves an ad already
            // in the slot untouched.
            std::lock_guard lock(g_mutex);
            Loaded& slot = isInter ? g_state.interstitial : g_state.rewarded;
            slot = Loaded{true, ecpm, creative};
        }
        Notify([&](const AdNetwork::Callbacks& c) {
            const auto& loaded = isInter ? c.onInterstitialLoaded : c.onRewardedLoaded;
            const auto& failed = isInter ? c.onInterstitialLoadFailed : c.onRewardedLoadFailed;
            if (error == 0 && loaded) {
                loaded(unit);
            } else if (error != 0 && failed) {
                failed(unit, error);
            }
        });
    });
}

void ShowFullScreen(AdNetwork::Format format, const std::string& unit, const std::string& placement) {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    const bool isInter = format == AdNetwork::Format::Interstitial;
    Loaded& slot = isInter ? g_state.interstitial : g_state.rewarded;
    // Refused when nothing is loaded or another full-screen ad is up. The refusal is also reported
    // through the worker, and a loaded ad stays in its slot for a later attempt.
    if (!slot.ready || g_state.display) {
        Later(0.0f, [isInter, unit] {
            Notify([&](const AdNetwork::Callbacks& c) {
                const auto& failed = isInter ? c.onInterstitialDisplayFailed : c.onRewardedDisplayFailed;
                if (failed) {
                    failed(unit, AdNetwork::NOT_READY);
                }
            });
        });
        return;
    }
    const AdNetworkSettings::Unit& config =
        isInter ? g_state.settings.interstitial : g_state.settings.rewarded;
    AdNetwork::Display display;
    display.format = format;
    display.adUnitIdentifier = unit;
    display.countdownSeconds = config.countdownSeconds;
    display.closeAfterSeconds = config.closeAfterSeconds;
    display.creative = slot.creative;
    g_state.display = display;
    g_state.displayEcpm = slot.ecpm;
    g_state.displayRewarded = false;
    // The slot is emptied only after its creative and eCPM have been copied out, and from here the
    // format reports not ready until another load succeeds.
    slot = Loaded{};
    PayLater(format, unit, placement, g_state.displayEcpm);
}

// A banner load or refresh (lock held by the caller).
void LoadBanner() {
    EnsureConfigured();
    const bool filled = DrawFill(g_state.settings.banner.fillRate);
    const float latency = Draw(g_state.settings.latencyMinSeconds, g_state.settings.latencyMaxSeconds);
    const double ecpm = Draw(g_state.settings.banner.ecpmMin, g_state.settings.banner.ecpmMax);
    const int creative = static_cast<int>(g_state.random() % kCreativeCount);
    const bool timedOut = latency > g_state.settings.loadTimeoutSeconds;
    const std::string unit = g_state.bannerUnit;
    // Keeps Advance and a repeated CreateBanner for the same unit from starting a second load
    // while this one is pending.
    g_state.bannerLoading = true;
    Later(timedOut ? g_state.settings.loadTimeoutSeconds : latency, [unit, filled, timedOut, ecpm, creative] {
        const int error = timedOut ? AdNetwork::TIMEOUT : filled ? 0 : AdNetwork::NO_FILL;
        bool pay = false;
        {
            std::lock_guard lock(g_mutex);
            g_state.bannerLoading = false;
            // A failed refresh changes neither the creative nor the loaded flag, so a banner
            // already on screen stays there.
            if (error == 0) {
                g_state.banner.loaded = true;
                g_state.banner.creative = creative;
                g_state.bannerEcpm = ecpm;
                g_state.bannerPaid = false;
                // A banner that loads while visible earns its impression now; one that loads
                // hidden stays unpaid until ShowBanner.
                pay = g_state.banner.visible;
                g_state.bannerPaid = pay;
            }
        }
        Notify([&](const AdNetwork::Callbacks& c) {
            if (error == 0 && c.onBannerLoaded) {
                c.onBannerLoaded(unit);
            } else if (error != 0 && c.onBannerLoadFailed) {
                c.onBannerLoadFailed(unit, error);
            }
        });
        // Queued after the loaded callback has returned, and the lock is taken again because
        // PayLater needs it.
        if (pay) {
            std::lock_guard lock(g_mutex);
            PayLater(AdNetwork::Format::Banner, unit, "", ecpm);
        }
    });
}

}  // namespace

void AdNetwork::Configure(const AdNetworkSettings& settings) {
    std::lock_guard lock(g_mutex);
    // The epoch must survive the wipe. A fresh State starts at 0, which could match the number
    // carried by work queued earlier and let it run against the new state.
    const unsigned epoch = g_state.epoch + 1;
    g_state = State{};
    g_state.epoch = epoch;
    g_state.settings = settings;
    g_state.random.seed(settings.seed);
    g_state.configured = true;
}

platform::Result<AdNetworkSettings> AdNetwork::LoadSettings() {
    return AdNetworkSettings::Parse(Settings().adNetwork, platform::AssetPath("config/sdk.json").string());
}

AdNetworkSettings AdNetwork::CurrentSettings() {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    return g_state.settings;
}

void AdNetwork::SetSdkKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    g_state.sdkKey = key;
}

void AdNetwork::SetVerboseLogging(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_state.verbose = enabled;
}

bool AdNetwork::IsVerboseLogging() {
    std::lock_guard lock(g_mutex);
    return g_state.verbose;
}

// A key that is empty or only whitespace ends the call with no callback at all, so the caller
// cannot count on an answer. Otherwise the answer comes after a drawn latency, to which the load
// timeout does not apply.
void AdNetwork::Initialize(std::function<void(int)> onInitialized) {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    if (g_state.sdkKey.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;
    }
    const float latency = Draw(g_state.settings.latencyMinSeconds, g_state.settings.latencyMaxSeconds);
    // Read now rather than on the worker, so the callback reports the dialog state as it was when
    // Initialize was called.
    const int dialogState = Settings().consent.consentDialogState;
    Later(latency, [onInitialized = std::move(onInitialized), dialogState] {
        {
            std::lock_guard inner(g_mutex);
            g_state.initialized = true;
        }
        if (onInitialized) {
            onInitialized(dialogState);
        }
    });
}

bool AdNetwork::IsInitialized() {
    std::lock_guard lock(g_mutex);
    return g_state.initialized;
}

void AdNetwork::SetHasUserConsent(bool consent) {
    std::lock_guard lock(g_mutex);
    g_state.consent = consent;
}

bool AdNetwork::HasUserConsent() {
    std::lock_guard lock(g_mutex);
    return g_state.consent;
}

void AdNetwork::SetCallbacks(Callbacks callbacks) {
    std::lock_guard lock(g_mutex);
    g_state.callbacks = std::move(callbacks);
}

std::string AdNetwork::CountryCode() {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    return g_state.settings.countryCode;
}

bool AdNetwork::IsNetworkReachable() {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    return g_state.settings.networkReachable;
}

float AdNetwork::AdaptiveBannerHeight() {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    return g_state.settings.bannerHeightDp;
}

float AdNetwork::ScreenDensity() {
    std::lock_guard lock(g_mutex);
    EnsureConfigured();
    return g_state.settings.screenDensity;
}

// Calling again with the same unit while its banner is loaded or loading only moves it. A new
// unit, or one whose load failed, starts a load. Visibility is left as it was, so a banner already
// shown stays shown across a change of unit.
void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    std::lock_guard lock(g_mutex);
    const bool isNew = g_state.bannerUnit != unit;
    g_state.bannerUnit = unit;
    g_state.banner.position = position;
    if (isNew || (!g_state.banner.loaded && !g_state.bannerLoading)) {
        g_state.banner.loaded = false;
        g_state.bannerTimer = 0.0f;
        LoadBanner();
    }
}

void AdNetwork::SetBannerBackgroundColor(const std::string&, unsigned) {}

// Ignored unless the unit is the one given to CreateBanner. Showing may come before the load
// finishes; the impression is then paid when the creative arrives.
void AdNetwork::ShowBanner(const std::string& unit) {
    std::lock_guard lock(g_mutex);
    if (g_state.bannerUnit.empty() || unit != g_state.bannerUnit) {
        return;
    }
    g_state.banner.visible = true;
    if (g_state.banner.loaded && !g_state.bannerPaid) {
        g_state.bannerPaid = true;
        PayLater(Format::Banner, unit, "", g_state.bannerEcpm);
    }
}

void AdNetwork::HideBanner(const std::string& unit) {
    std::lock_guard lock(g_mutex);
    if (unit == g_state.bannerUnit) {
        g_state.banner.visible = false;
    }
}

AdNetwork::BannerState AdNetwork::Banner() {
    std::lock_guard lock(g_mutex);
    return g_state.banner;
}

void AdNetwork::ClickBanner() {
    std::string unit;
    {
        std::lock_guard lock(g_mutex);
        if (!g_state.banner.visible || !g_state.banner.loaded) {
            return;
        }
        unit = g_state.bannerUnit;
        Later(0.0f, [unit] {
            Notify([&](const Callbacks& c) {
                if (c.onBannerClicked) {
                    c.onBannerClicked(unit);
                }
            });
        });
    }
}

void AdNetwork::LoadInterstitial(const std::string& unit) {
    std::lock_guard lock(g_mutex);
    LoadFullScreen(Format::Interstitial, unit);
}

// The unit is not looked at: there is one slot per format, whichever unit loaded it.
bool AdNetwork::IsInterstitialReady(const std::string&) {
    std::lock_guard lock(g_mutex);
    return g_state.interstitial.ready;
}

void AdNetwork::ShowInterstitial(const std::string& unit, const std::string& placement) {
    ShowFullScreen(Format::Interstitial, unit, placement);
}

void AdNetwork::LoadRewarded(const std::string& unit) {
    std::lock_guard lock(g_mutex);
    LoadFullScreen(Format::Rewarded, unit);
}

bool AdNetwork::IsRewardedReady(const std::string&) {
    std::lock_guard lock(g_mutex);
    return g_state.rewarded.ready;
}

void AdNetwork::ShowRewarded(const std::string& unit, const std::string& placement) {
    ShowFullScreen(Format::Rewarded, unit, placement);
}

std::optional<AdNetwork::Display> AdNetwork::CurrentDisplay() {
    std::lock_guard lock(g_mutex);
    return g_state.display;
}

// Moves the display and banner clocks on by the elapsed seconds; nothing else in this code
// advances them. The negated comparison also turns away NaN, which would otherwise stick in the
// timers.
void AdNetwork::Advance(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    std::lock_guard lock(g_mutex);
    if (g_state.display) {
        Display& display = *g_state.display;
        display.elapsed += seconds;
        // The reward is earned by watching, not by closing: it is queued on the step that reaches
        // the end, while the ad is still up.
        if (display.format == Format::Rewarded && display.IsWatchedToEnd() && !g_state.displayRewarded) {
            g_state.displayRewarded = true;
            const std::string unit = display.adUnitIdentifier;
            Later(0.0f, [unit] {
                Notify([&](const Callbacks& c) {
                    if (c.onRewardedReceivedReward) {
                        c.onRewardedReceivedReward(unit);
                    }
                });
            });
        }
    }
    // Time spent hidden does not count towards a refresh, and the timer resumes from where it
    // stopped.
    if (g_state.bannerUnit.empty() || !g_state.banner.visible) {
        return;
    }
    g_state.bannerTimer += seconds;
    // While a load is pending the timer keeps growing, so the refresh starts on the first step
    // after the answer. The excess is dropped: with a 30 second refresh, 29.5 plus 1.0 restarts
    // from 0, not 0.5.
    if (g_state.bannerTimer >= g_state.settings.bannerRefreshSeconds && !g_state.bannerLoading) {
        g_state.bannerTimer = 0.0f;
        LoadBanner();
    }
}

// Returns false and changes nothing when no ad is up or it may not be closed yet. On success the
// display is free at once, while the hidden callback follows on the worker.
bool AdNetwork::Close() {
    std::lock_guard lock(g_mutex);
    if (!g_state.display || !g_state.display->CanClose()) {
        return false;
    }
    // Format and unit are copied out first because the reset destroys the display they are read
    // from.
    const bool isInter = g_state.display->format == Format::Interstitial;
    const std::string unit = g_state.display->adUnitIdentifier;
    g_state.display.reset();
    Later(0.0f, [isInter, unit] {
        Notify([&](const Callbacks& c) {
            const auto& hidden = isInter ? c.onInterstitialHidden : c.onRewardedHidden;
            if (hidden) {
                hidden(unit);
            }
        });
    });
    return true;
}

// Leaves the network unconfigured, so the next call that needs settings reads them from the file
// again. Callbacks, key, consent, loaded ads and any ad on display are gone, and pending answers
// are dropped by the new epoch.
void AdNetwork::Reset() {
    std::lock_guard lock(g_mutex);
    const unsigned epoch = g_state.epoch + 1;
    g_state = State{};
    g_state.epoch = epoch;
}

}  // namespace sdk
