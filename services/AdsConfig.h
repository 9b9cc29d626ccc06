// The ad network's identifiers per platform, as the designer sets them in the services configuration.
#pragma once

#include <string>
#include <tuple>

#include "platform/JsonRecord.h"

struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

template <>
struct platform::JsonRecord<AdsPlatformConfig> {
    static constexpr auto fields = std::tuple{JsonField{"appID", &AdsPlatformConfig::appID},
                                              JsonField{"interstitialID", &AdsPlatformConfig::interstitialID},
                                              JsonField{"bannerID", &AdsPlatformConfig::bannerID},
                                              JsonField{"rewardID", &AdsPlatformConfig::rewardID}};
};

template <>
struct platform::JsonRecord<AdsConfig> {
    static constexpr auto fields =
        std::tuple{JsonField{"android", &AdsConfig::android}, JsonField{"ios", &AdsConfig::ios}};
};
