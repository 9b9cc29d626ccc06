// The service part of the composition root: which concrete modules fill the hub's own slots on the
// desktop (the SDK set-ups, the advertising identifier, the review client, the support mail's player
// record). The other subsystems' modules are installed beside it (see AnalyticsModules.h).
#pragma once

struct ServiceModules;

namespace scene {

// Fills the SDK set-up, advertising-identifier, review and support-mail factories of `modules`.
void InstallServiceModules(ServiceModules& modules);

}  // namespace scene
