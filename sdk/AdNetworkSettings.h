// How the simulated ad network behaves: the `adNetwork` section of assets/config/sdk.json.
//
// Fill rate, eCPM range (US dollars per thousand impressions) and countdown per unit kind, one load
// latency range with a load timeout, and the seed of every draw, so that runs repeat.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace sdk {

struct AdNetworkSettings {
    struct Unit {
        // Chance in [0, 1] that a load is filled.
        float fillRate = 1.0f;
        float ecpmMin = 1.0f;
        float ecpmMax = 1.0f;
        // Full-screen kinds: seconds the advert plays; a rewarded advert pays once it has played them.
        float countdownSeconds = 5.0f;
        // Full-screen kinds: seconds after the start from which the close button is shown.
        float closeAfterSeconds = 5.0f;
    };

    std::uint32_t seed = 1;
    float latencyMinSeconds = 0.0f;
    float latencyMaxSeconds = 0.0f;
    // A load that would take longer fails once this much time has passed.
    float loadTimeoutSeconds = 10.0f;
    // Banners: seconds of display between two paid impressions.
    float bannerRefreshSeconds = 30.0f;
    // Density-independent height of a full-width banner.
    float bannerHeightDp = 50.0f;
    float screenDensity = 1.0f;
    bool networkReachable = true;
    std::string countryCode = "US";
    Unit banner;
    Unit interstitial;
    Unit rewarded;

    // The same settings with loads answered at once (runs on the fixed-step clock).
    AdNetworkSettings WithoutLatency() const;

    // The section's settings, or an error naming `file` and the field at fault. A missing member, a
    // wrong type, a fill rate outside 0-1 or a negative latency, eCPM or countdown is refused.
    static platform::Result<AdNetworkSettings> Parse(const nlohmann::json& section, const std::string& file);
};

}  // namespace sdk
