// The consent screen's contract with the dispatcher: it holds the start of the framework until the
// player's consent to data processing is settled.
//
// When a ConsentController is in the scene, the dispatcher switches itself off during its creation
// and calls StartGetConsent once; nothing of the game wakes until onGetDone runs. The screen itself
// (its panels, buttons and consent services) derives from this class.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace Orlix {

struct ServicesConfig;

class ConsentController : public engine::Behaviour {
public:
    // Called once by the dispatcher with the service hub's configuration (nullptr when there is no
    // hub or it has none yet). onGetDone must be called exactly once, when consent is settled; it
    // may be called from inside this call. Main thread only.
    virtual void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) = 0;

    // Where the dispatcher reads the service hub's configuration from: the hub installs this
    // reader when it registers; while nothing is installed the screen is given nullptr.
    static std::function<const ServicesConfig*()>& HubConfig();

protected:
    ConsentController() = default;
    ConsentController(const ConsentController& other) = default;
};

}  // namespace Orlix
