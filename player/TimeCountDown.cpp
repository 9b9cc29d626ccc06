/*
 * Turns the stored end time into a remaining time, an ended or not ended answer, a clock text and
 * a count of ended periods. Delta reads the local clock afresh and the other readings build on it.
 * SetTimeDone starts a countdown; GetCountDoneTimes is the reading that also changes state, since
 * it moves timeDone on when the countdown loops.
 */
#include "player/TimeCountDown.h"

#include <cstdio>
#include <limits>

namespace Orlix {

using platform::DateTime;
using platform::TimeSpan;

TimeSpan TimeCountDown::Delta() const {
    // A countdown never set (the zero date) has nothing left, rather than minus two thousand years.
    if (timeDone == DateTime()) {
        return TimeSpan(0);
    }
    return timeDone - DateTime::Now();
}

bool TimeCountDown::IsCountDone() const {
    return Delta().count() <= 0;
}

std::string TimeCountDown::TimeShow() const {
    const std::int64_t ticks = Delta().count();
    const std::int64_t seconds = ticks / DateTime::TicksPerSecond;
    if (ticks >= 86400 * DateTime::TicksPerSecond) {
        return {};
    }
    // A past moment shows its components without a sign.
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    char buffer[32];
    if (ticks < 3600 * DateTime::TicksPerSecond) {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(magnitude / 60 % 60),
                      static_cast<long long>(magnitude % 60));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(magnitude / 3600),
                      static_cast<long long>(magnitude / 60 % 60), static_cast<long long>(magnitude % 60));
    }
    return buffer;
}

void TimeCountDown::SetTimeDone(double seconds) {
    timeDone = DateTime::Now().AddSeconds(seconds);
}

int TimeCountDown::GetCountDoneTimes(int period) {
    if (!IsCountDone()) {
        return 0;
    }
    if (!isCountLoop) {
        return 1;
    }
    const std::int64_t periodTicks =
        static_cast<std::int64_t>(period < 1 ? 1 : period) * DateTime::TicksPerSecond;
    const std::int64_t overdue = (DateTime::Now() - timeDone).count();
    // With a period of 1800 and 4000 seconds overdue, 4000 / 1800 gives 2 and the added 1 makes 3,
    // so timeDone moves 5400 seconds on and ends up 1400 ahead of now.
    const std::int64_t ended = (overdue > 0 ? overdue / periodTicks : 0) + 1;
    timeDone = timeDone + TimeSpan(ended * periodTicks);
    return ended > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(ended);
}

}  // namespace Orlix
