// The service hub: binds every platform service and hands the others their interfaces.
//
// For now it holds the service configuration, registers itself in Controllers and offers the
// operations gameplay calls (analytics pushes, user properties, rewarded adverts) with their
// development-build behaviour: a rewarded advert is granted at once, and every event and property
// is written to the log ("PushEvent: name value", "SetUserProperty: name=value"). The service
// binding, timers and event handling join it later. It derives from engine::Behaviour directly,
// not from the controller base.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/EventHooks.h"
#include "services/AnalyticParams.h"

struct ServicesConfig;

// The analytics event types sit above the hub; it takes them by reference.
namespace Orlix::TrackingEvent {
class AnalyticEvent;
}  // namespace Orlix::TrackingEvent

class ServicesController : public engine::Cloneable<ServicesController, engine::Behaviour>,
                           public Orlix::IController,
                           public virtual Orlix::IEventBehaviour {
public:
    ServicesController() = default;
    ServicesController(const ServicesController& other) = default;

    // Designer-set service configuration, read-only; the dispatcher passes it to the consent screen.
    std::shared_ptr<const ServicesConfig> servicesConfig;

    bool IsActive() const override;
    void LocateController() override;

    // Pushes a class event: its name, value and parameters. Defined beside the event type, in analytics/.
    void PushEvent(const Orlix::TrackingEvent::AnalyticEvent& evt);
    // Pushes a named event; params may be empty.
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& params = {});
    void SetUserProperty(const std::string& name, const std::string& property);
    // Plays a rewarded advert: close when the reward is earned, skip otherwise (either may be empty);
    // isResetInterCD restarts the interstitial interval. The development build grants at once.
    void ShowRewardAds(std::function<void()> close, std::function<void()> skip, bool isResetInterCD);
    // Number of events pushed since start (tools and tests).
    int PushedEventCount() const { return m_PushedEventCount; }

private:
    int m_PushedEventCount = 0;
};
