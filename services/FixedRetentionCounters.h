// The inert retention counters: both stay at 1 (the counters' values at creation).
#pragma once

#include "services/IRetentionCounters.h"

namespace Orlix {

class FixedRetentionCounters final : public IRetentionCounters {
public:
    void UpdateTimeNow() override {}
    int GetCountDate() override { return 1; }
    int GetCountDay() override { return 1; }
};

}  // namespace Orlix
