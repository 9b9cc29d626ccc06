/*
 * Turns the time left until the unlock moment into whole seconds and mm:ss text; 61.2 seconds left
 * round up to 62 and read 01:02.
 */
#include "shop/RewardLockout.h"

#include <cmath>
#include <cstdio>

namespace Orlix {

int RewardLockout::SecondsLeft(double now) const {
    if (!IsLocked(now)) {
        return 0;
    }
    return static_cast<int>(std::ceil(m_LockedUntil - now));
}

std::string RewardLockout::Countdown(double now) const {
    const int left = SecondsLeft(now);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", left / 60, left % 60);
    return text;
}

}  // namespace Orlix
