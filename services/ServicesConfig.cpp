/*
 * Picks the Android or iOS half of the configuration by a case-insensitive platform name, and
 * narrows the A/B tests to the one that the chosen version entry names.
 */
#include "services/ServicesConfig.h"

#include <algorithm>
#include <cctype>

namespace Orlix {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // such as the bytes of UTF-8 text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool ServicesConfig::IsIOS() const {
    return Lower(platform) == "ios";
}

const ServicesConfig::VersionConfig& ServicesConfig::GetPlatformVersion() const {
    return GetPlatformVersion(platform);
}

const ServicesConfig::VersionConfig& ServicesConfig::GetPlatformVersion(
    const std::string& platformName) const {
    return Lower(platformName) == "ios" ? versionIOS : versionAndroid;
}

void ServicesConfig::SetActiveAbByVersion() {
    if (!isVersionByPlatform) {
        return;
    }
    const std::string& active = GetPlatformVersion().abTest;
    for (ABTestConfig& test : abTestConfigs) {
        // The flag is written both ways, so when no key equals abTest all the tests end up
        // inactive.
        test.IsActive = test.KeyName == active;
    }
}

AdsPlatformConfig& ServicesConfig::ApplovinPlatformConfig() {
    return IsIOS() ? ApplovinConfig.ios : ApplovinConfig.android;
}

}  // namespace Orlix
