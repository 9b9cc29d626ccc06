#include "analytics/AnalyticEvent.h"

#include "framework/Pool.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"

namespace Orlix::TrackingEvent {

AnalyticEvent LevelEvent(const std::string& name) {
    return AnalyticEvent(name, 1.0f, Params{{"level", Pool::Get<PlayerSecret>()->levelUser()}});
}

AnalyticEvent GameOver(int countMove) {
    return AnalyticEvent("game_over", 1.0f,
                         Params{{"level", Pool::Get<PlayerSecret>()->levelUser()}, {"move", countMove}});
}

}  // namespace Orlix::TrackingEvent

// The hub's entry for a whole event lives beside the event type it takes.
void ServicesController::PushEvent(const Orlix::TrackingEvent::AnalyticEvent& evt) {
    PushEvent(evt.Name, evt.GetValue(), evt.GetParams());
}
