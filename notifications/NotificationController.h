// The controller of the reminders: at start it chooses the reminder asset by language and sets up
// the notification module; after a won level past level 3 it asks for the permission to notify.
//
// Both only while Game.isHaveNotification is on. The scheduling itself is the notification
// behaviour's (below the module holder), which runs on pause and quit whatever the flag says.
#pragma once

#include <optional>
#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"
#include "platform/SystemLanguage.h"

namespace OrlixModules {
class NotificationBehaviour;
}

namespace Orlix {

class NotificationController final : public engine::Cloneable<NotificationController, BaseController>,
                                     public IController,
                                     public IEventListener,
                                     public IEventStart {
public:
    NotificationController() = default;
    NotificationController(const NotificationController& other) : Cloneable(other) {}

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    // Keeps the asset of the device's and the player's language in the behaviour's cache.
    void SetNotificationData();
    void RequestNotification();

    // The asset name for a device language and a recorded player language (empty: no match, the
    // default asset is used).
    static std::string AssetNameFor(platform::SystemLanguage device,
                                    const std::optional<platform::SystemLanguage>& player);

private:
    static OrlixModules::NotificationBehaviour* Behaviour();
};

}  // namespace Orlix
