// How the server-time client reports a check: from the device clock only, from the server only, or
// mixed.
#pragma once

#include <cstdint>

namespace Orlix {

enum class TimeCheckType : std::int32_t { AllOffline = 0, AllOnline = 1, Mix = 2 };

}  // namespace Orlix
