// The designer's service configuration (assets/config/services.json): SDK identifiers, the A/B tests,
// the analytics tables, the addresses the hub hands off to the browser and the mail composer, and a
// few build switches.
//
// Read-only after loading, except the A/B tests' IsActive flags, which SetActiveAbByVersion sets in
// memory at start. Loaded by ServicesConfigLoader; every module reads its settings from here.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/JsonRecord.h"
#include "services/ABTestConfig.h"
#include "services/ABTestTable.h"
#include "services/AdjustAnalyticEventConfig.h"
#include "services/AdsConfig.h"

// An entry of the remote store; only keyName is read by the game.
struct RemoteConfigData {
    std::string keyName;
    std::string remoteKeyAndroid;
    std::string remoteKeyIOS;
    std::string testValue;
};

// The revenue-percentile events.
struct PercentileEventConfig {
    struct Param {
        // "percentile_" + country in lower case + "_d" + days.
        std::string eventName;
        std::string country;
        float revAndroid = 0.0f;
        float revIOS = 0.0f;
        // Not stored: the day count read out of eventName; -1 not yet read, -2 unreadable.
        int m_Day = -1;
    };
    std::string url;
    std::vector<Param> listParam;
};

struct ServicesConfig {
    struct VersionConfig {
        std::string version = "1.0.0";
        // The key of the one A/B test active in that version.
        std::string abTest = "AB_20220414";
    };
    struct PlatformConfig {
        std::string androidID;
        std::string iosID;
    };

    int bundleVersion = 0;
    bool isVersionByPlatform = false;
    // Compared in lower case with "ios"; anything else is the Android entry.
    std::string platform = "android";
    VersionConfig versionAndroid;
    VersionConfig versionIOS;
    std::vector<ABTestConfig> abTestConfigs;
    // What each test's variants and result write into the flags, one row per test of abTestConfigs
    // (the file's abTestTable, read by ServicesConfigLoader after the members below).
    Orlix::ABTestTable abTestTable;
    bool IsTestNoAnalytic = false;
    bool IsNoAds = false;
    bool IsEditorAdsLoaded = false;
    AdsConfig ApplovinConfig;
    PlatformConfig adjustConfig;
    std::optional<AdjustAnalyticEventConfig> adjustEventConfig;
    std::optional<RemoteConfigData> remoteCustomEventFirebase;
    std::optional<PercentileEventConfig> percentileEventConfig;
    std::vector<RemoteConfigData> remoteConfigs;
    std::string emailSupport;
    std::string firebaseSDKVersion;

    // The desktop's hand-off addresses and the product's name; https: (and mailto:) only.
    std::string productName = "Orlix Pour";
    std::string reviewUrl;
    std::string privacyPolicyUrl;

    bool IsIOS() const;
    const VersionConfig& GetPlatformVersion() const;
    // versionIOS when `platformName` in lower case is "ios", else versionAndroid.
    const VersionConfig& GetPlatformVersion(const std::string& platformName) const;
    // With isVersionByPlatform: only the tests whose key is the version entry's abTest stay active.
    void SetActiveAbByVersion();
    // The ad network's entry of the platform in use.
    AdsPlatformConfig& ApplovinPlatformConfig();
};

template <>
struct platform::JsonRecord<RemoteConfigData> {
    using T = RemoteConfigData;
    static constexpr auto fields =
        std::tuple{JsonField{"keyName", &T::keyName}, JsonField{"remoteKeyAndroid", &T::remoteKeyAndroid},
                   JsonField{"remoteKeyIOS", &T::remoteKeyIOS}, JsonField{"testValue", &T::testValue}};
};

template <>
struct platform::JsonRecord<PercentileEventConfig::Param> {
    using T = PercentileEventConfig::Param;
    static constexpr auto fields =
        std::tuple{JsonField{"eventName", &T::eventName}, JsonField{"country", &T::country},
                   JsonField{"revAndroid", &T::revAndroid}, JsonField{"revIOS", &T::revIOS}};
};

template <>
struct platform::JsonRecord<PercentileEventConfig> {
    using T = PercentileEventConfig;
    static constexpr auto fields =
        std::tuple{JsonField{"url", &T::url}, JsonField{"listParam", &T::listParam}};
};

template <>
struct platform::JsonRecord<ServicesConfig::VersionConfig> {
    using T = ServicesConfig::VersionConfig;
    static constexpr auto fields =
        std::tuple{JsonField{"version", &T::version}, JsonField{"abTest", &T::abTest}};
};

template <>
struct platform::JsonRecord<ServicesConfig::PlatformConfig> {
    using T = ServicesConfig::PlatformConfig;
    static constexpr auto fields =
        std::tuple{JsonField{"androidID", &T::androidID}, JsonField{"iosID", &T::iosID}};
};

template <>
struct platform::JsonRecord<ServicesConfig> {
    using T = ServicesConfig;
    static constexpr auto fields =
        std::tuple{JsonField{"bundleVersion", &T::bundleVersion},
                   JsonField{"isVersionByPlatform", &T::isVersionByPlatform},
                   JsonField{"platform", &T::platform},
                   JsonField{"versionAndroid", &T::versionAndroid},
                   JsonField{"versionIOS", &T::versionIOS},
                   JsonField{"abTestConfigs", &T::abTestConfigs},
                   JsonField{"IsTestNoAnalytic", &T::IsTestNoAnalytic},
                   JsonField{"IsNoAds", &T::IsNoAds},
                   JsonField{"IsEditorAdsLoaded", &T::IsEditorAdsLoaded},
                   JsonField{"ApplovinConfig", &T::ApplovinConfig},
                   JsonField{"adjustConfig", &T::adjustConfig},
                   JsonField{"adjustEventConfig", &T::adjustEventConfig},
                   JsonField{"remoteCustomEventFirebase", &T::remoteCustomEventFirebase},
                   JsonField{"percentileEventConfig", &T::percentileEventConfig},
                   JsonField{"remoteConfigs", &T::remoteConfigs},
                   JsonField{"emailSupport", &T::emailSupport},
                   JsonField{"firebaseSDKVersion", &T::firebaseSDKVersion},
                   JsonField{"productName", &T::productName},
                   JsonField{"reviewUrl", &T::reviewUrl},
                   JsonField{"privacyPolicyUrl", &T::privacyPolicyUrl}};
};
