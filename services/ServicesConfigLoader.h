// Reads the designer's service configuration (assets/config/services.json) and checks it before the
// hub relies on it.
//
// Every failure names the file and the field ("config/services.json: abTestConfigs[3].ListRandomRatio:
// expected an array"). Required members: bundleVersion, abTestConfigs, emailSupport, reviewUrl,
// privacyPolicyUrl; both addresses must be https: ones and the support address a plain e-mail address.
// The A/B table (abTestTable) must hold one row per test of abTestConfigs (ABTestTable::Read).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/ServicesConfig.h"

struct ServicesConfigLoader {
    static constexpr std::string_view kAssetPath = "config/services.json";

    // The configuration, or nothing with `error` set; `sourceName` starts every error message.
    static std::optional<ServicesConfig> Parse(std::string_view text, std::string_view sourceName,
                                               std::string& error);
    static std::optional<ServicesConfig> LoadFile(const std::filesystem::path& path, std::string& error);
    // LoadFile on the assets' config/services.json.
    static std::optional<ServicesConfig> LoadDefault(std::string& error);
};
