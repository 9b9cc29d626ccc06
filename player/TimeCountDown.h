// A persisted countdown on the device's local clock: when it ends, and whether it repeats.
//
// Used for the next life and for the end of the infinite-lives period (LiveData). Because it is a
// local date-time, time spent with the app closed counts.
#pragma once

#include <string>
#include <tuple>

#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

namespace Orlix {

class TimeCountDown {
public:
    platform::DateTime timeDone;
    bool isCountLoop = false;

    TimeCountDown() = default;
    explicit TimeCountDown(bool countLoop) : isCountLoop(countLoop) {}

    // timeDone - now; negative once past; zero for a countdown never set (timeDone the zero date).
    platform::TimeSpan Delta() const;
    bool IsCountDone() const;
    // The remaining time as "mm:ss" below an hour, "hh:mm:ss" below a day, empty otherwise.
    std::string TimeShow() const;

    // timeDone = now + seconds.
    void SetTimeDone(double seconds);
    // 0 while running. Once ended: 1 for a countdown that does not loop (it stays ended); for a looping
    // one, the number of whole periods that have ended (overdue / period + 1), and the countdown moves
    // on to the next multiple of the period after the old timeDone. A period below one second counts as
    // one second.
    int GetCountDoneTimes(int period);
    void SetCountLoop(bool countLoop) { isCountLoop = countLoop; }

    bool operator==(const TimeCountDown&) const = default;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::TimeCountDown> {
    static constexpr auto fields = std::tuple{JsonField{"timeDone", &Orlix::TimeCountDown::timeDone},
                                              JsonField{"isCountLoop", &Orlix::TimeCountDown::isCountLoop}};
    static constexpr auto computed =
        std::tuple{JsonComputed{"Delta", &Orlix::TimeCountDown::Delta},
                   JsonComputed{"TimeShow", &Orlix::TimeCountDown::TimeShow},
                   JsonComputed{"IsCountDone", &Orlix::TimeCountDown::IsCountDone}};
};
