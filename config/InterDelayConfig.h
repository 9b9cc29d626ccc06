// The designer's thresholds that lengthen the spacing between interstitial adverts as more are shown.
#pragma once

#include <cstdint>

namespace Orlix {

struct InterDelayConfig {
    // Interstitials shown today from which the spacing is 30, 45, 60, 90 or 120 seconds;
    // 0 switches a threshold off. inter30CountRequire is carried but never read: 30 s is the floor.
    std::int32_t inter30CountRequire = 0;
    std::int32_t inter45CountRequire = 0;
    std::int32_t inter60CountRequire = 0;
    std::int32_t inter90CountRequire = 0;
    std::int32_t inter120CountRequire = 0;

    bool operator==(const InterDelayConfig&) const = default;
};

}  // namespace Orlix
