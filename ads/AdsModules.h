// The advertising modules the composition root installs into the hub: the ad network module over the
// simulated ad network, and revenue tracking.
#pragma once

#include <memory>
#include <string>

struct ServiceModules;

namespace Orlix::Ads {

// Fills the hub's ads slot and its revenue slots.
void InstallAdsModules(ServiceModules& modules);

// The `adNetwork` section of the stand-ins' settings file is valid; otherwise `error` names the file
// and the field. The game checks it before it starts.
bool CheckAdNetworkSettings(std::string& error);

}  // namespace Orlix::Ads
