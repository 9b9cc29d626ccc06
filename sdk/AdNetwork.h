// The ad-mediation SDK, desktop stand-in: a simulated ad network with one banner, one interstitial and
// one rewarded unit, behaving like a real one from the game's side.
//
// Loads are filled or not by the configured fill rate and answered after a drawn latency on the
// stand-ins' thread (a load slower than the timeout fails with TIMEOUT). Every draw (fill, latency,
// eCPM, the creative) comes from one seeded generator on the calling thread, so runs repeat. A shown
// full-screen advert is a house advert that the game draws over itself (CurrentDisplay) and plays
// forward with Advance; the player closes it with Close once CanClose. A rewarded advert pays its
// reward only when played to its end. Each impression reports its revenue (eCPM / 1000) through the
// revenue notification. Notifications arrive on the stand-ins' thread.
//
// Process-wide state, safe from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/AdNetworkSettings.h"

namespace sdk {

class AdNetwork {
public:
    enum class Format { Banner, Interstitial, Rewarded };
    enum class BannerPosition { TopCenter, BottomCenter };

    // The error codes of the failure notifications.
    static constexpr int NO_FILL = 204;
    static constexpr int TIMEOUT = -1001;
    static constexpr int NOT_READY = -24;

    // What a revenue notification carries.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string networkName;
        std::string placement;
        double revenue = 0.0;
    };

    // Every member may be empty; each is called on the stand-ins' thread.
    struct Callbacks {
        std::function<void(const std::string&)> onBannerLoaded;
        std::function<void(const std::string&, int)> onBannerLoadFailed;
        std::function<void(const std::string&)> onBannerClicked;
        std::function<void(const std::string&)> onBannerExpanded;
        std::function<void(const std::string&)> onBannerCollapsed;
        std::function<void(const AdInfo&)> onBannerRevenuePaid;
        std::function<void(const std::string&)> onInterstitialLoaded;
        std::function<void(const std::string&, int)> onInterstitialLoadFailed;
        std::function<void(const std::string&, int)> onInterstitialDisplayFailed;
        std::function<void(const std::string&)> onInterstitialHidden;
        std::function<void(const AdInfo&)> onInterstitialRevenuePaid;
        std::function<void(const std::string&)> onRewardedLoaded;
        std::function<void(const std::string&, int)> onRewardedLoadFailed;
        std::function<void(const std::string&, int)> onRewardedDisplayFailed;
        std::function<void(const std::string&)> onRewardedHidden;
        std::function<void(const std::string&)> onRewardedReceivedReward;
        std::function<void(const AdInfo&)> onRewardedRevenuePaid;
    };

    // A full-screen advert on screen, as its view draws it.
    struct Display {
        Format format = Format::Interstitial;
        std::string adUnitIdentifier;
        // Seconds played so far, and the advert's length.
        float elapsed = 0.0f;
        float countdownSeconds = 0.0f;
        float closeAfterSeconds = 0.0f;
        // Which of the game's looks the house advert shows (an index the view maps).
        int creative = 0;
        float SecondsLeft() const { return countdownSeconds > elapsed ? countdownSeconds - elapsed : 0.0f; }
        bool CanClose() const { return elapsed >= closeAfterSeconds; }
        bool IsWatchedToEnd() const { return elapsed >= countdownSeconds; }
    };

    // The banner strip as its view draws it.
    struct BannerState {
        bool visible = false;
        bool loaded = false;
        BannerPosition position = BannerPosition::BottomCenter;
        int creative = 0;
    };

    // Replaces the behaviour (tests; the game reads the file's section once, see LoadSettings) and
    // forgets every unit's state. Call while no notification is due.
    static void Configure(const AdNetworkSettings& settings);
    // The `adNetwork` section of the stand-ins' settings, or an error naming the file and the field.
    static platform::Result<AdNetworkSettings> LoadSettings();
    static AdNetworkSettings CurrentSettings();

    static void SetSdkKey(const std::string& key);
    static void SetVerboseLogging(bool enabled);
    static bool IsVerboseLogging();
    // Starts the SDK; onInitialized runs on the stand-ins' thread with the consent-dialog state
    // (0 unknown, 1 applies, 2 does not apply). Without a key the SDK never initialises.
    static void Initialize(std::function<void(int)> onInitialized);
    static bool IsInitialized();
    // Whether adverts may be personalised; false asks the network for non-personalised adverts only.
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void SetCallbacks(Callbacks callbacks);
    static std::string CountryCode();
    static bool IsNetworkReachable();
    static float AdaptiveBannerHeight();
    static float ScreenDensity();

    static void CreateBanner(const std::string& unit, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& unit, unsigned rgba);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static BannerState Banner();
    // The player tapped the banner.
    static void ClickBanner();

    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    static void ShowInterstitial(const std::string& unit, const std::string& placement = "");
    static void LoadRewarded(const std::string& unit);
    static bool IsRewardedReady(const std::string& unit);
    static void ShowRewarded(const std::string& unit, const std::string& placement = "");

    // The full-screen advert on screen, if any.
    static std::optional<Display> CurrentDisplay();
    // Plays the advert on screen and the banner forward by `seconds` of real time (main thread, once
    // a frame): a rewarded advert reaching its end pays its reward, a banner pays each refresh.
    static void Advance(float seconds);
    // Closes the advert on screen when its close button is shown; answers whether it closed.
    static bool Close();

    // Back to a never-started SDK with the given settings' defaults (tests).
    static void Reset();
};

}  // namespace sdk
