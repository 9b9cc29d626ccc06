// One event a back-end holds back while its SDK is not ready: name, value and its own copy of the
// parameters as they were pushed.
#pragma once

#include <string>

#include "services/AnalyticParams.h"

namespace Orlix {

struct AnalyticEventData {
    std::string eventName;
    float value = 1.0f;
    AnalyticParams param;
};

}  // namespace Orlix
