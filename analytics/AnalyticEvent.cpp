#include "analytics/AnalyticEvent.h"

#include "services/ServicesController.h"

namespace Orlix {

// The hub's entry for a whole event lives beside the event type it takes: the hub sits below the
// event classes and sees them only by reference.
void ServicesController::PushEvent(const Orlix::TrackingEvent::AnalyticEvent& evt) {
    const std::optional<AnalyticParams> params = evt.GetParams();
    PushEvent(evt.Name(), evt.GetValue(), params ? &*params : nullptr);
}

}  // namespace Orlix
