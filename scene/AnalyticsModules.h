// The analytics part of the composition root: which concrete back-ends and counters the hub's
// analytics slots get.
#pragma once

namespace Orlix {

class ServicesController;
struct ServiceModules;

namespace scene {

// Fills the retention, social, product-analytics and attribution factories of `modules`; the
// attribution back-end takes the token of the platform the hub's configuration names.
void InstallAnalyticsModules(ServiceModules& modules, ServicesController& hub);

}  // namespace scene

}  // namespace Orlix
