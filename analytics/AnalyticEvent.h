// The base of the analytics event classes: a name, a value and a parameter map, each read when the
// event is pushed (ServicesController::PushEvent), not when it is made.
//
// The three operations are virtual, in this order: Name, GetValue, GetParams. A subclass that adds
// parameters calls its base's GetParams and adds its own keys, so a later key of the same name
// wins. GetParams answers a new map on every call; nullopt means "no map" (the hub then uses a
// new one).
#pragma once

#include <optional>
#include <string>

#include "services/AnalyticParams.h"

namespace Orlix::TrackingEvent {

class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;

    virtual std::string Name() const { return "EVENT"; }
    virtual float GetValue() const { return 1.0f; }
    virtual std::optional<AnalyticParams> GetParams() const { return AnalyticParams{}; }
};

}  // namespace Orlix::TrackingEvent
