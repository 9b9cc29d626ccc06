// Pushes of the screens' analytics events through the service hub: each carries the level map
// ("level" = the level number the play screen shows), read when it is pushed.
#pragma once

#include <string>

#include "services/AnalyticParams.h"

namespace Orlix::ScreenAnalytics {

// The level map of the player's current level.
AnalyticParams LevelParams();
// Pushes `name` with value 1 and the level map; nothing without a hub.
void PushLevelEvent(const std::string& name);
// Pushes `name` with value 1 and `params`; nothing without a hub.
void Push(const std::string& name, const AnalyticParams& params);

}  // namespace Orlix::ScreenAnalytics
