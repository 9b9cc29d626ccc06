// The lock-out of the shop's advert button: after a paid advert the button stays locked for a
// designer-set time and shows the time left as mm:ss.
//
// Times are seconds on one monotonic clock that the caller reads (the engine's real time in the
// game, so that a paused or slowed game still counts down).
#pragma once

#include <string>

namespace Orlix {

class RewardLockout {
public:
    // Locks the button for `duration` seconds from `now` (a duration of 0 or less does not lock).
    void Start(double now, double duration) { m_LockedUntil = duration > 0.0 ? now + duration : 0.0; }
    void Clear() { m_LockedUntil = 0.0; }
    bool IsLocked(double now) const { return now < m_LockedUntil; }
    // Whole seconds left, rounded up, so the text reaches 00:00 only as the button unlocks.
    int SecondsLeft(double now) const;
    // The time left as "mm:ss"; minutes past 99 keep counting ("120:00").
    std::string Countdown(double now) const;

private:
    double m_LockedUntil = 0.0;
};

}  // namespace Orlix
