/*
 * Registers itself in Controllers and logs a line for the NONE event, ignoring other events.
 */
#include "framework/EmptyController.h"

#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "platform/Log.h"

namespace Orlix {

void EmptyController::LocateController() {
    // The key is fixed here: a derived class inheriting this method also registers as
    // EmptyController.
    Controllers::Add<EmptyController>(this);
}

void EmptyController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    if (gameEvent == EventList::NONE) {
        platform::Log("event none");
    }
}

}  // namespace Orlix
