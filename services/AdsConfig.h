// The ad network's identifiers per platform, as the designer sets them in the services configuration.
#pragma once

#include <string>
#include <tuple>

#include "platform/JsonRecord.h"

namespace Orlix {

// Holds one set of ad identifiers for Android and one for iOS, and describes both to the JSON
// layer. AdsConfig nests two AdsPlatformConfig values, so its field list relies on the inner
// type's JsonRecord.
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

}  // namespace Orlix

// The quoted names are the JSON member names, so renaming a C++ member leaves the configuration
// file's format as it was.
template <>
struct platform::JsonRecord<Orlix::AdsPlatformConfig> {
    static constexpr auto fields =
        std::tuple{JsonField{"appID", &Orlix::AdsPlatformConfig::appID},
                   JsonField{"interstitialID", &Orlix::AdsPlatformConfig::interstitialID},
                   JsonField{"bannerID", &Orlix::AdsPlatformConfig::bannerID},
                   JsonField{"rewardID", &Orlix::AdsPlatformConfig::rewardID}};
};

template <>
struct platform::JsonRecord<Orlix::AdsConfig> {
    static constexpr auto fields = std::tuple{JsonField{"android", &Orlix::AdsConfig::android},
                                              JsonField{"ios", &Orlix::AdsConfig::ios}};
};
