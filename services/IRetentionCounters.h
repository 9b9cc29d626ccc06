// The two install-level counters every analytics event carries ("Dx", "Dy"), updated after each
// successful server-time check.
#pragma once

namespace Orlix {

class IRetentionCounters {
public:
    virtual ~IRetentionCounters() = default;

    virtual void UpdateTimeNow() = 0;
    // The retention date count, pushed as "Dx".
    virtual int GetCountDate() = 0;
    // The retention day number, pushed as "Dy".
    virtual int GetCountDay() = 0;
};

}  // namespace Orlix
