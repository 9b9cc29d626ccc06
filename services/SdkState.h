// The set-up state of one third-party SDK.
#pragma once

namespace Orlix {

enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

}  // namespace Orlix
