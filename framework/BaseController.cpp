/*
 * Answers a controller's active state and runs the A/B layout switches through the installed
 * slots.
 */
#include "framework/BaseController.h"

#include "engine/core/GameObject.h"
#include "framework/AbTestHooks.h"

namespace Orlix {

bool BaseController::IsActive() const {
    // A controller without an object counts as inactive.
    return gameObject() != nullptr && gameObject()->activeSelf();
}

void BaseController::UpdateAbTestAdOneTube() const {
    // An empty std::function tests false; calling it would throw.
    if (const auto& slot = AbTestHooks::Installed().updateAdOneTube) {
        slot();
    }
}

void BaseController::UpdateAbTestUndo() const {
    if (const auto& slot = AbTestHooks::Installed().updateUndo) {
        slot();
    }
}

AbTestHooks& AbTestHooks::Installed() {
    static AbTestHooks hooks;
    return hooks;
}

}  // namespace Orlix
