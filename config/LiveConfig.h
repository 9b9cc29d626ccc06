// The designer's lives settings: how many lives, how fast they come back, what a refill costs.
#pragma once

#include "engine/math/Color.h"

namespace Orlix {

struct LiveConfig {
    int maxLive = 5;
    // Seconds for one life to come back (at least 1).
    int countdownTime = 1800;
    // Seconds an infinite-lives period lasts.
    int countdownInfiniteTime = 3600;
    // Gold price of a full refill.
    int goldRefill = 300;
    // Colour of the countdown text in the normal and the infinite state.
    engine::Color normalColor = engine::Color::white();
    engine::Color infiniteColor = engine::Color::FromRgba8(255, 214, 64);

    bool operator==(const LiveConfig&) const = default;
};

}  // namespace Orlix
