/*
 * Level events read the player data from Pool before the hub is looked up, so that data must be in
 * place even when there is no hub and the event is dropped.
 */
#include "ui/ScreenAnalytics.h"

#include "framework/Controllers.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"

namespace Orlix::ScreenAnalytics {

AnalyticParams LevelParams() {
    return AnalyticParams{{"level", Pool::Get<PlayerSecret>()->levelUser()}};
}

void PushLevelEvent(const std::string& name) {
    Push(name, LevelParams());
}

void Push(const std::string& name, const AnalyticParams& params) {
    if (ServicesController* services = Controllers::Get<ServicesController>()) {
        services->PushEvent(name, 1.0f, params);
    }
}

}  // namespace Orlix::ScreenAnalytics
