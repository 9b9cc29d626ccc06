// Reads the designer's service configuration (assets/config/services.json) and checks it before the
// hub relies on it.
//
// Every failure names the file and the field ("config/services.json: abTestConfigs[3].ListRandomRatio:
// expected an array"). Required members: bundleVersion, abTestConfigs, emailSupport, reviewUrl,
// privacyPolicyUrl; both addresses must be https: ones and the support address a plain e-mail address.
// The A/B table (abTestTable) must hold one row per test of abTestConfigs (ABTestTable::Read).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "services/ServicesConfig.h"

namespace Orlix {

struct ServicesConfigLoader {
    static constexpr std::string_view kAssetPath = "config/services.json";

    // The configuration, or why not; `sourceName` starts every error message.
    static platform::Result<ServicesConfig> Parse(std::string_view text, std::string_view sourceName);
    static platform::Result<ServicesConfig> LoadFile(const std::filesystem::path& path);
    // LoadFile on the assets' config/services.json.
    static platform::Result<ServicesConfig> LoadDefault();
};

}  // namespace Orlix
