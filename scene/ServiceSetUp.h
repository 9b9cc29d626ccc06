// The composition root of the service hub: which concrete module fills each of the hub's slots on
// the desktop. Every subsystem that brings a module (ads, analytics, online) adds its factory here.
#pragma once

namespace Orlix {

class ServicesController;

namespace scene {

// Installs the desktop modules into the hub; called while the scene is built, before the awake phase.
void InstallServiceModules(ServicesController& hub);

}  // namespace scene

}  // namespace Orlix
