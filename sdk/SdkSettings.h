// The behaviour of every SDK stand-in, read from assets/config/sdk.json: how long each one takes to
// answer and whether it fails, so that the game's failure paths can be exercised for real.
//
// The file has one section per stand-in; `adNetwork` is kept as it stands for the simulated ad
// network. A missing or malformed file stops nothing: the stand-ins answer at once and succeed, and
// the problem is logged once. Set process-wide (tests install their own).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace sdk {

struct SdkSettings {
    struct ProductAnalytics {
        float latencySeconds = 0.0f;
        bool fail = false;
        // The dependency status named when the check fails.
        std::string failStatus = "UnavailableOther";
    };
    struct Social {
        float latencySeconds = 0.0f;
        bool fail = false;
        // The SDK reports itself initialised before anyone starts it.
        bool alreadyInitialized = false;
        std::string version = "desktop-social 1.0";
    };
    struct Attribution {
        float latencySeconds = 0.0f;
        bool fail = false;
    };
    struct Consent {
        float latencySeconds = 0.0f;
        bool fail = false;
        // 0 unknown, 1 the consent dialog applies to this user, 2 it does not.
        int consentDialogState = 1;
    };
    struct Review {
        float latencySeconds = 0.0f;
        bool fail = false;
    };
    struct AdvertisingId {
        float latencySeconds = 0.0f;
        bool trackingAuthorized = true;
    };

    ProductAnalytics productAnalytics;
    Social social;
    Attribution attribution;
    Consent consent;
    Review review;
    AdvertisingId advertisingId;
    // The simulated ad network's own section, unread here.
    nlohmann::json adNetwork = nlohmann::json::object();

    // The same settings with every latency 0: for runs on the fixed-step clock, whose timings must not
    // depend on the machine (answers still come from the stand-ins' thread where they always do).
    SdkSettings WithoutLatency() const;

    // The settings, or an error naming the file and the field.
    static platform::Result<SdkSettings> Load(const std::filesystem::path& path);
};

// The settings in use: those installed, else assets/config/sdk.json read on first use.
const SdkSettings& Settings();
// Replaces the settings in use (main thread, before the stand-ins are used); nullopt re-reads the file.
void SetSettings(std::optional<SdkSettings> settings);

}  // namespace sdk
