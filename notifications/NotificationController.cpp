/*
 * Links game start and game events to the notification behaviour found below the module holder. At
 * start it picks an asset name from the device and player languages, then initialises the module;
 * on GAME_OVER it may ask for permission. The behaviour is looked up anew each time, and a null
 * result skips the step.
 */
#include "notifications/NotificationController.h"

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventList.h"
#include "framework/ModuleController.h"
#include "config/Game.h"
#include "notifications/NotificationBehaviour.h"
#include "platform/DeviceFacts.h"
#include "player/PlayerSecret.h"

namespace Orlix {

void NotificationController::LocateController() {
    Controllers::Add<NotificationController>(this);
}

OrlixModules::NotificationBehaviour* NotificationController::Behaviour() {
    ModuleController* holder = ModuleController::Instance();
    return holder != nullptr
               ? holder->gameObject()->GetComponentInChildren<OrlixModules::NotificationBehaviour>(true)
               : nullptr;
}

void NotificationController::BehaviourStart() {
    if (!Game().isHaveNotification) {
        return;
    }
    // The choice has to be made before the first pause or quit: those load the default asset when
    // none is kept, and SetData then refuses another.
    SetNotificationData();
    if (OrlixModules::NotificationBehaviour* behaviour = Behaviour()) {
        behaviour->Init();
    }
}

void NotificationController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == EventList::GamePlay::GAME_OVER) {
        RequestNotification();
    }
}

std::string NotificationController::AssetNameFor(platform::SystemLanguage device,
                                                 const std::optional<platform::SystemLanguage>& player) {
    using platform::SystemLanguage;
    // A Chinese device language outranks the player's: with the player set to French it still
    // gives the China asset. The reverse does not hold, as a player language of Chinese on another
    // device falls to the default case.
    if (device == SystemLanguage::Chinese || device == SystemLanguage::ChineseSimplified ||
        device == SystemLanguage::ChineseTraditional) {
        return "NotificationDataChina";
    }
    if (!player) {
        return {};
    }
    switch (*player) {
        case SystemLanguage::French:
            return "NotificationDataFrench";
        case SystemLanguage::German:
            return "NotificationDataGerman";
        case SystemLanguage::Japanese:
            return "NotificationDataJapan";
        case SystemLanguage::Korean:
            return "NotificationDataKorean";
        default:
            return {};
    }
}

void NotificationController::SetNotificationData() {
    OrlixModules::NotificationBehaviour* behaviour = Behaviour();
    const std::string name = AssetNameFor(platform::DeviceFacts().Language(), PlayerData().currentLanguage);
    // An empty name is not passed on; the behaviour then loads its default asset on first use.
    if (behaviour != nullptr && !name.empty()) {
        behaviour->SetData(name);
    }
}

void NotificationController::RequestNotification() {
    // The limit is inclusive: level 3 does not ask, level 4 does.
    if (!Game().isHaveNotification || PlayerData().LevelName() <= 3) {
        return;
    }
    if (OrlixModules::NotificationBehaviour* behaviour = Behaviour()) {
        behaviour->Notification()->RequestAuthorization();
    }
}

}  // namespace Orlix
