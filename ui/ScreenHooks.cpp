/*
 * Builds the default hand-offs of the screens and holds the one set in force, made on the first
 * Get(). The mail, review and privacy defaults look the service hub up when they are called, not
 * when they are made, so the set can exist before the hub does.
 */
#include "ui/ScreenHooks.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "framework/Controllers.h"
#include "platform/HandOff.h"
#include "platform/Log.h"
#include "services/ConsentScreen.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

// Null has already been logged when it is returned, so callers just skip their action.
ServicesController* Hub(const char* what) {
    ServicesController* hub = Controllers::Get<ServicesController>();
    if (hub == nullptr) {
        platform::LogWarning(std::string("ScreenHooks: no service hub for the ") + what);
    }
    return hub;
}

ScreenHooks Defaults() {
    ScreenHooks hooks;
    hooks.sendEmail = [] {
        if (ServicesController* hub = Hub("support mail")) {
            hub->SendEmail();
        }
    };
    hooks.rateUs = [] {
        if (ServicesController* hub = Hub("review")) {
            hub->RateUs();
        }
    };
    hooks.openPrivacy = [] {
        // The consent choice, with the privacy page one tap away; the page alone without a screen.
        if (auto* consent = engine::SceneManager::FindObjectOfType<ConsentScreen>(true);
            consent != nullptr && consent->ConsentService() != nullptr) {
            consent->ShowChoice();
            return;
        }
        ServicesController* hub = Hub("privacy page");
        // Without a hub two lines are logged: the one from Hub() and the one below.
        if (hub == nullptr || hub->servicesConfig == nullptr ||
            hub->servicesConfig->privacyPolicyUrl.empty()) {
            platform::LogWarning("ScreenHooks: no privacy page address is set");
            return;
        }
        platform::OpenUrl(hub->servicesConfig->privacyPolicyUrl);
    };
    // Tube type 4 stands at place 4 until this hook is replaced.
    hooks.tubeShopIndex = [](int tubeType) { return tubeType; };
    hooks.drawShopItem = [](engine::GameObject*, int tab, int index) {
        platform::LogWarning("ScreenHooks: no drawing for shop item " + std::to_string(index) + " of tab " +
                             std::to_string(tab));
    };
    return hooks;
}

}  // namespace

ScreenHooks& ScreenHooks::Get() {
    static ScreenHooks hooks = Defaults();
    return hooks;
}

void ScreenHooks::Reset() {
    // Assigns into the same object, so references taken from Get() stay valid while replaced hooks
    // are lost.
    Get() = Defaults();
}

}  // namespace Orlix
