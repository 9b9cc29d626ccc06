// The advertising modules the composition root installs into the hub: the ad network module over the
// simulated ad network, and revenue tracking.
#pragma once

#include <memory>
#include <string>

#include "platform/Result.h"
namespace Orlix {

struct ServiceModules;

}  // namespace Orlix

namespace Orlix::Ads {

// Fills the hub's ads slot and its revenue slots.
void InstallAdsModules(ServiceModules& modules);

// Hubs set up from now on bind the inert ad module (loaded or not, every display earning its reward
// at the next frame) in place of the ad network: the authoring tools' choice, and the scene tests',
// whose game flows must not wait on the network's thread. False goes back to the network.
void UseInertAds(bool isInert, bool isLoaded = true);

// Whether the `adNetwork` section of the stand-ins' settings file is valid; the error names the file
// and the field. The game checks it before it starts.
platform::Result<void> CheckAdNetworkSettings();

}  // namespace Orlix::Ads
