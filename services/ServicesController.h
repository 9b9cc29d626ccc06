// The service hub: binds every platform service and hands the others their interfaces.
//
// For now it holds the service configuration and registers itself in Controllers; the service
// binding, timers and event handling join it later. It derives from engine::Behaviour directly,
// not from the controller base.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/EventHooks.h"

struct ServicesConfig;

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
};
