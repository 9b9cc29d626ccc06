// The shipped service configuration (assets/config/services.json), loaded once per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServicesConfigLoader.h"

namespace services_test {

// An empty configuration, with a test failure, when the file does not load.
inline const ServicesConfig& ShippedServicesConfig() {
    static const ServicesConfig config = [] {
        std::string error;
        auto loaded = ServicesConfigLoader::LoadDefault(error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : ServicesConfig{};
    }();
    return config;
}

// The keys of its A/B tests, oldest first.
inline std::vector<std::string> ShippedTestKeys() {
    std::vector<std::string> keys;
    for (const ABTestConfig& test : ShippedServicesConfig().abTestConfigs) {
        keys.push_back(test.KeyName);
    }
    return keys;
}

}  // namespace services_test
